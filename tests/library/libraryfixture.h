#pragma once

#include "library/scenerylibrary.h"
#include "tests/support/testsandbox.h"

#include <QByteArray>
#include <QDir>
#include <QStringList>

#include <initializer_list>
#include <utility>

// Small fixtures for the library tests.
namespace libraryfixture {

// Lines joined and ended by CR LF.
inline QByteArray crlf(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// An area section.
inline QStringList area(int number, const QString &title, const QString &local, int layer,
                        const QString &active = QStringLiteral("TRUE"))
{
    return {QStringLiteral("[Area.%1]").arg(number, 3, 10, QLatin1Char('0')),
            QStringLiteral("Title=") + title,
            QStringLiteral("Local=") + local,
            QStringLiteral("Layer=%1").arg(layer),
            QStringLiteral("Active=") + active,
            QString()};
}

// Makes the area folder (Windows path) with a scenery subfolder holding a BGL of size bytes.
inline void makeScenery(const TestSandbox &box, const QString &areaFolder, const QString &bgl = QStringLiteral("a.bgl"),
                        int size = 10)
{
    const QString host = box.host(areaFolder + QStringLiteral("\\scenery\\") + bgl);
    TestSandbox::writeFile(host, QByteArray(size, 'x'));
}

// The titles of the rows from the top.
inline QStringList titles(const library::SceneryLibrary &library)
{
    QStringList result;
    for (const library::AreaRow &row : library.scenLst())
        result << row.text();
    return result;
}

// A work record as the editor's OK leaves it: the mode, the slots given, every other slot "".
inline library::WorkRecordSlots workRecord(const QString &mode, std::initializer_list<std::pair<int, QString>> filled)
{
    library::WorkRecordSlots record;
    for (const auto &[slot, text] : filled)
        record[slot] = text;
    record[library::kModeSlot] = mode;
    return record;
}

} // namespace libraryfixture

namespace libraryfixture {

// Stands in for the person at the area editor: records how it was opened and closes it with the
// queued result (a cancel when none is queued).
class ScriptedEditor : public library::AreaEditorHost {
public:
    QList<library::AreaEditorRequest> requests;
    QList<library::WorkRecordSlots> results;

    library::WorkRecordSlots editArea(const library::AreaEditorRequest &request) override
    {
        requests << request;
        return results.isEmpty() ? library::WorkRecordSlots{} : results.takeFirst();
    }
};

// Loads a library of `count` areas titled A1 (bottom) ... A<count> (top), each in its own folder
// C:\FS\Addon\A<n> (not created).
inline void loadNumbered(TestSandbox &box, library::SceneryLibrary &library, int count)
{
    QStringList lines;
    for (int n = 1; n <= count; ++n)
        lines << area(n, QStringLiteral("A%1").arg(n), QStringLiteral("Addon\\A%1").arg(n), n);
    box.writeWin(QStringLiteral("C:\\FS\\scenery.cfg"), crlf(lines));
    library.LoadSceneryCFG(QStringLiteral("C:\\FS\\scenery.cfg"));
}

} // namespace libraryfixture
