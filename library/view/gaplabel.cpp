/*
 * Splits a caption at its first run of two or more blanks and paints the halves on either side of
 * a box, at positions that placeInGap() works out from the label's font.
 */
#include "library/view/gaplabel.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyle>

namespace library::view {

GapLabel::GapLabel(const QString &caption, QWidget *parent) : QLabel(caption, parent)
{
    const QRegularExpressionMatch gap = QRegularExpression(QStringLiteral(" {2,}")).match(caption);
    m_before = gap.hasMatch() ? caption.left(gap.capturedStart()) : caption;
    m_after = gap.hasMatch() ? caption.mid(gap.capturedEnd()) : QString();
}

void GapLabel::placeInGap(QWidget *box, int boxWidth)
{
    const QFontMetrics metrics(font());
    const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
    const int height = box->sizeHint().height();
    // If the text before the gap is 60 pixels wide, a blank 4 and the box 50, the box starts at 64
    // and the rest of the caption at 118.
    const int boxX = metrics.horizontalAdvance(m_before) + blank;
    box->setGeometry(boxX, 0, boxWidth, height);
    m_afterX = boxX + boxWidth + blank;
    setFixedSize(m_afterX + metrics.horizontalAdvance(m_after) + 2, height);
}

void GapLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    style()->drawItemText(&painter, rect(), flags, palette(), isEnabled(), m_before, foregroundRole());
    style()->drawItemText(&painter, rect().adjusted(m_afterX, 0, 0, 0), flags, palette(), isEnabled(), m_after,
                          foregroundRole());
}

} // namespace library::view
