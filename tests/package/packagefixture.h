#pragma once

// Packages built byte by byte, independently of the writer (only the layout's numbers are shared),
// so tests can compare against them and damage them at will.

#include "package/packagereader.h"

#include <QByteArray>
#include <QList>
#include <QMap>

// One entry's bytes: size text, "|", name, "|", data.
inline QByteArray rawEntry(const QByteArray &name, const QByteArray &data)
{
    return package::PackageEntryHeader(data.size(), name) + data;
}

struct RawPackage {
    RawPackage() = default;
    explicit RawPackage(QList<QByteArray> entryBytes) : entries(std::move(entryBytes)) {}

    QList<QByteArray> entries;          // header and data of each entry, back to back
    QByteArray count;                   // the 5 count bytes; empty: the number of entries
    QMap<int, QByteArray> slotOverride; // 1-based slot -> its 10 bytes, instead of the real position

    QByteArray bytes() const
    {
        const int n = int(entries.size());
        QByteArray out = package::kPackageMagic
                         + (count.isEmpty() ? package::PadNumber(n, package::kPackageCountWidth) : count);
        qint64 position = package::PackageFirstEntryPosition(n);
        for (int i = 1; i <= n; ++i) {
            out += slotOverride.value(i, package::PadNumber(position, package::kPackageSlotWidth));
            position += entries.at(i - 1).size();
        }
        for (const QByteArray &entry : entries)
            out += entry;
        return out + ' ';
    }
};

// Entry names that could lead outside the extraction folder (as bytes of the code page).
inline QList<QByteArray> hostileNames()
{
    return {"..", ".", "..\\x", "/etc/x", "C:x", "D:\\x", "a/b", "a\\b", ""};
}

// Entry names Windows refuses to create: a package holding one is corrupted, as on Windows.
inline QList<QByteArray> windowsRefusedNames()
{
    return {"CON", "aux.txt", "Com1.bgl", "a*b.txt", "a?.txt",    "ab:c.txt",
            "a<b", "a\"b",    "x.",       "x ",      "tab\there", QByteArray("A\0B", 3),
            "\x1F"};
}

// Records what an extraction reports, to check the bar's range and values.
class RecordingProgress : public package::ExtractProgress {
public:
    QList<qint64> begins;
    QList<qint64> values;
    int ends = 0;
    void begin(qint64 maximum) override { begins.append(maximum); }
    void setValue(qint64 value) override { values.append(value); }
    void end() override { ++ends; }
};

// Deterministic bytes of a given length.
inline QByteArray patternBytes(qint64 size, int seed = 1)
{
    QByteArray out(size, Qt::Uninitialized);
    quint32 x = 2463534242u + quint32(seed);
    for (qint64 i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out[i] = char(x & 0xff);
    }
    return out;
}
