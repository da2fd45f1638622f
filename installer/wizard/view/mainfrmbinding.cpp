/*
 * Keeps the wizard's window and its page model in step in both directions. Model signals lead to
 * showControl, showRows and showCurrentRow, which write values into the widget of the same name,
 * while clicks and edits call the WizardController and a new list selection sets the model's
 * current row. The constructor only connects, so showAll is needed to bring in the state that
 * already exists. Signal blockers keep the binding's own list updates from coming back as the
 * person's choices.
 */
#include "installer/wizard/view/mainfrmbinding.h"

#include "installer/wizard/pagemodel.h"
#include "installer/wizard/view/clicklabel.h"
#include "installer/wizard/view/mainfrm.h"
#include "installer/wizard/view/pictures.h"
#include "installer/wizard/wizardcontroller.h"
#include "platform/drivemap.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <limits>

namespace installer::wizard {

namespace {

// QProgressBar holds int; the model's ranges may not fit.
void showProgress(QProgressBar &bar, const Control &control)
{
    // Both ends are divided by the same scale, so the proportion survives. A maximum of 5000000000
    // gives 5000000000 / 2147483647 + 1 = 3, hence a range up to 1666666666, and a value of
    // 2500000000 is shown as 833333333. Ordinary maxima get scale 1. A negative maximum becomes 0,
    // and the range 0 to 0 makes QProgressBar show its busy state.
    const qint64 maximum = qMax<qint64>(control.maximum, 0);
    const qint64 scale = maximum / std::numeric_limits<int>::max() + 1;
    bar.setRange(0, int(maximum / scale));
    bar.setValue(int(qBound<double>(0, control.value, double(maximum)) / double(scale)));
}

void showText(QPlainTextEdit &box, const QString &text)
{
    // Leaving an equal text alone keeps the scroll position and the selection, which setPlainText
    // would reset.
    const QString shown = box.toPlainText();
    if (shown == text)
        return;
    // A text loaded piece by piece grows at its end: add only the new piece.
    if (!shown.isEmpty() && text.startsWith(shown)) {
        // A separate cursor does the insertion, so the person's selection is not replaced. With
        // "ab" shown and "abcd" wanted, only "cd" is added.
        QTextCursor cursor(box.document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text.mid(shown.size()));
        return;
    }
    box.setPlainText(text);
}

} // namespace

MainFrmBinding::MainFrmBinding(mainFrm &window, WizardController &controller, QObject *parent)
    : QObject(parent), m_window(window), m_controller(controller), m_model(controller.model())
{
    connect(&m_model, &PageModel::controlChanged, this, &MainFrmBinding::showControl);
    connect(&m_model, &PageModel::rowsChanged, this, &MainFrmBinding::showRows);
    connect(&m_model, &PageModel::currentRowChanged, this, &MainFrmBinding::showCurrentRow);
    connect(&m_model, &PageModel::pageChanged, this, [this](Page page) { m_window.showPage(PageName(page)); });
    connect(&m_model, &PageModel::windowCaptionChanged, &m_window, &QWidget::setWindowTitle);
    // The model holds a Windows path, while the window wants a host path. An empty path skips the
    // conversion, because the empty string is what asks for the default picture.
    connect(&m_model, &PageModel::sidePictureChanged, this, [this](const QString &windowsPath) {
        m_window.setSidePicture(windowsPath.isEmpty() ? QString() : platform::toHost(windowsPath));
    });
    connect(&m_model, &PageModel::defaultButtonChanged, &m_window, &mainFrm::setDefaultButton);
    connect(&m_model, &PageModel::focusRequested, this, [this](const QString &name) {
        if (QWidget *widget = m_window.control(name))
            widget->setFocus(Qt::OtherFocusReason);
    });
    connect(&m_model, &PageModel::windowEnabledChanged, &m_window, &QWidget::setEnabled);
    connectActions();
}

void MainFrmBinding::showAll()
{
    for (const QString &name : m_model.controlNames())
        showControl(name);
    // showRows also selects the list's current row, so that needs no step of its own here.
    for (const QString &list : m_model.listNames())
        showRows(list);
    m_window.showPage(PageName(m_model.page()));
    m_window.setWindowTitle(m_model.windowCaption());
    const QString picture = m_model.sidePicture();
    m_window.setSidePicture(picture.isEmpty() ? QString() : platform::toHost(picture));
    m_window.setDefaultButton(m_model.defaultButton());
    m_window.setEnabled(m_model.windowEnabled());
}

void MainFrmBinding::showControl(const QString &name)
{
    QWidget *widget = m_window.control(name);
    // The model may name a control that the window does not have; it is skipped.
    if (!widget)
        return;
    const Control &control = m_model.control(name);
    // Only the default button: Back disabled on the first page must not pull the focus back later.
    const bool focused = m_window.focusWidget() == widget && widget->isEnabled();
    if (!control.enabled && focused && name == m_model.defaultButton()) {
        // Qt moves the focus away as soon as the widget is disabled, so the widget that received
        // it can only be read after this call.
        widget->setEnabled(false);
        m_focusLost = widget;
        m_focusMovedTo = m_window.focusWidget();
        m_focusLostPage = m_window.currentPage();
    } else if (control.enabled && !widget->isEnabled() && widget == m_focusLost) {
        // The widget is enabled first, since a disabled one cannot take the focus. If Next lost
        // the focus to Cancel and Cancel still has it on the same page, Next gets it back; if the
        // person has moved elsewhere, the focus stays there. The note is dropped either way, so a
        // later change cannot pull the focus back.
        widget->setEnabled(true);
        if (m_window.focusWidget() == m_focusMovedTo && m_window.currentPage() == m_focusLostPage)
            widget->setFocus(Qt::OtherFocusReason);
        m_focusLost = nullptr;
    }
    widget->setEnabled(control.enabled);
    // A control on a hidden page is only marked: it shows when its page does.
    widget->setVisible(control.visible);
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        button->setText(control.text);
        if (button->isCheckable()) {
            const QSignalBlocker blocker(button);
            button->setChecked(control.checked);
        }
    } else if (auto *box = qobject_cast<QLineEdit *>(widget)) {
        // What the person types can come back as a model change; setting the same text again would
        // move the cursor to the end.
        if (box->text() != control.text)
            box->setText(control.text);
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(widget)) {
        showText(*text, control.text);
    } else if (auto *bar = qobject_cast<QProgressBar *>(widget)) {
        showProgress(*bar, control);
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        // This label shows a picture chosen by the control's value, not its text.
        if (name == QLatin1String("F3Img")) {
            label->setPixmap(StatusImage(int(control.value)));
        } else if (label->pixmap().isNull()) {
            label->setText(control.text);
            QFont font = label->font();
            if (font.bold() != control.bold && name.startsWith(QLatin1Char('P'))) {
                font.setBold(control.bold);
                label->setFont(font);
            }
        }
    }
}

