#pragma once

#include <QString>

namespace library {

// A disc path "[LABEL]rest": the label between "[" and the first "]" (all of the rest when there
// is no "]"), and what follows that "]".
struct DiscPath {
    QString label;
    QString rest;
};
DiscPath splitDiscPath(const QString &path);

// The drive ("E:") holding a disc labelled label (any case), looking at the drive list from its
// second entry on; "" when none does. A drive whose label cannot be read does not match.
QString findDiscDrive(const QString &label);

// findDiscDrive, asking for the disc ("Insert CD") until it is found (OK retries) or the person
// gives up (Cancel gives "").
QString askForDisc(const QString &label);

} // namespace library
