#pragma once

#include <QList>
#include <QString>

namespace compiler {

// One file that must travel in the package: before it is located, its expected name upper-cased;
// once located, the full Windows path of the file the author chose.
struct RequiredRow {
    QString text;
    bool located = false;
    bool picture = false; // the install picture's row (marker "picture")
};

using RequiredRows = QList<RequiredRow>;

} // namespace compiler
