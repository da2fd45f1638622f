/*
 * Words the shared results of a compilation, one function per outcome, and hands each text to
 * platform::showMessage with a title and icon.
 */
#include "compiler/compilemessages.h"

#include "platform/prompts.h"

namespace compiler {

void ReportWriteFailure(const QString &path, const QString &reason)
{
    QString text = QStringLiteral("Could not write ''%1''. Nothing was compiled.").arg(path);
    // The reason goes on its own line; with an empty one the message ends after its first
    // sentence.
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    platform::showMessage(text, QStringLiteral("Error writing file"), platform::Icon::Critical);
}

void ShowSifPackageDone(const QString &path)
{
    platform::showMessage(QStringLiteral("Done compiling the SIF file:\n") + path, QStringLiteral("Done"),
                          platform::Icon::Information);
}

void ShowSetupExeDone(const QString &path)
{
    platform::showMessage(QStringLiteral("Done compiling the EXE file:\n") + path, QStringLiteral("Done"),
                          platform::Icon::Information);
}

} // namespace compiler
