#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace compiler {

class WorkFolder;

// Writing a SIF package or a self-installing program from the located files of a SIF.

// "setup.ex_" must be longer than this to be used.
constexpr qint64 kOldestSetupStubSize = 1999999;

// Whether "setup.ex_" in the program folder (ending in "\") is there and new enough; no message.
bool SetupStubUsable(const QString &programFolder);
// The same test with its messages ("Could not find ''setup.ex_''..." / "...is too old.").
bool CheckSetupStub(const QString &programFolder);

enum class CompileResult {
    Written,
    Failed, // reported; nothing of the output was left behind
    Fatal,  // reported; the program must end
};

// The located files in list order and the SIF text file, which goes last, into a package at
// output, which must be none of them. Failures are reported; success is not (the caller shows it
// once its window is reset).
CompileResult WriteSifPackage(const QStringList &files, const QString &sifPath, const QString &output);

struct SetupExeJob {
    QString programFolder; // holds "setup.ex_"; ends in "\"
    QStringList files;     // located files, list order
    QString sifPath;
    QString exePath;
    bool includeSetupFiles = false;
    QByteArray picture; // 32278 bytes, or empty when the SIF names no install picture
    QString title;      // 50 characters
    QString author;     // 50 characters
};

// Unpacks "setup.ex_" into the prepared work folder (which gains its trailing "\"), writes the
// scenery package and the outer package beside the program under free names, joins the stub, the
// outer package and the trailer into exePath, and deletes the two packages again. Failures name
// exePath. A damaged "setup.ex_" stops after its message.
CompileResult WriteSetupExe(const SetupExeJob &job, WorkFolder &workFolder);

// The trailer after the outer package: the picture field (when there is a picture), then title
// and author, each one byte per character.
QByteArray SetupTrailer(const QByteArray &picture, const QString &title, const QString &author);

} // namespace compiler
