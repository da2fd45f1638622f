/*
 * Turns prompt requests that speak in Windows terms into modal Qt dialogs, and the replies back
 * again. Paths become host paths through toHost before a dialog opens and return through
 * toWindows, and filters are rewritten to Qt's syntax. A cancelled text, file or folder dialog
 * gives an empty string, while a message box gives one of the answers it offered. The parent is
 * looked up through owner() for each dialog as it opens, so a prompt raised from inside another
 * modal dialog belongs to that one.
 */
#include "platform/gui/qtprompts.h"

#include "platform/drivemap.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace platform {

namespace {

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// With no default case, the compiler can warn when an Answer is added without a button here.
QMessageBox::StandardButton qtButton(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Abort:
        return QMessageBox::Abort;
    case Answer::Retry:
        return QMessageBox::Retry;
    case Answer::Ignore:
        return QMessageBox::Ignore;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::None:
        break;
    }
    return QMessageBox::NoButton;
}

// Where a file dialog opens: the initial name (a Windows path or a bare name) in the initial
// folder, as host paths.
QString startPath(const FileRequest &request)
{
    QString folder = request.initialFolder.isEmpty() ? QString() : toHost(request.initialFolder);
    QString name = request.initialName;
    if (name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':'))) {
        // A whole Windows path: its own folder wins.
        const QString host = toHost(name);
        // Separators are unified first so that the last section is the bare name: C:\maps/a.sif
        // gives a.sif.
        name = QString(name).replace(QLatin1Char('/'), QLatin1Char('\\')).section(QLatin1Char('\\'), -1);
        // When toHost gives nothing, the request's initial folder stays in force.
        if (!host.isEmpty())
            folder = QFileInfo(host).absolutePath();
    }
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return name.isEmpty() ? folder : folder + QLatin1Char('/') + name;
}

QString windowsResult(const QString &hostPath)
{
    // The file dialogs return an empty path on cancel, which is passed on without being mapped.
    return hostPath.isEmpty() ? QString() : toWindows(hostPath);
}

} // namespace

QString qtFilterFromWindows(const QString &windowsFilter)
{
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts come in pairs of description and patterns; an odd last part is dropped, so "All|*.*|x"
    // gives "All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        // Qt reads the patterns from a trailing "(...)": the description's own one is replaced.
        if (description.endsWith(QLatin1Char(')')) && description.contains(QLatin1Char('(')))
            description = description.left(description.lastIndexOf(QLatin1Char('('))).trimmed();
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns) {
            p = p.trimmed();
            // Windows takes *.* as every file, but as a plain wildcard it would miss names without
            // a dot.
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        filters.append(description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

QWidget *QtPrompts::owner() const
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal ? modal : m_parent;
}

Answer QtPrompts::message(const MessageRequest &request)
{
    QMessageBox box(qtIcon(request.icon), request.caption, request.text, QMessageBox::NoButton, owner());
    const QList<Answer> answers = answersOf(request.buttons);
    for (const Answer a : answers)
        box.addButton(qtButton(a));
    box.setDefaultButton(qtButton(defaultAnswer(request.buttons, request.defaultButton)));
    // Esc and closing the window count as Cancel where it is offered, or as the only button there
    // is; for other sets the choice is left to QMessageBox.
    if (answers.contains(Answer::Cancel))
        box.setEscapeButton(qtButton(Answer::Cancel));
    else if (answers.size() == 1)
        box.setEscapeButton(qtButton(answers.first()));
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    // The click is mapped back through the same qtButton table that built the box, so each answer
    // needs a button of its own there.
    for (const Answer a : answers) {
        if (clicked && clicked == box.button(qtButton(a)))
            return a;
    }
    // Closed without a button (only possible with an escape button): as Windows, the escape.
    return answers.contains(Answer::Cancel) ? Answer::Cancel : answers.last();
}

QString QtPrompts::input(const InputRequest &request)
{
    bool ok = false;
    const QString text = QInputDialog::getText(owner(), request.title, request.prompt, QLineEdit::Normal,
                                               request.defaultText, &ok);
    // Cancel gives a null string, which compares equal to an empty text the user confirmed.
    return ok ? text : QString();
}

QString QtPrompts::openFile(const FileRequest &request)
{
    return windowsResult(
        QFileDialog::getOpenFileName(owner(), request.title, startPath(request), qtFilterFromWindows(request.filter)));
}

QString QtPrompts::saveFile(const FileRequest &request)
{
    // Qt's save dialog asks by itself before accepting an existing file, so no overwrite question
    // is put here.
    return windowsResult(
        QFileDialog::getSaveFileName(owner(), request.title, startPath(request), qtFilterFromWindows(request.filter)));
}

QString QtPrompts::chooseFolder(const FolderRequest &request)
{
    QString start = request.initialFolder.isEmpty() ? QString() : toHost(request.initialFolder);
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = QDir::homePath();
    return windowsResult(QFileDialog::getExistingDirectory(owner(), request.title, start));
}

} // namespace platform
