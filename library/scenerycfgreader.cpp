/*
 * Parses the text of a scenery.cfg in one pass and sorts its lines into modelled values, foreign
 * lines to keep, and lines to drop. A header sets the state (kind, current, sink) that decides
 * where the following lines go, until the next header. A key becomes a modelled value only in a
 * kind of section that uses it. Later lookups go through a hash from the lower-cased section name
 * to an index into the section list.
 */
#include "library/scenerycfgreader.h"

#include "common/profile.h"
#include "platform/profileline.h"

namespace library {

namespace {

struct KeyName {
    QLatin1String name;
    SceneryCfgReader::Key key;
};

const KeyName kKeys[] = {
    {QLatin1String("title"), SceneryCfgReader::KeyTitle},
    {QLatin1String("local"), SceneryCfgReader::KeyLocal},
    {QLatin1String("remote"), SceneryCfgReader::KeyRemote},
    {QLatin1String("active"), SceneryCfgReader::KeyActive},
    {QLatin1String("layer"), SceneryCfgReader::KeyLayer},
    {QLatin1String("texture_id"), SceneryCfgReader::KeyTextureId},
    {QLatin1String("exclude"), SceneryCfgReader::KeyExclude},
    {QLatin1String("required"), SceneryCfgReader::KeyRequired},
    {QLatin1String("cache_size"), SceneryCfgReader::KeyCacheSize},
    {QLatin1String("clean_on_exit"), SceneryCfgReader::KeyCleanOnExit},
    {QLatin1String("description"), SceneryCfgReader::KeyDescription},
};

// ASCII letters compared without regard to case: the key names are plain ASCII, and this runs
// for every key line of a large library.
bool equalsAsciiFolded(QStringView text, QLatin1String lowerAscii)
{
    if (text.size() != lowerAscii.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c += u'a' - u'A';
        if (c != static_cast<uchar>(lowerAscii[i].toLatin1()))
            return false;
    }
    return true;
}

// The key a name stands for; -1 for a key the library does not keep.
int keyOf(QStringView name)
{
    // "Flatten.3" has nine characters and gives KeyFlatten0 + 3. "Flatten.10" has ten, falls
    // through to the table and ends as -1. The enum must keep a slot for each of the ten digits,
    // or a high one would run into KeyRequired.
    if (name.size() == 9 && equalsAsciiFolded(name.left(8), QLatin1String("flatten."))) {
        const QChar digit = name.at(8);
        if (digit >= QLatin1Char('0') && digit <= QLatin1Char('9'))
            return SceneryCfgReader::KeyFlatten0 + (digit.unicode() - '0');
        return -1;
    }
    for (const KeyName &k : kKeys) {
        if (equalsAsciiFolded(name, k.name))
            return k.key;
    }
    return -1;
}

enum class Kind { General, Area, Cache, Other };

Kind kindOf(QStringView name)
{
    if (equalsAsciiFolded(name, QLatin1String("general")))
        return Kind::General;
    // A name shorter than the prefix is left whole by left() and fails the size test; "Area." with
    // nothing after the dot still counts as an area.
    if (equalsAsciiFolded(name.left(5), QLatin1String("area.")))
        return Kind::Area;
    if (equalsAsciiFolded(name.left(6), QLatin1String("cache.")))
        return Kind::Cache;
    return Kind::Other;
}

// Whether a section of that kind models the key.
bool models(Kind kind, int key)
{
    // The title belongs to both sets. The area test is a range over the enum, so an area key has
    // to stand between KeyTitle and KeyRequired. Both tests turn -1 away, which lets the caller
    // index its arrays with any key accepted here.
    const bool general = key == SceneryCfgReader::KeyCacheSize || key == SceneryCfgReader::KeyCleanOnExit
                         || key == SceneryCfgReader::KeyDescription || key == SceneryCfgReader::KeyTitle;
    const bool area = key >= 0 && key <= SceneryCfgReader::KeyRequired;
    return kind == Kind::General ? general : (kind == Kind::Area || kind == Kind::Cache) && area;
}

} // namespace

SceneryCfgReader::SceneryCfgReader(const QString &text)
{
    const QStringView all(text);
    Kind kind = Kind::Other;
    // It is -1 before the first header and inside a repeated section, so no key is stored there.
    int current = -1; // the first section of its name receiving keys
    // Where lines the library does not model go: a section's own, an other section's, nowhere.
    enum class Sink { None, Section, OtherSection } sink = Sink::None;
    // Emptiness of the stored value cannot tell whether a key has come: with "Title=" followed by
    // "Title=X" the first one wins and the title stays "".
    std::array<bool, KeyCount> seen{};
    // A modelled section takes some 100 characters; reserving avoids regrowing a large list.
    m_sections.reserve(text.size() / 100 + 1);
    m_byName.reserve(text.size() / 100 + 1);
    platform::forEachLine(text.constData(), text.size(), [&](qsizetype start, qsizetype end, qsizetype) {
        const platform::ProfileLine parsed = platform::classifyProfileLine(all.mid(start, end - start));
        if (parsed.kind == platform::ProfileLine::Header) {
            const QString name = parsed.name.toString();
            kind = kindOf(parsed.name);
            if (kind == Kind::Area)
                m_areaHeaders << name;
            else if (kind == Kind::Cache)
                m_cacheHeaders << name;
            // A second [Area.001] is listed among the headers again but gets no section: current
            // and sink stay off, so the lines below it are dropped and the first section's values
            // stand.
            const QString folded = name.toLower();
            const bool repeated = m_byName.contains(folded);
            current = -1;
            sink = Sink::None;
            if (!repeated) {
                current = static_cast<int>(m_sections.size());
                m_byName.insert(folded, current);
                m_sections.append(Section{});
                sink = Sink::Section;
                seen.fill(false);
            }
            // A first section of another kind also has an entry in m_sections, for lookup by name,
            // but its lines go only to m_otherSections. A repeated one gets its own entry there
            // and keeps its lines.
            if (kind == Kind::Other) {
                m_otherSections.append(OtherSection{name, {}});
                sink = Sink::OtherSection;
            }
            return;
        }
        if (parsed.kind == platform::ProfileLine::Key && current >= 0) {
            const int key = keyOf(parsed.name);
            if (models(kind, key)) {
                if (!seen[key]) {
                    seen[key] = true;
                    // The cut comes after the cleaning, so what the cleaning drops does not count
                    // towards the limit. toString() copies, as the views point into text, which
                    // the reader does not keep.
                    m_sections[current].values[key] =
                        platform::cleanProfileValue(parsed.value).left(common::kReadIniLimit).toString();
                }
                // This return also covers a repeated modelled key: it is dropped here and does not
                // turn up among the foreign lines.
                return;
            }
        }
        if (parsed.kind != platform::ProfileLine::Key && parsed.kind != platform::ProfileLine::Other)
            return;
        const QString line = platform::trimProfileBlanks(all.mid(start, end - start)).toString();
        if (sink == Sink::Section)
            m_sections[current].otherLines << line;
        else if (sink == Sink::OtherSection)
            m_otherSections.last().lines << line;
    });
}

const SceneryCfgReader::Section *SceneryCfgReader::section(const QString &name) const
{
    // The pointer leads into m_sections and so is good only as long as the reader lives.
    const auto it = m_byName.constFind(name.toLower());
    return it == m_byName.constEnd() ? nullptr : &m_sections[*it];
}

const QString &SceneryCfgReader::value(const QString &section, Key key) const
{
    // Static, because a reference is returned and has to outlive the call.
    static const QString empty;
    const Section *found = this->section(section);
    return found ? found->values[key] : empty;
}

} // namespace library
