/*
 * Works out a prefix's temporary folder from its registry files. wineTempPath asks WineEnvironment
 * for TMP, then TEMP, and passes the value to expand, which returns to the same environment for
 * each %NAME% it meets. The user's hive is loaded when the environment is built, the machine's on
 * first need, and both are kept for the later lookups.
 */
#include "platform/winetemp.h"

#include "platform/regfile.h"
#include "platform/trailingbackslash.h"

#include <QStringList>

namespace platform {

namespace {

constexpr int kMaxDepth = 8; // a value naming itself, directly or not, stops here

// The environment Wine builds for a program of the prefix, as far as a temp folder can name it:
// the user's own variables, those of the user's logon, the profile folders, the machine's.
class WineEnvironment {
public:
    WineEnvironment(const QString &prefix, const QString &userName)
        : m_prefix(prefix), m_userName(userName), m_user(RegFile::load(prefix + QStringLiteral("/user.reg")))
    {}

    // The first source that defines the name wins, so a USERNAME among the user's own variables
    // hides the one from the profile.
    std::optional<QString> value(const QString &name) const
    {
        if (auto v = text(m_user.value(QStringLiteral("Environment"), name)))
            return v;
        if (auto v = text(m_user.value(QStringLiteral("Volatile Environment"), name)))
            return v;
        if (auto v = profileValue(name))
            return v;
        return text(
            system().value(QStringLiteral("System\\CurrentControlSet\\Control\\Session Manager\\Environment"), name));
    }

private:
    // Null text counts as undefined, but empty text is a defined value and stops the search
    // through the sources.
    static std::optional<QString> text(const std::optional<RegValue> &value)
    {
        if (!value || value->text.isNull())
            return std::nullopt;
        return value->text;
    }

    // What Wine sets for every program from the user's profile.
    std::optional<QString> profileValue(const QString &name) const
    {
        const auto is = [&name](const char *candidate) {
            return name.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0;
        };
        if (is("USERPROFILE"))
            return userProfile();
        if (is("USERNAME"))
            return m_userName;
        if (is("SystemDrive"))
            return QStringLiteral("C:");
        if (is("SystemRoot") || is("windir"))
            return QStringLiteral("C:\\windows");
        if (is("APPDATA"))
            return userProfile() + QStringLiteral("\\AppData\\Roaming");
        if (is("LOCALAPPDATA"))
            return userProfile() + QStringLiteral("\\AppData\\Local");
        if (is("ALLUSERSPROFILE") || is("ProgramData"))
            return QStringLiteral("C:\\ProgramData");
        if (is("PUBLIC"))
            return QStringLiteral("C:\\users\\Public");
        return std::nullopt;
    }

    QString userProfile() const
    {
        // Wine gives its one user this SID; the machine's hive is read only when it is needed.
        const auto path = text(system().value(
            QStringLiteral("Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList\\S-1-5-21-0-0-0-1000"),
            QStringLiteral("ProfileImagePath")));
        return path && !path->isEmpty() ? *path : QStringLiteral("C:\\users\\") + m_userName;
    }

    // Loads the hive on the first call; m_system is mutable because the lookups that lead here are
    // const.
    const RegFile &system() const
    {
        if (!m_system)
            m_system = RegFile::load(m_prefix + QStringLiteral("/system.reg"));
        return *m_system;
    }

    QString m_prefix;
    QString m_userName;
    RegFile m_user;
    mutable std::optional<RegFile> m_system;
};

// Copies plain text and replaces each defined reference by its value, itself expanded one level
// deeper. At kMaxDepth the value goes in as it stands, so TMP set to "%TMP%" ends as "%TMP%",
// which wineTempPath then rejects as no absolute path.
QString expand(const QString &text, const std::function<std::optional<QString>(const QString &)> &lookup, int depth)
{
    QString out;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('%'), at);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('%'), open + 1);
        // A "%" without a partner is ordinary text, and so is all that follows it.
        if (close < 0) {
            out += text.mid(at);
            break;
        }
        out += text.mid(at, open - at);
        const QString name = text.mid(open + 1, close - open - 1);
        const std::optional<QString> value = name.isEmpty() ? std::nullopt : lookup(name);
        if (value) {
            out += depth < kMaxDepth ? expand(*value, lookup, depth + 1) : *value;
            at = close + 1;
        } else {
            // The closing "%" may open the next reference.
            out += text.mid(open, close - open);
            // In "%x%TMP%" with x undefined, "%x" is copied and the scan resumes at the second
            // "%", so %TMP% is still expanded. The empty name in "%%" is handled the same way.
            at = close;
        }
    }
    return out;
}

bool isAbsoluteWindowsPath(const QString &path)
{
    // The size test guards the at() calls, and the limit of 128 is needed because isLetter() also
    // accepts letters beyond ASCII.
    return path.size() >= 3 && path.at(0).unicode() < 128 && path.at(0).isLetter() && path.at(1) == QLatin1Char(':')
           && path.at(2) == QLatin1Char('\\');
}

} // namespace

QString expandReferences(const QString &text, const std::function<std::optional<QString>(const QString &)> &lookup)
{
    return expand(text, lookup, 0);
}

QString wineTempPath(const QString &prefix, const QString &userName)
{
    const WineEnvironment environment(prefix, userName);
    // An empty TMP passes the turn to TEMP, but a TMP that expands to something unusable gives ""
    // without trying TEMP.
    for (const char *name : {"TMP", "TEMP"}) {
        const std::optional<QString> value = environment.value(QLatin1String(name));
        if (!value || value->isEmpty())
            continue;
        QString path = expandReferences(*value, [&environment](const QString &n) { return environment.value(n); });
        // Done before the test below, which wants a backslash after the colon: "C:/temp" passes as
        // "C:\temp".
        path.replace(QLatin1Char('/'), QLatin1Char('\\'));
        if (!isAbsoluteWindowsPath(path))
            return {};
        return withTrailingBackslash(path);
    }
    return {};
}

} // namespace platform
