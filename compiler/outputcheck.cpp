/*
 * Keeps a compilation from overwriting its own sources by comparing canonical host paths, in which
 * links and ".." are resolved.
 */
#include "compiler/outputcheck.h"

#include "platform/drivemap.h"
#include "platform/prompts.h"

#include <QFileInfo>

namespace compiler {

namespace {

// "" for a file that does not exist (it cannot be an input then).
QString canonical(const QString &windowsPath)
{
    const QString host = platform::toHost(windowsPath);
    return host.isEmpty() ? QString() : QFileInfo(host).canonicalFilePath();
}

} // namespace

bool CheckOutputIsNoInput(const QString &output, const QStringList &inputs)
{
    const QString target = canonical(output);
    // A new file has no canonical path and cannot clash. Without this return, its "" would match
    // the "" of an input that does not exist.
    if (target.isEmpty())
        return true;
    for (const QString &input : inputs) {
        if (canonical(input) != target)
            continue;
        platform::showMessage(QStringLiteral("''%1'' is one of the files to compile and cannot be written over. "
                                             "Nothing was compiled.")
                                  .arg(output),
                              QStringLiteral("Error writing file"), platform::Icon::Exclamation);
        return false;
    }
    return true;
}

} // namespace compiler
