#pragma once

#include <QString>

namespace platform {

// The keys of the installer's settings (kInstallerName, section "General"), which the other
// programs read too.
inline const QString kSettingAppPath = QStringLiteral("App Path");       // the installer's folder
inline const QString kSettingFzStart = QStringLiteral("FZ Start");       // a SIF handed over once
inline const QString kSettingFs2000Path = QStringLiteral("FS2000 Path"); // last good main folders
inline const QString kSettingFs2002Path = QStringLiteral("FS2002 Path");
inline const QString kSettingDrives = QStringLiteral("Drives");     // the drive map
inline const QString kSettingCodePage = QStringLiteral("CodePage"); // the 8-bit code page
inline const QString kSettingWine = QStringLiteral("Wine");         // how Windows programs start

} // namespace platform
