/*
 * Tracks the help topic shown and a stack of those shown before it. Links and direct requests go
 * through showTopic, which fills the stack, and goBack takes from its end.
 */
#include "installer/wizard/help/helpviewer.h"

namespace installer::wizard {

HelpViewer::HelpViewer(QObject *parent) : QObject(parent) {}

bool HelpViewer::open(const QString &hostPath)
{
    m_back.clear();
    m_current = HelpTopic();
    return m_file.load(hostPath);
}

void HelpViewer::showTopic(int context)
{
    const HelpTopic next = m_file.topic(context);
    // The first topic shown and a repeat of the current one add nothing to the way back.
    if (!m_current.html.isEmpty() && next.context != m_current.context)
        m_back.append(m_current.context);
    m_current = next;
    Q_EMIT topicChanged();
}

bool HelpViewer::followLink(const QUrl &link)
{
    QString number;
    if (link.scheme() == QLatin1String("topic"))
        number = link.path();
    else if (link.scheme().isEmpty() && link.path().isEmpty())
        number = link.fragment();
    // Other links leave number empty, so toInt fails and the result is false.
    bool ok = false;
    const int context = number.toInt(&ok);
    if (!ok || context < 0)
        return false;
    showTopic(context);
    return true;
}

void HelpViewer::goBack()
{
    if (m_back.isEmpty())
        return;
    // The topic being left is not stored, so there is no way forward again.
    m_current = m_file.topic(m_back.takeLast());
    Q_EMIT topicChanged();
}

QString HelpViewer::caption() const
{
    return m_current.title.isEmpty() ? QStringLiteral("Torvex Help")
                                     : QStringLiteral("Torvex Help - ") + m_current.title;
}

} // namespace installer::wizard
