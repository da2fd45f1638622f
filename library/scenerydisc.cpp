/*
 * Finds the drive that holds a disc named in a "[LABEL]rest" path, by comparing volume labels, and
 * asks for the disc while none matches.
 */
#include "library/scenerydisc.h"

#include "platform/drivemap.h"
#include "platform/prompts.h"

namespace library {

DiscPath splitDiscPath(const QString &path)
{
    // "[CD1]\Scenery" has its "]" at 4, giving the label "CD1" and the rest "\Scenery". The first
    // character is dropped unseen, so the path must begin with "[".
    const int close = path.indexOf(QLatin1Char(']'));
    if (close < 0)
        return {path.mid(1), QString()};
    return {path.mid(1, close - 1), path.mid(close + 1)};
}

QString findDiscDrive(const QString &label)
{
    const platform::DriveMap &map = platform::DriveMap::current();
    const QStringList drives = map.drives();
    // The first drive (the floppy on usual systems) is never examined.
    for (int i = 1; i < drives.size(); ++i) {
        bool ok = false;
        const QString volume = map.volumeLabel(drives[i], &ok);
        if (ok && volume.toUpper() == label.toUpper())
            return drives[i].left(2);
    }
    return QString();
}

QString askForDisc(const QString &label)
{
    // Each turn searches all the drives again, so the disc may go into a different one than
    // before.
    for (;;) {
        const QString drive = findDiscDrive(label);
        if (!drive.isEmpty())
            return drive;
        const platform::Answer answer = platform::showMessage(
            QStringLiteral("Insert CD to any drive and continue.\r\nCD: ") + label.toUpper(),
            QStringLiteral("Insert CD"), platform::Icon::Exclamation, platform::Buttons::OkCancel, 1,
            /*asksAction=*/true);
        if (answer != platform::Answer::Ok)
            return QString();
    }
}

} // namespace library
