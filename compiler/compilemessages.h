#pragma once

#include <QString>

namespace compiler {

// The messages the compiler's routines share between the window and the command line.

// A file the compiler had to write (or read to write it) could not be: names the file, and the
// reason when there is one.
void ReportWriteFailure(const QString &path, const QString &reason);

// "Done compiling the SIF file:" / "Done compiling the EXE file:" with the written path.
void ShowSifPackageDone(const QString &path);
void ShowSetupExeDone(const QString &path);

} // namespace compiler
