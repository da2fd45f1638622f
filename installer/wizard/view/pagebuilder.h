#pragma once

#include <QString>

class QFrame;
class QGridLayout;
class QLabel;
class QTreeWidget;
class QWidget;

namespace installer::wizard {

// Small helpers the page builders share: every control gets its name as objectName.
QLabel *NamedLabel(QWidget *parent, const QString &name, const QString &text);
// A label of plain text that wraps.
QLabel *TextLabel(QWidget *parent, const QString &text);
// A report-style list with these column headers.
QTreeWidget *ReportList(QWidget *parent, const QString &name, const QStringList &columns);
// An empty page frame.
QFrame *PageFrame(QWidget *parent, const QString &name);
// Sets a label's font to bold or underlined.
void SetBold(QWidget *widget, bool bold = true);
void SetUnderlined(QWidget *widget);

// The page frames, each with every control under its name.
QFrame *BuildF1(QWidget *parent);
QFrame *BuildF2(QWidget *parent);
QFrame *BuildTextPage(QWidget *parent, const QString &name, const QString &textName);
QFrame *BuildF4(QWidget *parent);
QFrame *BuildF5(QWidget *parent);
QFrame *BuildF6(QWidget *parent);
QFrame *BuildF7(QWidget *parent);
QFrame *BuildF8(QWidget *parent);
QFrame *BuildF10(QWidget *parent);

} // namespace installer::wizard
