/*
 * Turns a text label into a link that emits clicked when the left button is released inside its
 * bounds; a release outside them does nothing.
 */
#include "installer/wizard/view/clicklabel.h"

#include <QMouseEvent>

namespace installer::wizard {

ClickLabel::ClickLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    QPalette green = palette();
    green.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x00));
    setPalette(green);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace installer::wizard
