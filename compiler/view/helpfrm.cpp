/*
 * Shows a read-only text in a window of fixed size. The text is read from the program's resources
 * once, in the constructor, so a window kept and shown again reuses it.
 */
#include "compiler/view/helpfrm.h"

#include "platform/gui/centre.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace compiler::view {

helpFrm::helpFrm(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_text(new QPlainTextEdit(this)), m_close(new QPushButton(QStringLiteral("&Close"), this))
{
    setObjectName(QStringLiteral("helpFrm"));
    setWindowTitle(QStringLiteral("Help"));
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    m_text->setFont(font);
    m_text->setPlainText(helpText());
    m_close->setObjectName(QStringLiteral("closeCmd"));
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_close, 0, Qt::AlignRight);
    setFixedSize(480, 420);
}

QString helpFrm::helpText()
{
    QFile file(QStringLiteral(":/compiler/help.txt"));
    // A resource that cannot be opened gives an empty text, so the window still opens, only blank.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void helpFrm::showEvent(QShowEvent *event)
{
    // This runs on every show event, so a window that was moved and closed comes back to the
    // centre.
    platform::centreOnScreen(*this);
    QDialog::showEvent(event);
}

} // namespace compiler::view