void MainFrmBinding::showRows(const QString &list)
{
    auto *tree = m_window.control<QTreeWidget>(list);
    if (!tree)
        return;
    // Without the blocker, clearing the tree could emit currentItemChanged with no item, and the
    // handler from connectActions would set the model's row to -1 before it is read below.
    const QSignalBlocker blocker(tree);
    tree->clear();
    for (const QStringList &row : m_model.rows(list))
        tree->addTopLevelItem(new QTreeWidgetItem(row));
    showCurrentRow(list, m_model.currentRow(list));
}

void MainFrmBinding::showCurrentRow(const QString &list, int index)
{
    auto *tree = m_window.control<QTreeWidget>(list);
    if (!tree)
        return;
    const QSignalBlocker blocker(tree);
    // A negative index, or one past the last row, gives a null item, and the list is then left
    // with nothing selected.
    QTreeWidgetItem *item = index >= 0 ? tree->topLevelItem(index) : nullptr;
    tree->setCurrentItem(item);
    if (!item)
        tree->clearSelection();
}

void MainFrmBinding::connectActions()
{
    const auto button = [this](const char *name) {
        return m_window.control<QAbstractButton>(QString::fromLatin1(name));
    };
    // Joins a named button to a controller call; a name with no button is passed over. Qt flips a
    // checkable button before it emits clicked, and a model that did not change may send no
    // signal, so the handler calls showControl itself. The action is copied into the connection
    // because this helper is gone once connectActions returns.
    const auto onClick = [this, &button](const char *name, auto action) {
        QAbstractButton *widget = button(name);
        if (!widget)
            return;
        const QString control = QString::fromLatin1(name);
        connect(widget, &QAbstractButton::clicked, this, [this, action, control](bool checked) {
            action(checked);
            showControl(control);
        });
    };
    WizardController &c = m_controller;
    onClick("nextCmd", [&c](bool) { c.NextFrame(); });
    onClick("backCmd", [&c](bool) { c.PreviousFrame(); });
    onClick("cancelCmd", [&c](bool) { c.CloseRequest(); });
    onClick("helpCmd", [&c](bool) { c.helpCmdClick(); });
    onClick("findSIFCmd", [&c](bool) { c.findSIFCmdClick(); });
    onClick("findCmd", [&c](bool) { c.findCmdClick(); });
    onClick("downloadCmd", [&c](bool) { c.downloadCmdClick(); });
    onClick("optFS2000", [&c](bool) { c.optFS2000Click(); });
    onClick("optFS2002", [&c](bool) { c.optFS2002Click(); });
    onClick("findFSCmd", [&c](bool) { c.findFSCmdClick(); });
    onClick("advOpt", [&c](bool ticked) { c.advOptClick(ticked); });
    onClick("findScenCmd", [&c](bool) { c.findScenCmdClick(); });
    onClick("editScenOpt", [&c](bool ticked) { c.editScenOptClick(ticked); });
    onClick("readmeCmd", [&c](bool) { c.readmeCmdClick(); });
    onClick("startFSCmd", [&c](bool) { c.startFSCmdClick(); });
    onClick("newInstallChk", [&c](bool ticked) { c.newInstallChkClick(ticked); });

    // Option buttons are exclusive by the model, which may also select neither.
    for (const char *name : {"optFS2000", "optFS2002"}) {
        // With auto-exclusion on, Qt ignores setChecked(false) for the selected button, and
        // showControl could not clear both.
        if (QAbstractButton *option = button(name))
            option->setAutoExclusive(false);
    }
    // The link is a label, not a QAbstractButton, so onClick would not find it.
    if (auto *link = m_window.control<ClickLabel>(QStringLiteral("lblSifInfo")))
        connect(link, &ClickLabel::clicked, &c, &WizardController::lblSifInfoClick);

    // textEdited reports only the person's edits, so a setText from showControl does not return to
    // the controller as a new entry.
    const auto onEdit = [this](const char *name, void (WizardController::*edit)(const QString &)) {
        if (auto *box = m_window.control<QLineEdit>(QString::fromLatin1(name)))
            connect(box, &QLineEdit::textEdited, &m_controller, edit);
    };
    onEdit("sifTxt", &WizardController::setSifText);
    onEdit("FSPathTxt", &WizardController::setFsPathText);
    onEdit("scenFolderTxt", &WizardController::setScenFolderText);

    // The list names are read once, so a list added to the model later would not report its
    // selection. A selection that goes away is passed on as row -1.
    for (const QString &list : m_model.listNames()) {
        if (auto *tree = m_window.control<QTreeWidget>(list)) {
            connect(tree, &QTreeWidget::currentItemChanged, this, [this, tree, list](QTreeWidgetItem *item) {
                m_model.setCurrentRow(list, item ? tree->indexOfTopLevelItem(item) : -1);
            });
        }
    }
    // The close box asks as Cancel does.
    connect(&m_window, &mainFrm::closeRequested, &c, [&c] { c.CloseRequest(); });
}

} // namespace installer::wizard
