#pragma once

#include "installer/wizard/silentoptions.h"

#include <QString>

#include <cstdio>

namespace installer::wizard {

// Drives the wizard without a window, pressing Next from page to page with the choices of the
// options, until the completion page or a refusal. Installs the silent prompts for its run
// (messages to err as "Caption: text"); phases and current operations go to out, one line each.
// programFolder: the program's folder in Windows form. Needs a QCoreApplication. Returns
// kExitOk when the completion page was reached after a successful run, else kExitFailed.
int RunSilent(const SilentOptions &options, const QString &programFolder, FILE *out = stdout, FILE *err = stderr);

} // namespace installer::wizard
