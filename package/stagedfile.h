#pragma once

#include <QString>
#include <QTemporaryFile>

namespace package {

// A file written beside its target and put in place by one rename only when whole, so a failure
// never leaves a half-written file and an old file survives until the new one replaces it.
// Unlike QSaveFile it does not force the data to disk first: a package is a build product that
// can be written again, and the sync alone made packing slower than tar.
class StagedFile {
public:
    explicit StagedFile(const QString &hostTarget);
    // Creates the temporary file beside the target.
    bool open();
    QIODevice &device() { return m_file; }
    QString errorString() const { return m_error.isEmpty() ? m_file.errorString() : m_error; }
    // Puts the written file in place with the target's permissions (or, for a new file, 0666
    // less the umask, like every other file written). False, and nothing replaced, when a write or the rename failed;
    // the staged file is removed with this object unless it was committed.
    bool commit();

private:
    QString m_target;
    QTemporaryFile m_file;
    QString m_error;
};

} // namespace package
