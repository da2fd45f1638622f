#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace installer::wizard {

// One topic of the help file: its context number, its title and its HTML body.
struct HelpTopic {
    int context = 0;
    QString title;
    QString html;
};

// The installer's help file "torvex.hlp": one HTML document whose topics are the sections
// <section data-context="N"> ... </section>, each with an <h1> title. Topic 0 is the contents.
class HelpFile {
public:
    // Reads a help file (a regular file of at most 1 MB, UTF-8). False when it cannot be read or
    // holds no topic.
    bool load(const QString &hostPath);
    // Takes the topics from the file's text.
    void parse(const QString &text);

    bool isEmpty() const { return m_topics.isEmpty(); }
    bool contains(int context) const { return m_topics.contains(context); }
    // The topic of a context number; the contents (topic 0) for an unknown number, an empty
    // topic when the file has no contents either.
    HelpTopic topic(int context) const;
    QList<int> contexts() const { return m_topics.keys(); }

private:
    QMap<int, HelpTopic> m_topics;
};

} // namespace installer::wizard
