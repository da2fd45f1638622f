#pragma once

#include <QByteArray>
#include <QString>

namespace common {

// How the profile reader decodes a file, as Windows' profile routine does: a UTF-8 signature is
// skipped and the rest read as UTF-8, a UTF-16 signature makes a UTF-16 file, anything else is
// text in the ANSI code page.
enum class ProfileEncoding { Ansi, Utf8, Utf16 };

struct ProfileText {
    QString text;
    ProfileEncoding encoding = ProfileEncoding::Ansi;
};

ProfileText DecodeProfileBytes(const QByteArray &bytes);

// True for UTF-16 text, with its signature or without (NUL bytes beside the first characters):
// a file the ANSI writer would rewrite as something else.
bool LooksLikeUtf16(const QByteArray &bytes);

} // namespace common
