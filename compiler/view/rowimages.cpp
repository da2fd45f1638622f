/*
 * Paints the two list icons in code on a transparent square. Each call paints a new icon, so a
 * caller with many rows should keep the result, and the application object must exist first
 * because QPixmap needs it.
 */
#include "compiler/view/rowimages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace compiler::view {

namespace {

constexpr int kSize = 16;

QPixmap blank()
{
    QPixmap pixmap(kSize, kSize);
    // A new pixmap has undefined content; without this, stray pixels could surround the drawing.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QIcon NotLocatedImage()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xb0, 0x20, 0x20), 1.5));
    p.setBrush(QColor(0xff, 0xe0, 0xe0));
    // From 1.5 to 14.5, centred on 8, which leaves room for the pen's width.
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(11);
    p.setFont(font);
    p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QStringLiteral("?"));
    return QIcon(pixmap);
}

QIcon LocatedImage()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tick;
    tick.moveTo(3, 8.5);
    tick.lineTo(6.5, 12);
    tick.lineTo(13, 4);
    p.setPen(QPen(QColor(0x20, 0x90, 0x30), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    return QIcon(pixmap);
}

} // namespace compiler::view
