/*
 * Shows which scenery is missing and lets the user download it, start another installation or
 * leave. The dialog decides nothing itself: its buttons, the close box and Escape all call the
 * controller, and the dialog closes when the controller emits closeRequested. That signal sets
 * m_closing before done() is called, which tells a permitted close from one the user asked for.
 * The texts are read once, in the constructor, so the controller must have them ready by then and
 * must outlive the dialog.
 */
#include "installer/wizard/view/reqscenfrm.h"

#include "installer/wizard/reqscencontroller.h"
#include "installer/wizard/view/pagebuilder.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace installer::wizard {

namespace {

// Plain text format shows names from the controller literally, even if they contain markup
// characters. The fixed sentences pass an empty name, as nobody looks them up.
QLabel *Centred(QWidget *parent, const QString &name, const QString &text, bool bold)
{
    QLabel *label = NamedLabel(parent, name, text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    if (bold)
        SetBold(label);
    return label;
}

QFrame *Etched(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

reqScenFrm::reqScenFrm(ReqScenController &controller, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      m_controller(controller)
{
    setObjectName(QStringLiteral("reqScenFrm"));
    setWindowTitle(controller.caption());

    auto *download = new QPushButton(QStringLiteral("&Download"), this);
    download->setObjectName(QStringLiteral("downloadCmd"));
    auto *newCmd = new QPushButton(QStringLiteral("&New Installation"), this);
    newCmd->setObjectName(QStringLiteral("newCmd"));
    auto *exitCmd = new QPushButton(QStringLiteral("E&xit Torvex"), this);
    exitCmd->setObjectName(QStringLiteral("exitCmd"));
    for (QPushButton *button : {download, newCmd, exitCmd})
        button->setAutoDefault(false);
    // Looks the button up by objectName, so the names must be set before. A name that matches none
    // of the three leaves the dialog without a default button.
    if (QPushButton *defaultButton = findChild<QPushButton *>(controller.defaultButton()))
        defaultButton->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Centred(this, QStringLiteral("scenLbl"), controller.scenLbl(), true));
    layout->addWidget(Centred(this, QString(), QStringLiteral("requires"), false));
    layout->addWidget(Centred(this, QStringLiteral("reqScenLbl"), controller.reqScenLbl(), true));
    layout->addWidget(
        Centred(this, QString(), QStringLiteral("to be installed on your computer in order to work properly."), false));
    layout->addSpacing(8);
    QLabel *advice = Centred(
        this, QString(),
        QStringLiteral(
            "Download and install the required scenery before you run this installation again. You can download the "
            "required scenery by clicking on the download button below."),
        false);
    layout->addWidget(advice);
    layout->addWidget(download, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    // Two sunken lines close together form a double rule above the bottom row.
    layout->addWidget(Etched(this));
    layout->addSpacing(1);
    layout->addWidget(Etched(this));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(newCmd);
    buttons->addWidget(exitCmd);
    layout->addLayout(buttons);
    // A fixed dialog as wide as its text wants, as high as that width needs.
    constexpr int width = 380;
    // The labels wrap, so the height depends on the width and can be worked out only when the
    // layout holds all its rows. A widget added after this line would have no room.
    setFixedSize(width, layout->totalHeightForWidth(width));
    setTabOrder(download, newCmd);
    setTabOrder(newCmd, exitCmd);
    // Focus alone does not make this the default button, because auto-default is off; the
    // controller's choice above stands.
    newCmd->setFocus();

    connect(download, &QPushButton::clicked, &m_controller, &ReqScenController::downloadCmdClick);
    connect(newCmd, &QPushButton::clicked, &m_controller, &ReqScenController::newCmdClick);
    connect(exitCmd, &QPushButton::clicked, &m_controller, &ReqScenController::exitCmdClick);
    // With this as the context object the connection ends with the dialog, so the lambda cannot
    // run on a deleted one.
    connect(&m_controller, &ReqScenController::closeRequested, this, [this] {
        m_closing = true;
        done(QDialog::Accepted);
    });
}

void reqScenFrm::closeEvent(QCloseEvent *event)
{
    if (!m_closing) {
        // The close box is "E&xit Torvex".
        event->ignore();
        m_controller.exitCmdClick();
        return;
    }
    QDialog::closeEvent(event);
}

// Leaves out QDialog::reject on purpose of the closing rule: the dialog stays open until the
// controller asks for the close, and nothing happens once it is closing.
void reqScenFrm::reject()
{
    // Escape, as the close box.
    if (!m_closing)
        m_controller.exitCmdClick();
}

} // namespace installer::wizard
