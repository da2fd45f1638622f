/*
 * Picks the decoder for a profile's raw bytes by the signature they start with, and separately
 * tells whether bytes look like UTF-16 even without one.
 */
#include "common/profiletext.h"

#include "platform/codepage.h"

#include <QStringDecoder>

namespace common {

namespace {

bool startsWith(const QByteArray &bytes, const char *signature, int size)
{
    // The size test comes first, so a file shorter than the signature is never read past its end.
    return bytes.size() >= size && std::equal(signature, signature + size, bytes.constData());
}

} // namespace

ProfileText DecodeProfileBytes(const QByteArray &bytes)
{
    if (startsWith(bytes, "\xEF\xBB\xBF", 3))
        return {QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3), ProfileEncoding::Utf8};
    const bool little = startsWith(bytes, "\xFF\xFE", 2);
    if (little || startsWith(bytes, "\xFE\xFF", 2)) {
        QStringDecoder decoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        // mid(2) drops the signature, so it does not become part of the first line.
        return {decoder(bytes.mid(2)), ProfileEncoding::Utf16};
    }
    return {platform::fromAnsi(bytes), ProfileEncoding::Ansi};
}

bool LooksLikeUtf16(const QByteArray &bytes)
{
    if (startsWith(bytes, "\xFF\xFE", 2) || startsWith(bytes, "\xFE\xFF", 2))
        return true;
    if (bytes.size() < 4)
        return false;
    const char *b = bytes.constData();
    // "AB" is 41 00 42 00 in little-endian order and 00 41 00 42 in big-endian; only these first
    // two characters are looked at.
    return (b[0] != 0 && b[1] == 0 && b[2] != 0 && b[3] == 0) || (b[0] == 0 && b[1] != 0 && b[2] == 0 && b[3] != 0);
}

} // namespace common
