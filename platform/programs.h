#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace platform {

struct StartResult {
    bool started = false;
    int errorNumber = 0; // Windows-style error number when not started (2: file not found, ...)
};

// Starts a program from a Windows command line, used as it stands: a quoted first token is the
// program; otherwise the shortest prefix ending at a blank that names an existing file (as
// CreateProcess does). A Windows program (a file beginning with "MZ") runs through Wine (setting
// "Wine", default "wine" on PATH) with its own folder as working folder; a host executable runs
// directly. Once it has started, started() runs (the caller yields to the event loop there); then
// this waits until the process has ended, pumping no events meanwhile.
StartResult startAndWait(const QString &windowsCommandLine, const std::function<void()> &started = {});

// Starts a program (Windows path) with arguments and does not wait. workingFolder is a Windows
// path ("" for the program's folder).
bool startDetached(const QString &windowsProgram, const QStringList &arguments,
                   const QString &workingFolder = QString());

// Opens a document or web address with the desktop's handler (xdg-open). Windows paths are mapped.
bool openDocument(const QString &windowsPathOrUrl);
// What openDocument hands to the desktop: an http/https/ftp/mailto address (or "www." ...) as
// it is, an existing file as a file URL; an empty URL for anything else.
QUrl documentUrl(const QString &windowsPathOrUrl);

} // namespace platform
