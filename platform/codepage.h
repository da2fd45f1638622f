#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Files the system reads and writes as "ANSI" text (SIF files, scenery.cfg, package entry names)
// use one 8-bit code page: one byte is one character, and every byte value round-trips.
// The page is TORVEX_CODEPAGE, else the setting "CodePage", else Windows-1252.
QString fromAnsi(const QByteArray &bytes);
QString fromAnsi(const char *data, qsizetype size);
QByteArray toAnsi(const QString &text);
// True when every character of text has a byte in the code page.
bool isAnsiEncodable(const QString &text);

// True when the code page gives the bytes 0 ... 127 their ASCII meaning, as the profile files'
// brackets, "=" and line ends need.
bool isAsciiCompatible();

// Selects another code page by its iconv name; false (and no change) when iconv does not know it.
bool setCodePage(const QString &iconvName);
QString codePageName();

} // namespace platform
