#pragma once

#include <QString>

namespace installer {

class InstallHost;

// The running values of one check.
struct InstalledFiles {
    qint64 count = 0;
    double sum = 0;        // bytes
    qint64 barMaximum = 0; // currentProg's maximum: the count moves the bar while below it
};

// Adds every file below the folder (a Windows path): files first, then each sub-folder, depth
// first; hidden files included, links to folders not entered. False when the person confirmed
// Cancel (the values then hold what was counted so far).
bool CountInstalledFiles(const QString &folder, InstalledFiles &files, InstallHost &host);

// Compares the scenery folder with the SIF's RequiredDiskSpace and FileNumberCheck. A failure
// shows its message and clears LibraryChanged. False on a failure, and when the person confirmed
// Cancel during the count (then nothing is shown).
bool CheckFileIntegrity(InstallHost &host);

} // namespace installer
