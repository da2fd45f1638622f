/*
 * Grabs a window's content and paints a border, title bar and close box around it, because grab()
 * renders only the widget and not the frame a window manager adds.
 */
#include "windowframe.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

QPixmap FramedShot(QWidget &window)
{
    QApplication::processEvents();
    const QPixmap inner = window.grab();
    const qreal ratio = inner.devicePixelRatio();
    const QSize size = inner.deviceIndependentSize().toSize();
    constexpr int border = 1;
    constexpr int bar = 28;
    // Worked out in logical pixels, then scaled: a 720 by 480 window gives 722 by 509, or 1444 by
    // 1018 at ratio 2. Setting the ratio on the pixmap lets the painting below stay in logical
    // pixels.
    QPixmap framed(QSize(size.width() + 2 * border, size.height() + bar + border) * ratio);
    framed.setDevicePixelRatio(ratio);
    framed.fill(QColor(0x5a, 0x62, 0x70));
    QPainter p(&framed);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient title(0, 0, 0, bar);
    title.setColorAt(0, QColor(0x3b, 0x5b, 0x93));
    title.setColorAt(1, QColor(0x2a, 0x45, 0x76));
    p.fillRect(QRect(border, border, size.width(), bar - border), title);
    QFont font = QApplication::font();
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    const QPixmap icon = window.windowIcon().pixmap(16, 16);
    int left = border + 8;
    if (!icon.isNull()) {
        p.drawPixmap(left, (bar - 16) / 2, icon);
        // 16 for the icon and 6 of gap; without an icon the caption starts further left.
        left += 22;
    }
    // "[*]" marks where a desktop shows the unsaved-changes mark.
    QString caption = window.windowTitle();
    caption.replace(QStringLiteral("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
    // Ends 18 pixels before the close box, so a long caption is clipped there.
    p.drawText(QRect(left, 0, size.width() - left - 40, bar), Qt::AlignVCenter | Qt::AlignLeft, caption);
    // The close box.
    const QRectF close(size.width() - 22, (bar - 16) / 2.0, 16, 16);
    p.setPen(QPen(QColor(0xe8, 0xec, 0xf4), 1.6));
    p.drawLine(close.topLeft() + QPointF(4, 4), close.bottomRight() - QPointF(4, 4));
    p.drawLine(close.topRight() + QPointF(-4, 4), close.bottomLeft() + QPointF(4, -4));
    p.drawPixmap(border, bar, inner);
    return framed;
}
