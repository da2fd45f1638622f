#pragma once

#include <QString>
#include <QStringView>

namespace installer {

// Whether text begins with word, letters compared without regard to case (ASCII only, as the
// script's keywords and placeholders are).
bool StartsWithWord(QStringView text, QStringView word);

// The text without the blanks (spaces only) at both ends.
QString TrimBlanks(QStringView text);

} // namespace installer
