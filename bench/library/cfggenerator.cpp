/*
 * Builds the text of a scenery.cfg of any requested size as benchmark input. Area sections and
 * three cache sections are collected in a list, shuffled, and appended to a fixed [General] block.
 * The seed drives only the shuffle; everything else follows from the area number.
 */
#include "cfggenerator.h"

#include <QList>
#include <QRandomGenerator>

#include <algorithm>

QByteArray generateSceneryCfg(int areas, quint32 seed)
{
    QRandomGenerator random(seed);
    // Windows-1252: é, Ø, ü, ñ, ß, €.
    static const char *const names[] = {"Fl\xE9sberg",
                                        "\xD8stfold",
                                        "M\xFCnchen",
                                        "Espa\xF1"
                                        "a",
                                        "Stra\xDF"
                                        "e",
                                        "Euro \x80"};
    QList<QByteArray> sections;
    sections.reserve(areas + 4);
    for (int n = 1; n <= areas; ++n) {
        // Padded to at least three digits: 7 becomes 007, while 1000 stays as it is.
        QByteArray s = "[Area." + QByteArray::number(n).rightJustified(3, '0') + "]\r\n";
        s += "Title=" + QByteArray(names[n % 6]) + " " + QByteArray::number(n) + "\r\n";
        s += "Local=Addon Scenery\\Area" + QByteArray::number(n) + "\r\n";
        s += "Layer=" + QByteArray::number(n) + "\r\n";
        s += n % 7 ? "Active=TRUE\r\n" : "Active=FALSE\r\n";
        // Every fiftieth area gets extra keys, with a gap in the Flatten numbers from 0 to 3.
        if (n % 50 == 0)
            s += "Exclude=ex" + QByteArray::number(n) + "\r\nFlatten.0=f0\r\nFlatten.3=f3\r\n";
        if (n == 1)
            s += "Texture_ID=1\r\n";
        s += "Required=FALSE\r\n\r\n";
        sections << s;
    }
    for (int c = 1; c <= 3; ++c)
        sections << "[Cache.00" + QByteArray::number(c) + "]\r\nTitle=Cache " + QByteArray::number(c)
                        + "\r\nRemote=D:\\Cache" + QByteArray::number(c) + "\r\nLayer=" + QByteArray::number(c)
                        + "\r\n\r\n";
    // Afterwards the order in the file no longer follows the Layer values, so a reader has real
    // sorting to do.
    std::shuffle(sections.begin(), sections.end(), random);
    QByteArray text =
        "[General]\r\nTitle=Big World\r\nDescription=Generated\r\nCache_Size=120M\r\nClean_on_Exit=TRUE\r\n\r\n";
    for (const QByteArray &s : sections)
        text += s;
    return text;
}
