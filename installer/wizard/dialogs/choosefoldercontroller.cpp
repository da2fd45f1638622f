/*
 * Keeps a path box, a folder list and a drive list in step while a person picks a folder. Opening
 * a folder or picking a drive leads to setFolder, which rebuilds the rows and then updates the
 * drive and the path text. Typing changes only the text, so the result may name a folder that is
 * not open or does not exist. Paths are kept in Windows form and turned into host paths when the
 * disk is read.
 */
#include "installer/wizard/dialogs/choosefoldercontroller.h"

#include "platform/drivemap.h"
#include "platform/prompts.h"
#include "platform/trailingbackslash.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace installer::wizard {

namespace {

// Upper case makes drives comparable: "c:\fs" and "C:" both give "C:".
QString driveOf(const QString &path)
{
    return path.left(2).toUpper();
}

// "C:\a\b\" -> "C:\a\b"; "C:" -> "C:\"; blank components and "." dropped.
QString normalFolder(const QString &windowsPath)
{
    // For example "c:/a//b/." gives "C:\a\b". A ".." is kept as it stands.
    QStringList parts = QString(windowsPath).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\'));
    const QString drive = driveOf(parts.takeFirst());
    parts.removeAll(QString());
    parts.removeAll(QStringLiteral("."));
    return parts.isEmpty() ? drive + QLatin1Char('\\') : drive + QLatin1Char('\\') + parts.join(QLatin1Char('\\'));
}

bool isFolder(const QString &windowsPath)
{
    const QString host = platform::toHost(windowsPath);
    const QFileInfo info(host);
    // An unreadable folder counts as none, since its subfolders could not be listed.
    return !host.isEmpty() && info.isDir() && info.isReadable();
}

QString joinWindows(const QString &folder, const QString &name)
{
    return platform::withTrailingBackslash(folder) + name;
}

QStringList subfolders(const QString &windowsFolder)
{
    const QString host = platform::toHost(windowsFolder);
    // Hidden folders are left out, as the filter does not ask for them.
    QStringList names = QDir(host).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Sorts by the locale's rules without regard to case, so "abc" comes before "Zoo".
    std::sort(names.begin(), names.end(), collator);
    return names;
}

} // namespace

ChooseFolderController::ChooseFolderController(const QString &simFolder, QObject *parent)
    : QObject(parent), m_txtPath(simFolder), m_drives(platform::DriveMap::current().drives())
{
    // A folder that is not there opens its nearest existing parent, as far up as the drive.
    QString start = simFolder.size() >= 2 && simFolder.at(1) == QLatin1Char(':') ? normalFolder(simFolder) : QString();
    // If nothing exists, "C:\FS\x" is cut to "C:\FS" (last backslash at 5), then to "C:\", then to
    // the empty string, which ends the loop.
    while (!start.isEmpty() && !isFolder(start)) {
        const int cut = start.lastIndexOf(QLatin1Char('\\'));
        start = cut > 2 ? start.left(cut) : (start.size() > 3 ? start.left(3) : QString());
    }
    // Nothing on the wanted drive can be opened, so the first drive with a readable root is taken.
    // If there is none, the list stays empty and the path text stays simFolder.
    if (start.isEmpty()) {
        for (const QString &drive : m_drives) {
            if (isFolder(drive + QLatin1Char('\\'))) {
                start = drive + QLatin1Char('\\');
                break;
            }
        }
    }
    if (!start.isEmpty())
        setFolder(start);
}

void ChooseFolderController::setTxtPath(const QString &text)
{
    // Setting the same text again sends no signal, so a box that writes its text back starts no
    // loop.
    if (text == m_txtPath)
        return;
    m_txtPath = text;
    Q_EMIT txtPathChanged(m_txtPath);
}

QString ChooseFolderController::driveText(const QString &drive) const
{
    const QString label = platform::DriveMap::current().volumeLabel(drive);
    const QString letter = drive.toLower();
    return label.isEmpty() ? letter : letter + QStringLiteral(" [") + label + QLatin1Char(']');
}

void ChooseFolderController::chooseDrive(const QString &drive)
{
    const QString wanted = driveOf(drive);
    // Picking the drive already shown leaves the open folder as it is.
    if (wanted == m_drive)
        return;
    bool readable = false;
    platform::DriveMap::current().volumeLabel(wanted, &readable);
    if (!readable || !setFolder(wanted + QLatin1Char('\\'))) {
        platform::showMessage(QStringLiteral("Drive not available!"), QStringLiteral("Error"),
                              platform::Icon::Critical);
        // The drive list may already show the one picked: put it back.
        Q_EMIT driveChanged(m_drive);
    }
}

void ChooseFolderController::openFolder(const QString &windowsPath)
{
    // Text that does not start with a drive, such as a relative path, is ignored.
    if (windowsPath.size() < 2 || windowsPath.at(1) != QLatin1Char(':'))
        return;
    setFolder(normalFolder(windowsPath));
}

// Expects a normalised path with its drive. When it returns false nothing has changed, so the old
// folder stays open.
bool ChooseFolderController::setFolder(const QString &windowsPath)
{
    if (!isFolder(windowsPath))
        return false;
    m_folder = windowsPath;
    m_rows.clear();
    const QString drive = driveOf(windowsPath);
    m_rows.append({drive + QLatin1Char('\\'), drive + QLatin1Char('\\'), 0, true});
    QString path = drive + QLatin1Char('\\');
    const QStringList parts = windowsPath.mid(3).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        path = joinWindows(path, part);
        // The row count before the append is the depth. For "C:\a\b" the rows are "C:\" at 0, a at
        // 1 and b at 2; b becomes the current row and its subfolders share depth 3.
        m_rows.append({part, path, int(m_rows.size()), true});
    }
    m_currentRow = int(m_rows.size()) - 1;
    const int depth = int(m_rows.size());
    for (const QString &name : subfolders(windowsPath))
        m_rows.append({name, joinWindows(windowsPath, name), depth, false});
    // Sent once the rows and the current row are complete. A handler still sees the former drive
    // and path text, which change next.
    Q_EMIT foldersChanged();
    setDrive(drive);
    setTxtPath(m_folder);
    return true;
}

void ChooseFolderController::setDrive(const QString &drive)
{
    if (drive == m_drive)
        return;
    m_drive = drive;
    Q_EMIT driveChanged(m_drive);
}

} // namespace installer::wizard
