#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The name of an existing entry of a host folder that equals name without regard to case, the
// exact spelling first; "" when there is none.
QString existingSpelling(const QString &hostFolder, const QString &name);

// The host path reached from an existing host folder through Windows path components, each
// looked up without regard to case among what exists; components that do not exist keep their
// spelling. "." is skipped and ".." never climbs above base.
QString resolveCaseBlind(const QString &base, const QStringList &components);

} // namespace platform
