#pragma once

#include <QString>

namespace installer {

// File and process operations of the command script and the installer. Each first tests that
// what it works on exists and otherwise quietly does nothing; none returns a result.

void ShellDelete(const QString &path);
void ShellCopy(const QString &source, const QString &destination);
void ShellMove(const QString &source, const QString &destination);
void MakeFolderTree(const QString &folder);
void RunProgram(const QString &programPath);
// Starts the program and waits for its end; "ShellAndWait error N" when it cannot be started.
void ShellAndWait(const QString &commandLine);

} // namespace installer
