#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The SIF package: "SIF", a 5-character count, a table of 10-character 1-based positions, then
// entries "size|name|data" back to back, and one spare space at the end.

constexpr int kPackageBlockSize = 10240;
constexpr int kPackageMaxEntries = 3276;     // slot positions are held in 16 bits
constexpr int kPackageHeaderWindow = 1000;   // an entry header lies within these bytes

struct PackageEntry {
    QString name;          // as stored (decoded from the code page)
    qint32 size = 0;       // data length in bytes
    qint32 dataPosition = 0;  // 1-based position of the first data byte
};

using PackageIndex = QList<PackageEntry>;

// A number as text, filled on the left with spaces to width characters.
QByteArray PadNumber(qint64 value, int width);
