// The profile reader on any text, and WriteIni onto any existing file: the key written reads
// back (a UTF-16 file is left whole) and every other line stays as it was.

#include "fuzz/fuzzworld.h"

#include "common/profile.h"
#include "platform/codepage.h"

#include <cstddef>
#include <cstdint>

namespace {

// The key and section WriteIni is asked for: the input's first ones when it has any (so that
// replacing and appending inside a section are reached), else fixed names.
struct Target {
    QString section = QStringLiteral("Fuzz");
    QString key = QStringLiteral("Key");
};

Target targetOf(const common::ProfileIndex &index)
{
    Target t;
    for (const common::ProfileIndex::Section &section : index.sections()) {
        if (section.name.isEmpty())
            continue;
        t.section = section.name;
        if (!section.entries.isEmpty() && !section.entries.first().key.isEmpty())
            t.key = section.entries.first().key;
        break;
    }
    return t;
}

bool hasLineBreak(const QByteArray &bytes)
{
    return bytes.contains('\n') || bytes.contains('\r');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString drive = fuzz::driveRoot('C');
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    const common::ProfileIndex index = common::ProfileIndex::parse(platform::fromAnsi(input));
    for (const common::ProfileIndex::Section &section : index.sections()) {
        fuzz::check(index.section(section.name) != nullptr, "a listed section is found by its name");
        for (const common::ProfileIndex::Entry &entry : section.entries) {
            bool found = false;
            index.value(section.name, entry.key, &found);
            fuzz::check(found, "a listed key is found by its name");
        }
    }
    index.value(QStringLiteral("General"), QStringLiteral("Title"));
    index.value(QStringLiteral(""), QStringLiteral(""));
    index.value(QStringLiteral("Area.001"), QStringLiteral("Layer"));

    const Target target = targetOf(index);
    const QString file = QStringLiteral("C:\\fuzz.ini");
    const QString host = drive + QStringLiteral("/fuzz.ini");
    fuzz::writeFile(host, input);
    common::ProfileIndex::forget(file);
    const QString value = QStringLiteral("written value");
    common::WriteIni(file, target.section, target.key, value);
    const QByteArray after = fuzz::readFile(host);
    // A UTF-16 file is left as it is.
    if (input.startsWith("\xFF\xFE") || input.startsWith("\xFE\xFF"))
        fuzz::check(after == input, "a UTF-16 file is not changed");
    else
        fuzz::check(common::ReadIni(file, target.section, target.key, QStringLiteral("<missing>")) == value,
                    "the key written reads back");

    // Only one line may differ: what lies between the common start and the common end held no
    // line break before the write.
    qsizetype prefix = 0;
    while (prefix < input.size() && prefix < after.size() && input[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < input.size() - prefix && suffix < after.size() - prefix
           && input[input.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    fuzz::check(!hasLineBreak(input.mid(prefix, input.size() - prefix - suffix)), "every other line kept");
    return 0;
}
