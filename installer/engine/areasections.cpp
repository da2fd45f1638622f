/*
 * Turns one numbered area section of a SIF into the single text line that describes an area. The
 * keys are read as text, placed into 17 numbered fields, then joined behind the title. Field
 * numbers count from 1 but the array from 0, so field 7 is fields[6].
 */
#include "installer/engine/areasections.h"

#include "common/profile.h"

#include <QStringList>

namespace installer {

AreaKeys ReadAreaKeys(const QString &sifFile, int n)
{
    const QString section = QStringLiteral("Area.") + QString::number(n);
    const auto read = [&](const QString &key) { return common::ReadIni(sifFile, section, key, QString()); };
    AreaKeys keys;
    keys.title = read(QStringLiteral("Title"));
    keys.path = read(QStringLiteral("Path"));
    keys.remotePath = read(QStringLiteral("RemotePath"));
    keys.layer = read(QStringLiteral("Layer"));
    keys.textureId = read(QStringLiteral("Texture_ID"));
    keys.exclude = read(QStringLiteral("Exclude"));
    for (int i = 0; i < 10; ++i)
        keys.flatten[i] = read(QStringLiteral("Flatten.") + QString::number(i));
    keys.required = read(QStringLiteral("Required"));
    return keys;
}

AreaEntry MakeAreaEntry(const AreaKeys &keys, const QString &folder)
{
    AreaEntry entry;
    entry.title = keys.title;
    // Blanks and case don't matter, but the word does: " TRUE " is remote, while "1" or a missing
    // key is local. The folder fills one of the first two fields and the other stays empty.
    const bool remote = keys.remotePath.trimmed().toLower() == QLatin1String("true");
    entry.fields[0] = remote ? QString() : folder;
    entry.fields[1] = remote ? folder : QString();
    entry.fields[2] = QStringLiteral("True");
    entry.fields[3] = keys.layer;
    entry.fields[4] = keys.textureId;
    entry.fields[5] = keys.exclude;
    // Flatten.0 lands in fields[6] and Flatten.9 in fields[15], which leaves fields[16] for
    // Required.
    for (int i = 0; i < 10; ++i)
        entry.fields[6 + i] = keys.flatten[i];
    entry.fields[16] = keys.required;
    return entry;
}

QString BuildSAData(const AreaEntry &entry)
{
    QStringList values;
    values.reserve(18);
    values << entry.title;
    // Empty fields are appended too, so each value keeps its position in the joined text.
    for (const QString &field : entry.fields)
        values << field.trimmed();
    return values.join(QLatin1Char('|'));
}

} // namespace installer
