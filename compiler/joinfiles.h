#pragma once

#include <QByteArray>
#include <QString>

namespace compiler {

// Writes target (Windows path) as all bytes of first, then all bytes of second, then tail,
// copied in blocks of 10240 bytes. An existing target is replaced only once the new file is
// whole; on failure it stays as it was and *error names what went wrong.
bool JoinFiles(const QString &first, const QString &second, const QString &target,
               const QByteArray &tail = QByteArray(), QString *error = nullptr);

} // namespace compiler
