#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace compiler {

// The compiler's work folder in the temporary folder, into which "setup.ex_" is unpacked, and
// the free names of the temporary packages beside the self-installing program.

// Deletes every file of the work folder (hidden, system and read-only ones too) and then the
// folder itself; every error is ignored, and nothing happens when it is not a folder. A link is
// never followed: not as the folder, not to change a file's permissions.
void RemoveWorkFolder(const QString &workFolder);

// A work folder reserved for this program from its creation until it is removed: a compiler
// running beside it takes another name and never clears this one away. Removed when it goes.
class WorkFolder {
public:
    WorkFolder();
    ~WorkFolder();
    WorkFolder(const WorkFolder &) = delete;
    WorkFolder &operator=(const WorkFolder &) = delete;

    // Removes this program's earlier work folder, clears away a folder named "Torvex_Auto" that no
    // running compiler holds, then creates the first of Torvex_Auto, Torvex_Auto2, Torvex_Auto3, ...
    // under which nothing exists yet. False, after a message, when no folder can be created.
    bool prepare();
    // Its Windows path, "" before the first prepare; it ends in "\" once unpacked into.
    const QString &path() const { return m_path; }
    void markUnpacked();
    // RemoveWorkFolder, and the name is free again.
    void remove();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

// folder + base + extension, or the first of base1, base2, ... + extension that names nothing
// (a folder of that name is taken too) and is not the path taken (compared without regard to
// case), created empty so that no other program takes it meanwhile. folder ends in "\". "" when
// nothing can be created there, with the system's reason in error.
QString ReserveTempName(const QString &folder, const QString &base, const QString &extension, const QString &taken,
                        QString *error);

} // namespace compiler
