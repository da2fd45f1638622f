#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace platform {

// Reads an icon file (such as "sif.ico") and gives it as a 48 by 48 PNG; empty when it cannot.
// Provided by the program, which has the image codecs.
using IconToPng = std::function<QByteArray(const QString &hostPath)>;

// Registers the .sif type for this user: the MIME package, the desktop entry opening SIF files
// with the program, and the icon made from "sif.ico" beside the program, else the program's own
// "torvex.png" there. Each file is written only when its contents changed, atomically; the MIME
// and desktop databases are refreshed after a change when their tools are on PATH. Never
// reports errors: without a writable data folder the desktop simply does not know the type.
// Writes nothing when an installed Torvex's desktop files (in $XDG_DATA_HOME or $XDG_DATA_DIRS)
// already provide the type.
void RegisterSifType(const QString &programHostPath, const IconToPng &iconToPng);

// A graphical text editor on PATH, for the "Open with text editor" action; "" when none.
QString findTextEditor();

// Writes bytes to a host file atomically unless it already holds exactly them. Refuses a link
// (it would write wherever the link points). True when the file was written.
bool writeFileIfChanged(const QString &hostPath, const QByteArray &contents);

} // namespace platform
