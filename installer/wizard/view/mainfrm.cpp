/*
 * Builds the wizard window and hands out its controls by name. The constructor stacks the page
 * frames in one fixed area beside the side picture, then indexes the named widgets for control().
 * showPage, setSidePicture and setDefaultButton change what is seen, while Enter and Escape become
 * button clicks. The close box only emits closeRequested until allowClose has been called.
 */
#include "installer/wizard/view/mainfrm.h"

#include "installer/wizard/view/pagebuilder.h"
#include "installer/wizard/view/pictures.h"
#include "library/view/ombrix.h"
#include "platform/gui/centre.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace installer::wizard {

namespace {

constexpr QSize sidePictureSize(124, 264);
constexpr QSize pageSize(440, 264);

QFrame *EtchedLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The object name is the key under which the constructor files the button, so it has to be set
// before the widgets are indexed.
QPushButton *RowButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setMinimumWidth(80);
    return button;
}

} // namespace

mainFrm::mainFrm(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_installPic(new QLabel(this)), m_hiddenPic(new QLabel(this)), m_stack(new QStackedWidget(this)),
      m_none(new QWidget(m_stack))
{
    setObjectName(QStringLiteral("mainFrm"));
    setWindowTitle(QStringLiteral("Torvex v2.0"));

    m_installPic->setObjectName(QStringLiteral("installPic"));
    m_installPic->setFixedSize(sidePictureSize);
    m_installPic->setAlignment(Qt::AlignCenter);
    m_installPic->setFrameShape(QFrame::Panel);
    m_installPic->setFrameShadow(QFrame::Sunken);
    // This label stays hidden and only stores the default picture, which setSidePicture falls back
    // on; it must be filled before the first call of that method.
    m_hiddenPic->setObjectName(QStringLiteral("hiddenPic"));
    m_hiddenPic->setPixmap(DefaultSidePicture());
    m_hiddenPic->hide();

    m_stack->setObjectName(QStringLiteral("pages"));
    m_stack->setFixedSize(pageSize);
    // An empty widget in the stack stands for "no page", since a filled QStackedWidget always has
    // something current. showPage selects it for an unknown name, and currentPage reports it as an
    // empty string.
    m_stack->addWidget(m_none);
    const QList<QFrame *> pages = {BuildF1(m_stack),
                                   BuildF2(m_stack),
                                   BuildTextPage(m_stack, QStringLiteral("F3"), QStringLiteral("licenseTxt")),
                                   BuildTextPage(m_stack, QStringLiteral("F31"), QStringLiteral("readmeTxt")),
                                   BuildF4(m_stack),
                                   BuildF5(m_stack),
                                   BuildF6(m_stack),
                                   BuildF7(m_stack),
                                   BuildF8(m_stack)};
    for (QFrame *page : pages) {
        m_pages.insert(page->objectName(), page);
        m_stack->addWidget(page);
    }
    // F9 hosts a ready component instead of its own controls; the zero margins let the component
    // fill the whole frame.
    QFrame *f9 = PageFrame(m_stack, QStringLiteral("F9"));
    m_ombrix = new library::view::Ombrix(f9);
    m_ombrix->setObjectName(QStringLiteral("Ombrix"));
    auto *f9Layout = new QVBoxLayout(f9);
    f9Layout->setContentsMargins(0, 0, 0, 0);
    f9Layout->addWidget(m_ombrix);
    QFrame *f10 = BuildF10(m_stack);
    for (QFrame *page : {f9, f10}) {
        m_pages.insert(page->objectName(), page);
        m_stack->addWidget(page);
    }

    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(m_installPic, 0, Qt::AlignTop);
    top->addWidget(m_stack, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addSpacing(10);
    layout->addWidget(EtchedLine(this));
    layout->addSpacing(2);
    layout->addWidget(EtchedLine(this));
    layout->addSpacing(10);
    layout->addWidget(buildButtons());
    // The window takes the size the layout asks for, and the person cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Runs after everything is built, because a widget created or named later would not be found
    // by control(). The search is recursive, so controls inside the pages are included. When two
    // widgets share a name, the first one found keeps it.
    for (QWidget *widget : findChildren<QWidget *>()) {
        if (!widget->objectName().isEmpty() && widget != m_ombrix && !m_ombrix->isAncestorOf(widget)
            && !m_controls.contains(widget->objectName()))
            m_controls.insert(widget->objectName(), widget);
    }
    setSidePicture(QString());
    showPage(QStringLiteral("F1"));
}

QWidget *mainFrm::buildButtons()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(RowButton(row, QStringLiteral("helpCmd"), QStringLiteral("&Help")));
    layout->addStretch();
    layout->addWidget(RowButton(row, QStringLiteral("backCmd"), QStringLiteral("< &Back")));
    layout->addWidget(RowButton(row, QStringLiteral("nextCmd"), QStringLiteral("&Next >")));
    layout->addSpacing(8);
    layout->addWidget(RowButton(row, QStringLiteral("cancelCmd"), QStringLiteral("&Cancel")));
    return row;
}

void mainFrm::showPage(const QString &name)
{
    QFrame *page = m_pages.value(name);
    m_stack->setCurrentWidget(page ? static_cast<QWidget *>(page) : m_none);
}

QString mainFrm::currentPage() const
{
    return m_stack->currentWidget() == m_none ? QString() : m_stack->currentWidget()->objectName();
}

void mainFrm::setSidePicture(const QString &hostPath)
{
    QPixmap picture;
    if (!hostPath.isEmpty() && QFileInfo(hostPath).isFile()) {
        QImageReader reader(hostPath);
        // Side pictures are small; a huge or broken file keeps the default one.
        reader.setAllocationLimit(64);
        const QImage image = reader.read();
        if (!image.isNull())
            picture = QPixmap::fromImage(image);
    }
    // A missing file, an unreadable one and one above the allocation limit all end here with a
    // null picture.
    m_defaultShown = picture.isNull();
    if (m_defaultShown)
        picture = m_hiddenPic->pixmap();
    // boundedTo takes the smaller of the two widths and of the two heights, so the sizes are equal
    // only when the picture fits both ways. With an inner area of 122 by 262, a picture of 100 by
    // 200 is left alone, while one of 244 by 262 is scaled to 122 by 131.
    const QSize inner = m_installPic->contentsRect().size();
    m_installPic->setPixmap(picture.size().boundedTo(inner) == picture.size()
                                ? picture
                                : picture.scaled(inner, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The window is not a QDialog, so Qt does not move the default mark between buttons; the old
// button has to lose it here first. A name that belongs to no push button leaves the window
// without a default.
void mainFrm::setDefaultButton(const QString &name)
{
    if (m_default)
        m_default->setDefault(false);
    m_default = control<QPushButton>(name);
    if (m_default)
        m_default->setDefault(true);
}

QString mainFrm::defaultButton() const
{
    return m_default ? m_default->objectName() : QString();
}

void mainFrm::keyPressEvent(QKeyEvent *event)
{
    // Enter on the numeric keypad carries KeypadModifier, so that one is masked out. Keys combined
    // with Ctrl, Alt or Shift keep their normal handling.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    QPushButton *target = nullptr;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A button with the focus is the one Enter presses, as on Windows; else the default one.
        target = qobject_cast<QPushButton *>(focusWidget());
        if (!target)
            target = m_default;
    } else if (event->key() == Qt::Key_Escape) {
        target = control<QPushButton>(QStringLiteral("cancelCmd"));
    }
    // A hidden or disabled target is not pressed, so Escape has no effect here while Cancel is
    // disabled; the key goes on to the base class instead.
    if (target && target->isVisible() && target->isEnabled()) {
        target->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void mainFrm::closeEvent(QCloseEvent *event)
{
    if (m_closeAllowed) {
        event->accept();
        return;
    }
    event->ignore();
    Q_EMIT closeRequested();
}

void mainFrm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window is centred on its first show only; hiding and showing it again keeps the place
    // the person gave it.
    if (!m_centred) {
        m_centred = true;
        platform::centreOnScreen(*this);
    }
}

} // namespace installer::wizard
