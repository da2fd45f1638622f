#pragma once

#include "installer/wizard/help/helpfile.h"

#include <QObject>
#include <QUrl>

namespace installer::wizard {

// The logic of the help window: the file, the topic shown, and the way back through the topics
// the person followed.
class HelpViewer : public QObject {
    Q_OBJECT
public:
    explicit HelpViewer(QObject *parent = nullptr);

    // Loads the help file; false when it cannot be read (nothing shown then).
    bool open(const QString &hostPath);
    const HelpFile &file() const { return m_file; }

    // Shows a topic by context number (the contents for an unknown one); the topic shown before
    // goes on the way back.
    void showTopic(int context);
    // A link inside a topic: "#1003" (or "topic:1003") shows that topic; true when it was one.
    bool followLink(const QUrl &link);
    void showContents() { showTopic(0); }
    bool canGoBack() const { return !m_back.isEmpty(); }
    void goBack();

    int current() const { return m_current.context; }
    QString title() const { return m_current.title; }
    QString html() const { return m_current.html; }
    // The window's caption for the topic shown.
    QString caption() const;

Q_SIGNALS:
    void topicChanged();

private:
    HelpFile m_file;
    HelpTopic m_current;
    QList<int> m_back;
};

} // namespace installer::wizard
