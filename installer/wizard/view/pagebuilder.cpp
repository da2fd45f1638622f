/*
 * Makes and styles the labels, lists and frames from which the page builders and reqScenFrm are
 * put together. A widget is created with the given parent, which then owns and deletes it, so
 * callers keep plain pointers. Placing it in a layout is left to the caller.
 */
#include "installer/wizard/view/pagebuilder.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

namespace installer::wizard {

QLabel *NamedLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLabel *TextLabel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QTreeWidget *ReportList(QWidget *parent, const QString &name, const QStringList &columns)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    // The view may then take the height of one row for the others, so rows must stay equally high.
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->header()->setStretchLastSection(true);
    list->header()->setSectionsMovable(false);
    list->setColumnWidth(0, 130);
    return list;
}

QFrame *PageFrame(QWidget *parent, const QString &name)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

// Changes a copy of the widget's current font and sets it back, so family, size and an underline
// set earlier are kept.
void SetBold(QWidget *widget, bool bold)
{
    QFont font = widget->font();
    font.setBold(bold);
    widget->setFont(font);
}

void SetUnderlined(QWidget *widget)
{
    QFont font = widget->font();
    font.setUnderline(true);
    widget->setFont(font);
}

} // namespace installer::wizard
