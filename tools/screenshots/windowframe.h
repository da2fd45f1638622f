#pragma once

#include <QPixmap>
#include <QString>

class QWidget;

// A window's picture with a plain title bar and border drawn around it, as a desktop shows it
// (a bare X server draws none).
QPixmap FramedShot(QWidget &window);
