#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

// The MIME type a SIF text file or SIF package gets on the desktop.
inline constexpr char sifMimeType[] = "application/x-scenery-install-file";

// What the desktop needs to know to open SIF files with the installer.
struct SifTypeSetup {
    QString program;      // host path of the installer program
    QString textEditor;   // host program for "Open with text editor", "" for none found
    bool hasIcon = false; // an icon is installed under sifIconName()
};

// One file of the registration, relative to the user's data folder ($XDG_DATA_HOME).
struct DesktopFile {
    QString relativePath;
    QByteArray contents;
};

// The theme icon name of the installer and of the SIF type.
QString sifIconName();

// The shared-mime-info package: "*.sif", and the "SIF" magic of packages.
DesktopFile sifMimePackage(bool hasIcon);
// The desktop entry that opens a SIF with the installer, with the text-editor action.
DesktopFile sifDesktopEntry(const SifTypeSetup &setup);
// Where the icon's PNG goes.
QString sifIconPath();

// A program path as one argument of a desktop entry's Exec key, quoted and escaped as the
// Desktop Entry Specification asks (also for the key's own string escapes).
QString desktopExecArgument(const QString &argument);
// Text as a desktop entry's string value: backslashes doubled, line breaks (which would end the
// key) made blanks.
QString desktopStringValue(QString text);

} // namespace platform
