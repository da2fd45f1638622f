#pragma once

#include <QByteArray>
#include <QString>

namespace compiler {

// Fields of fixed width in the self-installing program's trailer.

constexpr int kTrailerTextWidth = 50;       // title and author
constexpr int kInstallPictureLimit = 32278; // the picture field, and the largest picture taken

// The first width characters of text, or text filled with NUL characters up to width.
QString FixedWidth(const QString &text, int width);
QByteArray FixedWidth(const QByteArray &bytes, int width);

// A title or author as the trailer holds it: longer than 50 characters, its first 45 and "...";
// then NUL-filled to 50.
QString TrailerText(const QString &text);

} // namespace compiler
