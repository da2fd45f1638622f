/*
 * Draws both round icons once, at construction, and hands out references to them, which stay valid
 * as long as the ImgLst does.
 */
#include "library/view/imglst.h"

#include "library/sceneryrows.h"

#include <QPainter>
#include <QPixmap>

namespace library::view {

namespace {
QIcon dot(const QColor &fill)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(fill.darker(160));
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(pixmap);
}
} // namespace

ImgLst::ImgLst() : m_active(dot(QColor(0x2e, 0xa0, 0x43))), m_inactive(dot(QColor(0xb0, 0xb0, 0xb0))) {}

// A number other than kActivePicture, not just 2, gives the inactive dot.
const QIcon &ImgLst::picture(int number) const
{
    return number == library::kActivePicture ? m_active : m_inactive;
}

} // namespace library::view
