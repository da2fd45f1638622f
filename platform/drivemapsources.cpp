/*
 * Builds drive maps from text or from a Wine prefix, and owns the map shared by the process. build
 * moves to the next source only while the map has no drives, then attaches the skipped entries and
 * settles the temp folder last, when the drives are fixed. processMap runs build on first use, and
 * both current and reload go through it. reload assigns into the same object, so references
 * obtained from current stay valid and show the new content.
 */
#include "platform/drivemapsources.h"

#include "platform/appnames.h"
#include "platform/drivemap.h"
#include "platform/hostpath.h"
#include "platform/settingkeys.h"
#include "platform/settings.h"
#include "platform/tempfolder.h"
#include "platform/wineprefix.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace platform {

namespace {

DriveMap fromPrefix(const QString &prefix)
{
    DriveMap map;
    const QDir dosdevices(prefix + QStringLiteral("/dosdevices"));
    const QFileInfoList links = dosdevices.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden
                                                         | QDir::NoDotAndDotDot);
    for (const QFileInfo &link : links) {
        const QString name = link.fileName();
        if (name.size() != 2 || name.at(1) != QLatin1Char(':'))
            continue; // com1, lpt1, "c::" (raw devices) and the like
        const auto letter = driveLetterOf(name);
        if (!letter)
            continue;
        // symLinkTarget returns an absolute path, so a relative link works too. An entry that is a
        // real folder serves as the drive root itself.
        const QString target = link.isSymLink() ? link.symLinkTarget() : link.absoluteFilePath();
        if (QFileInfo(target).isDir())
            map.setDrive(*letter, target);
    }
    // The prefix is recorded only if it supplied a drive, so winePrefix() stays empty when build
    // has to fall back.
    if (!map.drives().isEmpty())
        map.setWinePrefix(QDir::cleanPath(QDir(prefix).absolutePath()));
    return map;
}

DriveMap &processMap()
{
    static DriveMap map = DriveMap::build(DriveMapSources::environment());
    return map;
}

} // namespace

DriveMapSources DriveMapSources::environment()
{
    DriveMapSources sources;
    sources.drives = qEnvironmentVariable("TORVEX_DRIVES");
    sources.drivesSetting = SettingsStore(kInstallerName).value(kSettingDrives);
    sources.winePrefix = defaultWinePrefix();
    sources.hostTemp = QDir::tempPath();
    return sources;
}

const DriveMap &DriveMap::current()
{
    return processMap();
}

void DriveMap::reload()
{
    processMap() = build(DriveMapSources::environment());
}

void reportMalformedDrives(const QString &program)
{
    for (const QString &entry : DriveMap::current().malformedEntries()) {
        const QString line = program + QStringLiteral(": ") + entry
                             + QStringLiteral(" skipped (an entry is a drive letter, \":=\" and an absolute folder)\n");
        std::fputs(line.toLocal8Bit().constData(), stderr);
    }
}

DriveMap DriveMap::build(const DriveMapSources &sources)
{
    QStringList badInEnvironment;
    QStringList badInSetting;
    DriveMap map = fromText(sources.drives, &badInEnvironment);
    // One good entry is enough to make the setting ignored; a text with nothing but malformed
    // entries counts as no map.
    if (map.drives().isEmpty())
        map = fromText(sources.drivesSetting, &badInSetting);
    if (map.drives().isEmpty() && !sources.winePrefix.isEmpty())
        map = fromPrefix(sources.winePrefix);
    if (map.drives().isEmpty())
        map.setDrive(QLatin1Char('Z'), QStringLiteral("/"));
    // Added only now because each assignment to map above replaces the whole object, m_malformed
    // included.
    for (const QString &entry : badInEnvironment)
        map.m_malformed.append(QStringLiteral("TORVEX_DRIVES: ") + entry);
    for (const QString &entry : badInSetting)
        map.m_malformed.append(QStringLiteral("setting Drives: ") + entry);
    settleTempFolder(map, sources);
    return map;
}

DriveMap DriveMap::fromText(const QString &text, QStringList *malformed)
{
    DriveMap map;
    const QStringList entries = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        const int eq = entry.indexOf(QLatin1Char('='));
        const QString drive = entry.left(eq).trimmed();
        const QString folder = entry.mid(eq + 1).trimmed();
        const auto letter = driveLetterOf(drive);
        // "C:=/a" has eq = 2 and passes with drive "C:" and folder "/a". "C=/a" fails because the
        // drive must be two characters long, and an entry without "=" has eq = -1.
        if (eq < 1 || !letter || drive.size() != 2 || folder.isEmpty() || !QDir::isAbsolutePath(folder)) {
            // Blank stretches between semicolons are skipped without being reported.
            if (malformed && !entry.trimmed().isEmpty())
                malformed->append(QLatin1Char('"') + entry + QLatin1Char('"'));
            continue;
        }
        map.setDrive(*letter, folder);
    }
    return map;
}

} // namespace platform
