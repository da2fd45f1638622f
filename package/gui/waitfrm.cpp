/*
 * Builds a fixed-size, non-modal progress window and maps 64-bit amounts onto a bar that holds
 * int. begin() chooses the scale and shows the window, setValue() divides by that scale, and end()
 * hides the window and empties the bar, so begin() must come before the values that belong to it.
 */
#include "package/gui/waitfrm.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <limits>

namespace package {

namespace {

QFont sansSerif(const QFont &base, qreal pointSize)
{
    QFont font = base;
    font.setFamilies(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Sans Serif")});
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace

WaitFrm::WaitFrm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      m_waitLbl(new QLabel(QStringLiteral("Please wait..."), this)), m_progBar(new QProgressBar(this)),
      m_doneLbl(new QLabel(this))
{
    setObjectName(QStringLiteral("waitFrm"));
    setWindowTitle(QStringLiteral("Extracting SIF file"));
    setModal(false);

    m_waitLbl->setObjectName(QStringLiteral("waitLbl"));
    m_waitLbl->setAlignment(Qt::AlignCenter);
    m_waitLbl->setFont(sansSerif(font(), 13.5));

    m_progBar->setObjectName(QStringLiteral("progBar"));
    m_progBar->setTextVisible(false);
    m_progBar->setRange(0, 100);
    m_progBar->setValue(0);
    m_progBar->setMinimumWidth(300);

    m_doneLbl->setObjectName(QStringLiteral("doneLbl"));
    m_doneLbl->setAlignment(Qt::AlignCenter);
    m_doneLbl->setFont(sansSerif(font(), 9.75));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_waitLbl);
    layout->addWidget(m_progBar);
    layout->addWidget(m_doneLbl);
    // Ties the window to its layout's size hint, so it resizes itself when the bar is hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void WaitFrm::setBarVisible(bool visible)
{
    m_progBar->setVisible(visible);
}

void WaitFrm::begin(qint64 maximum)
{
    // A maximum of 0 or less gives the range 0 to 0, which QProgressBar shows as a busy indicator.
    const qint64 top = qMax<qint64>(maximum, 0);
    // Rounds up so the top fits an int: 5000000000 gives 2 + 1 = 3 and a bar up to 1666666666,
    // while small packages keep scale 1.
    m_scale = top / std::numeric_limits<int>::max() + 1;
    m_progBar->setRange(0, int(top / m_scale));
    m_progBar->setValue(0);
    show(); // QDialog centres it; show() does not wait, the extraction goes on
}

void WaitFrm::setValue(qint64 value)
{
    // Clamped before dividing, so the cast cannot overflow.
    m_progBar->setValue(int(qBound<qint64>(0, value, qint64(m_progBar->maximum()) * m_scale) / m_scale));
}

void WaitFrm::end()
{
    hide();
    m_progBar->setValue(0);
}

} // namespace package
