#include "common/profile.h"

#include "common/profileline.h"
#include "platform/codepage.h"
#include "platform/drivemap.h"
#include "platform/regularfile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

// The file's own line end (its first one); CR LF for a file that has none yet.
QByteArray lineEndOf(const QByteArray &bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) == '\n')
            return QByteArrayLiteral("\n");
        if (bytes.at(i) == '\r')
            return i + 1 < bytes.size() && bytes.at(i + 1) == '\n' ? QByteArrayLiteral("\r\n")
                                                                  : QByteArrayLiteral("\r");
    }
    return QByteArrayLiteral("\r\n");
}

// The bytes with the key set: the first matching key of the first matching section replaced,
// else a key line added after the section's last key, else the section added at the end.
QByteArray withKey(const QByteArray &bytes, const QString &section, const QString &key,
                   const QString &value)
{
    const QByteArray eol = lineEndOf(bytes);
    const QString sectionFolded = section.toLower();
    const QString keyFolded = key.toLower();

    enum class Stage { Before, Inside, After } stage = Stage::Before;
    qsizetype insertAt = -1;          // after the section's last key (or its header)
    bool insertNeedsEol = false;      // that line is the file's last and has no line end
    qsizetype replaceStart = -1, replaceEnd = -1;
    QString writtenKey;

    forEachLine(bytes.constData(), bytes.size(), [&](qsizetype start, qsizetype end, qsizetype next) {
        if (stage == Stage::After || replaceStart >= 0)
            return;
        const QString text = platform::fromAnsi(bytes.constData() + start, end - start);
        const ProfileLine line = classifyProfileLine(text);
        if (line.kind == ProfileLine::Header) {
            if (stage == Stage::Inside) {
                stage = Stage::After;   // a later section of the same name is never read
                return;
            }
            if (line.name.toString().toLower() == sectionFolded) {
                stage = Stage::Inside;
                insertAt = next;
                insertNeedsEol = next == end;
            }
        } else if (stage == Stage::Inside && line.kind == ProfileLine::Key) {
            if (line.name.toString().toLower() == keyFolded) {
                replaceStart = start;
                replaceEnd = end;
                writtenKey = line.name.toString();
            } else {
                insertAt = next;
                insertNeedsEol = next == end;
            }
        }
    });

    if (replaceStart >= 0) {
        return bytes.left(replaceStart) + platform::toAnsi(writtenKey + QLatin1Char('=') + value)
               + bytes.mid(replaceEnd);
    }
    const QByteArray keyLine = platform::toAnsi(key + QLatin1Char('=') + value) + eol;
    if (insertAt >= 0)
        return bytes.left(insertAt) + (insertNeedsEol ? eol : QByteArray()) + keyLine
               + bytes.mid(insertAt);
    const bool needsEol = !bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r');
    return bytes + (needsEol ? eol : QByteArray())
           + platform::toAnsi(QLatin1Char('[') + section + QLatin1Char(']')) + eol + keyLine;
}

} // namespace

void WriteIni(const QString &file, const QString &section, const QString &key, const QString &value)
{
    const QString host = platform::toHost(file);
    if (host.isEmpty())
        return;
    QByteArray bytes;
    if (QFileInfo::exists(host)) {
        const std::optional<QByteArray> current = platform::readRegularFile(host, kMaxProfileBytes);
        if (!current)
            return;
        bytes = *current;
    }
    // Written beside the old file and put in its place: a crash or a full disk leaves it whole.
    QSaveFile out(host);
    if (out.open(QIODevice::WriteOnly)) {
        const QByteArray updated = withKey(bytes, section, key, value);
        if (out.write(updated) == updated.size())
            out.commit();
    }
    ProfileIndex::forget(file);
}
