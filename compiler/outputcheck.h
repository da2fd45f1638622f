#pragma once

#include <QString>
#include <QStringList>

namespace compiler {

// Whether the file to be written is none of the files it is compiled from (Windows paths; the
// same file however it is spelt or linked). Shows "...is one of the files to compile..." when it is.
bool CheckOutputIsNoInput(const QString &output, const QStringList &inputs);

} // namespace compiler
