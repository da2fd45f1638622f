#pragma once

#include <QString>

#include <functional>

namespace installer {

class InstallHost;

// The scenery folder as typed, with one trailing and then one leading "\" removed; without a
// drive (no ":") it lies below the simulator folder.
QString NormaliseScenFolder(const QString &typed, const QString &simFolder);

// The folder itself when nothing of that name exists, else the first of folder_1, folder_2, ...
// that is free. yield runs between tries; "" when it returned false.
QString UniqueScenFolder(const QString &folder, const std::function<bool()> &yield);

// Fills the wizard values from the pages, chooses the scenery folder and readies the payload
// folder (for a SIF text file: emptied, then the located files copied in). False when the person
// confirmed Cancel.
bool PrepareInstallation(InstallHost &host);

} // namespace installer
