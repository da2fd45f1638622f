/*
 * Turns one HTML file into a map of help topics keyed by context number. load reads the file and
 * hands its text to parse, which finds the sections and takes each title from the section's first
 * h1 heading; topic then looks a number up.
 */
#include "installer/wizard/help/helpfile.h"

#include "platform/regularfile.h"

#include <QRegularExpression>

namespace installer::wizard {

namespace {

constexpr qint64 largestHelpFile = 1024 * 1024;

QString plainText(QString html)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    // Tags go before the entities are decoded, so an escaped angle bracket stays in the title as
    // text.
    html.remove(tags);
    html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    return html.simplified();
}

} // namespace

bool HelpFile::load(const QString &hostPath)
{
    // Cleared first, so a file that cannot be read leaves no topics of an earlier one behind.
    m_topics.clear();
    const std::optional<QByteArray> bytes = platform::readRegularFile(hostPath, largestHelpFile);
    if (!bytes)
        return false;
    parse(QString::fromUtf8(*bytes));
    return !isEmpty();
}

void HelpFile::parse(const QString &text)
{
    m_topics.clear();
    // At most 9 digits keep the number within an int. The lazy match ends a section at the first
    // closing tag, so sections cannot be nested.
    static const QRegularExpression section(
        QStringLiteral("<section\\s+data-context=\"(\\d{1,9})\"[^>]*>(.*?)</section>"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression heading(QStringLiteral("<h1[^>]*>(.*?)</h1>"),
                                            QRegularExpression::DotMatchesEverythingOption
                                                | QRegularExpression::CaseInsensitiveOption);
    for (auto it = section.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        HelpTopic topic;
        topic.context = match.captured(1).toInt();
        topic.html = match.captured(2).trimmed();
        topic.title = plainText(heading.match(topic.html).captured(1));
        // The first section with a given number wins; later ones are dropped.
        if (!m_topics.contains(topic.context))
            m_topics.insert(topic.context, topic);
    }
}

HelpTopic HelpFile::topic(int context) const
{
    // The contents keep their own context 0, so a caller can see that another number was not
    // found.
    return m_topics.value(context, m_topics.value(0));
}

} // namespace installer::wizard
