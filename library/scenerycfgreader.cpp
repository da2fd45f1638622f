#include "library/scenerycfgreader.h"

#include "common/profile.h"
#include "platform/profileline.h"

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

QString headerName(QStringView line)
{
    const QStringView trimmed = trimProfileBlanks(line);
    return trimmed.mid(1, trimmed.size() - 2).toString();
}

} // namespace

SceneryCfgReader::SceneryCfgReader(const QString &text)
{
    const QStringView all(text);
    int current = -1;   // -1 before the first section and in a repeated one
    std::array<bool, KeyCount> seen{};
    // A modelled section takes some 100 characters; reserving avoids regrowing a large list.
    m_values.reserve(text.size() / 100 + 1);
    m_byName.reserve(text.size() / 100 + 1);
    forEachLine(text.constData(), text.size(), [&](qsizetype start, qsizetype end, qsizetype) {
        const QStringView line = all.mid(start, end - start);
        if (line.startsWith(QLatin1Char('['))) {
            if (equalsAsciiFolded(line.left(6), QLatin1String("[area.")))
                m_areaHeaders << headerName(line);
            else if (equalsAsciiFolded(line.left(7), QLatin1String("[cache.")))
                m_cacheHeaders << headerName(line);
        }

        const ProfileLine parsed = classifyProfileLine(line);
        if (parsed.kind == ProfileLine::Header) {
            const QString folded = parsed.name.toString().toLower();
            if (m_byName.contains(folded)) {
                current = -1;
                return;
            }
            current = static_cast<int>(m_values.size());
            m_byName.insert(folded, current);
            m_values.append(Values{});
            seen.fill(false);
        } else if (parsed.kind == ProfileLine::Key && current >= 0) {
            const int key = keyOf(parsed.name);
            if (key >= 0 && !seen[key]) {
                seen[key] = true;
                m_values[current][key] = cleanProfileValue(parsed.value).left(kReadIniLimit).toString();
            }
        }
    });
}

const SceneryCfgReader::Values *SceneryCfgReader::section(const QString &name) const
{
    const auto it = m_byName.constFind(name.toLower());
    return it == m_byName.constEnd() ? nullptr : &m_values[*it];
}

const QString &SceneryCfgReader::value(const QString &section, Key key) const
{
    static const QString empty;
    const Values *values = this->section(section);
    return values ? (*values)[key] : empty;
}
