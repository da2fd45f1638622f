#pragma once

#include <QString>

namespace platform {

// Taking a name that another run could take at the same moment: the name is created in one step
// (mkdir, or an exclusive create), so of two runs only one gets it, and a name held by anything
// (a file, a folder, a link, even a dangling one) is taken.
enum class Reservation { Reserved, Taken, Failed };

// Creates the folder hostPath (0777 less the umask). error gets the system's reason on Failed.
Reservation reserveFolder(const QString &hostPath, QString *error = nullptr);
// Creates hostPath as an empty file (0666 less the umask).
Reservation reserveFile(const QString &hostPath, QString *error = nullptr);

} // namespace platform
