/*
 * Runs the command script of a SIF text file. readCommands turns the script section into a
 * complete command list before ProcessFiles executes the first command, so the number of commands
 * is known for the progress bars and a Cancel while reading has changed no files. Both loops yield
 * to the host and stop as soon as it refuses.
 */
#include "installer/engine/processfiles.h"

#include "common/pathtext.h"
#include "installer/engine/installhost.h"
#include "platform/codepage.h"
#include "platform/drivemap.h"
#include "platform/profileline.h"
#include "platform/regularfile.h"

namespace installer {

namespace {

// No SIF comes near this; a bigger file (a disc image chosen by mistake) is not read.
constexpr qint64 kMaxSifBytes = 64 * 1024 * 1024;

// The script section's commands; window events are processed after each line read.
bool readCommands(InstallHost &host, CommandList &commands)
{
    const QStringList lines = ReadScriptLines(host.inputs().sifPath);
    // The end of the file is tested after a line was read: the last line is never taken.
    qsizetype next = 0;
    const auto atEnd = [&] { return next >= lines.size(); };
    if (lines.isEmpty())
        return true;
    QString line = lines.at(next++);
    // Lines before the section header are passed over. The header must fill the whole line, in any
    // case; a space after it prevents the match.
    while (!atEnd() && line.toLower() != QLatin1String("[processfiles]")) {
        line = lines.at(next++);
        if (!host.yield())
            return false;
    }
    // Without the section, or with the header as last line, there are no commands, and that counts
    // as success.
    if (atEnd())
        return true;
    line = lines.at(next++);
    // With the lines header, A, B and the end mark, A and B are parsed. Without the mark B would
    // be the last line and would not be parsed.
    while (!atEnd() && line.toLower() != QLatin1String("---eos---")) {
        if (ParseCommandLine(line, commands))
            host.setCurrentOperation(QStringLiteral("Reading commands: ") + QString::number(commands.size()));
        line = lines.at(next++);
        if (!host.yield())
            return false;
    }
    return true;
}

} // namespace

QStringList ReadScriptLines(const QString &windowsPath)
{
    const QString host = platform::toHost(windowsPath);
    if (host.isEmpty())
        return {};
    // A file that cannot be read or is over the limit becomes empty text and so gives no lines.
    const QString text = platform::fromAnsi(platform::readRegularFile(host, kMaxSifBytes).value_or(QByteArray()));
    QStringList lines;
    platform::forEachLine(text.constData(), text.size(),
                          [&](qsizetype start, qsizetype end, qsizetype) { lines << text.mid(start, end - start); });
    return lines;
}

float ScriptOverallValue(qint64 number, qint64 count)
{
    // The script fills the part of the bar from 30 up to just below 100: command 3 of 3 gives 3 /
    // 4 * 70 + 30 = 82.5.
    return float(number) / float(count + 1) * 70.0f + 30.0f;
}

bool ProcessFiles(InstallHost &host)
{
    host.setPhaseRunning(PhaseRow::P2FileProcessing);
    CommandList commands;
    if (!readCommands(host, commands))
        return false;

    const qint64 count = commands.size();
    host.setCurrentRange(count + 1);
    for (qint64 i = 1; i <= count; ++i) {
        const ScriptCommand &command = commands.at(i - 1);
        host.setCurrentOperation(command.keyword + QLatin1Char(' ') + common::FileNameOf(command.source));
        host.setOverallValue(ScriptOverallValue(i, count));
        host.setCurrentValue(i);
        if (!host.yield())
            return false;
        // A false result ends the phase at once, without marking it done; commands already carried
        // out are not undone.
        if (!ExecuteCommand(command, host, CommandPosition{i, count}))
            return false;
    }
    host.setCurrentOperation(QString());
    host.setPhaseDone(PhaseRow::P2FileProcessing);
    host.repaint();
    return true;
}

} // namespace installer
