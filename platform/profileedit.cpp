#include "platform/profileedit.h"

#include "platform/codepage.h"
#include "platform/fullwrite.h"
#include "platform/profileline.h"
#include "platform/regularfile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace platform {

namespace {

// The file's own line end (its first one); CR LF for a file that has none yet.
QByteArray lineEndOf(const QByteArray &bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) == '\n')
            return QByteArrayLiteral("\n");
        if (bytes.at(i) == '\r')
            return i + 1 < bytes.size() && bytes.at(i + 1) == '\n' ? QByteArrayLiteral("\r\n")
                                                                   : QByteArrayLiteral("\r");
    }
    return QByteArrayLiteral("\r\n");
}

// The text a profile reader takes from a file's bytes: after a UTF-8 signature, UTF-8 whatever the
// codec; none from a UTF-16 file, which a line of the codec would turn into a mix of both.
struct ProfileBody {
    QByteArray signature;
    QByteArray bytes;
    ProfileCodec codec;
};

std::optional<ProfileBody> bodyOf(const QByteArray &bytes, const ProfileCodec &codec)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return std::nullopt;
    const QByteArray utf8Signature = QByteArrayLiteral("\xEF\xBB\xBF");
    if (bytes.startsWith(utf8Signature))
        return ProfileBody{utf8Signature, bytes.mid(utf8Signature.size()), ProfileCodec::utf8()};
    return ProfileBody{{}, bytes, codec};
}

// Where a key stands, or would be added.
struct KeyPlace {
    qsizetype insertAt = -1;     // after the section's last key (or its header); -1: no section
    bool insertNeedsEol = false; // that line is the file's last and has no line end
    qsizetype replaceStart = -1; // the key's line, when there is one
    qsizetype replaceEnd = -1;
    QString writtenKey; // the key's name as the file spells it
    QString value;      // the key's value as a reader gets it
};

KeyPlace placeOf(const QByteArray &bytes, const QString &section, const QString &key, const ProfileCodec &codec)
{
    const QString sectionFolded = section.toLower();
    const QString keyFolded = key.toLower();
    enum class Stage { Before, Inside, After } stage = Stage::Before;
    KeyPlace place;
    forEachLine(bytes.constData(), bytes.size(), [&](qsizetype start, qsizetype end, qsizetype next) {
        if (stage == Stage::After || place.replaceStart >= 0)
            return;
        const QString text = codec.decode(bytes.constData() + start, end - start);
        const ProfileLine line = classifyProfileLine(text);
        if (line.kind == ProfileLine::Header) {
            if (stage == Stage::Inside) {
                stage = Stage::After; // a later section of the same name is never read
                return;
            }
            if (line.name.toString().toLower() == sectionFolded) {
                stage = Stage::Inside;
                place.insertAt = next;
                place.insertNeedsEol = next == end;
            }
        } else if (stage == Stage::Inside && line.kind == ProfileLine::Key) {
            if (line.name.toString().toLower() == keyFolded) {
                place.replaceStart = start;
                place.replaceEnd = end;
                place.writtenKey = line.name.toString();
                place.value = cleanProfileValue(line.value).toString();
            } else {
                place.insertAt = next;
                place.insertNeedsEol = next == end;
            }
        }
    });
    return place;
}

// The body's bytes with the key set, every other line kept.
QByteArray keySetIn(const QByteArray &bytes, const QString &section, const QString &key, const QString &stored,
                    const ProfileCodec &codec)
{
    const KeyPlace place = placeOf(bytes, section, key, codec);
    if (place.replaceStart >= 0) {
        return bytes.left(place.replaceStart) + codec.encode(place.writtenKey + QLatin1Char('=') + stored)
               + bytes.mid(place.replaceEnd);
    }
    const QByteArray eol = lineEndOf(bytes);
    const QByteArray keyLine = codec.encode(key + QLatin1Char('=') + stored) + eol;
    if (place.insertAt >= 0)
        return bytes.left(place.insertAt) + (place.insertNeedsEol ? eol : QByteArray()) + keyLine
               + bytes.mid(place.insertAt);
    const bool needsEol = !bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r');
    return bytes + (needsEol ? eol : QByteArray()) + codec.encode(QLatin1Char('[') + section + QLatin1Char(']')) + eol
           + keyLine;
}

} // namespace

ProfileCodec ProfileCodec::ansi()
{
    return {[](const char *data, qsizetype size) { return fromAnsi(data, size); },
            [](const QString &text) { return toAnsi(text); }};
}

ProfileCodec ProfileCodec::utf8()
{
    return {[](const char *data, qsizetype size) { return QString::fromUtf8(data, size); },
            [](const QString &text) { return text.toUtf8(); }};
}

ProfileKey findProfileKey(const QByteArray &bytes, const QString &section, const QString &key,
                          const ProfileCodec &codec)
{
    const std::optional<ProfileBody> body = bodyOf(bytes, codec);
    if (!body)
        return {};
    const KeyPlace place = placeOf(body->bytes, section, key, body->codec);
    return {place.replaceStart >= 0, place.value};
}

QByteArray profileWithKey(const QByteArray &bytes, const QString &section, const QString &key, const QString &stored,
                          const ProfileCodec &codec)
{
    const std::optional<ProfileBody> body = bodyOf(bytes, codec);
    if (!body)
        return bytes;
    return body->signature + keySetIn(body->bytes, section, key, stored, body->codec);
}

bool writeProfileKey(const QString &hostPath, const QString &section, const QString &key, const QString &stored,
                     const ProfileCodec &codec)
{
    QByteArray bytes;
    const QFileInfo current(hostPath);
    if (current.exists() || current.isSymLink()) {
        const std::optional<QByteArray> read = readRegularFile(hostPath, kMaxProfileBytes);
        if (!read)
            return false;
        bytes = *read;
    }
    if (!bodyOf(bytes, codec))
        return false;
    // Unbuffered: a buffered save file misses a write that fails only when it is closed, and
    // would put the cut file in place of the whole one.
    QSaveFile out(hostPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    return writeFully(out, profileWithKey(bytes, section, key, stored, codec)) && out.commit();
}

} // namespace platform
