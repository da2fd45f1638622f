/*
 * Shows help topics in a window that leaves navigation to its HelpViewer. Links, Contents and Back
 * go to the viewer, and its topicChanged signal runs refresh, which rewrites the title, the text
 * and the button states. showHelp reads a file only when it has to, then picks the topic and
 * brings the window forward.
 */
#include "installer/wizard/view/helpfrm.h"

#include "platform/gui/centre.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace installer::wizard {

helpFrm::helpFrm(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_text(new QTextBrowser(this)), m_contents(new QPushButton(QStringLiteral("&Contents"), this)),
      m_back(new QPushButton(QStringLiteral("< &Back"), this)), m_close(new QPushButton(QStringLiteral("&Close"), this))
{
    setObjectName(QStringLiteral("helpFrm"));
    m_text->setObjectName(QStringLiteral("helpTxt"));
    // Otherwise the browser would load a clicked link itself and replace the topic's HTML behind
    // the viewer's back.
    m_text->setOpenLinks(false);
    // A default style sheet affects only HTML set after it, so this comes before the first
    // refresh.
    m_text->document()->setDefaultStyleSheet(
        QStringLiteral("h1 { font-size: large; color: #1f3b70; } h2 { font-size: medium; color: #1f3b70; }"));
    m_contents->setObjectName(QStringLiteral("contentsCmd"));
    m_back->setObjectName(QStringLiteral("backCmd"));
    m_close->setObjectName(QStringLiteral("closeCmd"));
    m_close->setDefault(true);

    connect(m_text, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) { m_viewer.followLink(link); });
    connect(m_contents, &QPushButton::clicked, &m_viewer, &HelpViewer::showContents);
    connect(m_back, &QPushButton::clicked, &m_viewer, &HelpViewer::goBack);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(&m_viewer, &HelpViewer::topicChanged, this, &helpFrm::refresh);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_contents);
    buttons->addWidget(m_back);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    resize(540, 480);
    refresh();
}

bool helpFrm::showHelp(const QString &hostPath, int contextNumber)
{
    if (hostPath != m_loaded || m_viewer.file().isEmpty()) {
        // Forgetting the old path first means that after a failed open the next call reads its
        // file again, even if it is the one shown before.
        m_loaded.clear();
        if (!m_viewer.open(hostPath))
            return false;
        m_loaded = hostPath;
    }
    m_viewer.showTopic(contextNumber);
    // Only a hidden window is centred; an open one stays where the person moved it.
    if (!isVisible()) {
        show();
        platform::centreOnScreen(*this);
    }
    raise();
    activateWindow();
    return true;
}

void helpFrm::refresh()
{
    setWindowTitle(m_viewer.caption());
    m_text->setHtml(m_viewer.html());
    m_back->setEnabled(m_viewer.canGoBack());
    m_contents->setEnabled(m_viewer.file().contains(0) && m_viewer.current() != 0);
}

} // namespace installer::wizard
