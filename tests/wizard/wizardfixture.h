#pragma once

#include "installer/wizard/reqscencontroller.h"
#include "installer/wizard/wizardcontroller.h"
#include "installer/wizard/wizardhost.h"
#include "library/scenerylibrary.h"
#include "tests/support/testsandbox.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace wizardfixture {

using installer::wizard::Page;
using installer::wizard::WizardController;

// Lines joined and ended by CR LF.
inline QByteArray crlf(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// The window's dialogs and the desktop as a person would answer them, every call recorded as a
// line of text.
class RecordingHost : public installer::wizard::WizardHost {
public:
    QStringList events;
    bool ended = false;
    // reqScenFrm: the button the person presses ("newCmd", "exitCmd", or "" for the close box),
    // after pressing Download when downloadFirst.
    QString reqScenButton = QStringLiteral("exitCmd");
    bool downloadFirst = false;
    QString reqScenSeen;  // "scenLbl|reqScenLbl|address" of the last dialog
    QString chosenFolder; // chooseFolderFrm's answer (null: Cancel)
    bool startSucceeds = true;
    std::function<void()> onPump; // runs at each event-loop yield

    void RegisterSifType(const QString &appFolder) override { events << QStringLiteral("register ") + appFolder; }
    package::ExtractProgress *extractProgress() override { return nullptr; }
    void showAnalysing() override { events << QStringLiteral("analysing"); }
    void hideAnalysing() override { events << QStringLiteral("analysed"); }
    void showRequiredScenery(installer::wizard::ReqScenController &dialog) override
    {
        reqScenSeen = dialog.scenLbl() + QLatin1Char('|') + dialog.reqScenLbl() + QLatin1Char('|') + dialog.address();
        if (downloadFirst)
            dialog.downloadCmdClick();
        if (reqScenButton == QLatin1String("newCmd"))
            dialog.newCmdClick();
        else
            dialog.exitCmdClick();
    }
    QString chooseFolder(const QString &simFolder) override
    {
        events << QStringLiteral("chooseFolder ") + simFolder;
        return chosenFolder;
    }
    void openDocument(const QString &pathOrUrl, bool maximised) override
    {
        events << QStringLiteral("open %1 %2")
                      .arg(pathOrUrl, maximised ? QStringLiteral("max") : QStringLiteral("normal"));
    }
    bool startProgram(const QString &program, const QString &folder) override
    {
        events << QStringLiteral("start %1 in %2").arg(program, folder);
        return startSucceeds;
    }
    void showHelp(const QString &file, int topic) override
    {
        events << QStringLiteral("help %1 %2").arg(file).arg(topic);
    }
    void repaint() override {}
    void pumpEvents() override
    {
        if (onPump)
            onPump();
    }
    void endProgram() override
    {
        events << QStringLiteral("end");
        ended = true;
    }
};

// A sandbox with a Flight Simulator 2002 at C:\FS2002 (scenery.cfg with one area) and a SIF
// folder C:\Sif, a recording host, a real library model and the wizard controller.
struct World {
    TestSandbox box;
    RecordingHost host;
    library::SceneryLibrary library;
    WizardController wizard{host, library};

    static QString simFolder() { return QStringLiteral("C:\\FS2002\\"); }
    static QString sifPath() { return QStringLiteral("C:\\Sif\\test.sif"); }

    World()
    {
        makeSimulator(QStringLiteral("C:\\FS2002"), QStringLiteral("fs2002.exe"));
        writeRegistry({{"8.0", "EXE Path", "C:\\FS2002"}});
        box.writeWin(QStringLiteral("C:\\Program\\torvex.hlp"), "<html/>");
    }

    // A simulator folder with its program (of size bytes) and a scenery.cfg of one area whose
    // scenery folder holds base.bgl of 100 bytes.
    void makeSimulator(const QString &folder, const QString &program, int size = 200000)
    {
        box.writeWin(folder + QLatin1Char('\\') + program, QByteArray("MZ") + QByteArray(size - 2, '\0'));
        box.writeWin(folder + QStringLiteral("\\scenery.cfg"),
                     crlf({QStringLiteral("[General]"), QStringLiteral("Title=FS Scenery"), QString(),
                           QStringLiteral("[Area.001]"), QStringLiteral("Title=Base"),
                           QStringLiteral("Local=Scenery\\Base"), QStringLiteral("Layer=1"),
                           QStringLiteral("Active=TRUE"), QString()}));
        box.writeWin(folder + QStringLiteral("\\Scenery\\Base\\scenery\\base.bgl"), QByteArray(100, 'b'));
    }

    // The simulators' registry keys in the Wine prefix: version key, value name, folder.
    void writeRegistry(const QList<QStringList> &values)
    {
        QByteArray text = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n";
        for (const QStringList &v : values) {
            QString folder = v.at(2);
            text += "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\" + v.at(0).toLatin1()
                    + "] 1700000000\n\"" + v.at(1).toLatin1() + "\"=\"" + folder.replace("\\", "\\\\").toLatin1()
                    + "\"\n\n";
        }
        TestSandbox::writeFile(qEnvironmentVariable("WINEPREFIX") + QStringLiteral("/system.reg"), text);
    }

    // A SIF text file: [general] with filetype, title, author and fsversion 2, where each line of
    // general replaces the key it names ("-key" drops it), then the lines of more.
    void writeSif(const QStringList &general, const QStringList &more = {}, const QString &path = sifPath())
    {
        QStringList lines{QStringLiteral("filetype=Scenery Install File"), QStringLiteral("title=Test Place"),
                          QStringLiteral("author=Ann Author"), QStringLiteral("fsversion=2")};
        for (const QString &line : general) {
            const bool drop = line.startsWith(QLatin1Char('-'));
            const QString key = (drop ? line.mid(1) : line.section(QLatin1Char('='), 0, 0)) + QLatin1Char('=');
            lines.erase(std::remove_if(lines.begin(), lines.end(),
                                       [&](const QString &l) { return l.startsWith(key, Qt::CaseInsensitive); }),
                        lines.end());
            if (!drop)
                lines << line;
        }
        lines.prepend(QStringLiteral("[general]"));
        box.writeWin(path, crlf(lines + more));
    }

    // Starts the wizard as a window would, without a command line.
    void start(const QString &commandLine = QString())
    {
        installer::wizard::StartOptions options;
        options.programFolder = QStringLiteral("C:\\Program");
        options.commandLine = commandLine;
        wizard.Start(options);
    }

    // Starts and goes to page F2 with the SIF typed in, then presses Next.
    void openSif(const QString &path = sifPath())
    {
        start();
        wizard.NextFrame();
        wizard.setSifText(path);
        wizard.NextFrame();
    }

    Page page() const { return wizard.model().page(); }
    QString text(const QString &control) const { return wizard.model().text(control); }
    bool enabled(const QString &control) const { return wizard.model().isEnabled(control); }
    QString caption() const { return wizard.model().windowCaption(); }
    QStringList messages() { return box.prompts().messageTexts(); }
};

} // namespace wizardfixture
