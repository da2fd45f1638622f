#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace installer::wizard {

// What `torvex` was asked to do by its arguments (the program name not included).
struct SilentOptions {
    enum class Kind { Window, Silent, Help, Version, Usage };
    Kind kind = Kind::Window;
    QString windowPath; // Window: the whole command line as one path ("" none)
    QString sif;        // host paths, as given
    bool fs2000 = false;
    bool fs2002 = false;
    QString sim;
    QString target;
    QList<QPair<QString, QString>> locate; // NAME, PATH
    QString error;                         // Usage: why
};

SilentOptions ParseTorvexArguments(const QStringList &arguments);

// The text of --help.
QString TorvexUsageText();
// The line of --version.
QString TorvexVersionText();

} // namespace installer::wizard
