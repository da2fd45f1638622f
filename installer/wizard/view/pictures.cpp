/*
 * Supplies the wizard's small pictures, one loaded from the program's resources and the others
 * painted at fixed pixel sizes. The painted ones start as a transparent square, so the background
 * shows around the shape, and both ticks come from one scalable path. QPixmap needs a running
 * QGuiApplication, so nothing here may be called before it exists.
 */
#include "installer/wizard/view/pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace installer::wizard {

namespace {

QPixmap blank(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The points are fractions of size, while the pen width is in pixels. For size 16 the tick runs
// from (2.88, 8.32) down to (6.72, 12.16) and up to (13.44, 3.84).
void drawTick(QPainter &p, qreal size, qreal width)
{
    QPainterPath tick;
    tick.moveTo(size * 0.18, size * 0.52);
    tick.lineTo(size * 0.42, size * 0.76);
    tick.lineTo(size * 0.84, size * 0.24);
    p.setPen(QPen(QColor(0x1f, 0x8a, 0x2e), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

} // namespace

QPixmap DefaultSidePicture()
{
    return QPixmap(QStringLiteral(":/wizard/hiddenpic.png"));
}

QPixmap StatusImage(int number)
{
    constexpr int size = 32;
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the outline: half of the 1.5 pixel pen lies outside the disc and
    // would be cut off at the edge.
    const QRectF disc(1.5, 1.5, size - 3, size - 3);
    // Any number other than 2 gives the red cross.
    if (number == 2) {
        p.setPen(QPen(QColor(0x1f, 0x8a, 0x2e), 1.5));
        p.setBrush(QColor(0xe4, 0xf6, 0xe4));
        p.drawEllipse(disc);
        drawTick(p, size, 3.5);
    } else {
        p.setPen(QPen(QColor(0xb0, 0x24, 0x24), 1.5));
        p.setBrush(QColor(0xfd, 0xe4, 0xe0));
        p.drawEllipse(disc);
        p.setPen(QPen(QColor(0xb0, 0x24, 0x24), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 11), QPointF(21, 21));
        p.drawLine(QPointF(21, 11), QPointF(11, 21));
    }
    return pixmap;
}

QPixmap PhaseDoneMark()
{
    QPixmap pixmap = blank(16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawTick(p, 16, 2.5);
    return pixmap;
}

} // namespace installer::wizard
