#pragma once

#include <QLabel>

namespace library::view {

// A label whose caption holds a run of blanks that a box fills ("Cache size:          Mb"): the
// text before the run is drawn at the left and the text after it right of the box, so the box
// can be as wide as what it shows needs while the caption stays as it is.
class GapLabel : public QLabel {
public:
    GapLabel(const QString &caption, QWidget *parent);
    // Puts the box (a child of this label) into the gap and sizes the label around it.
    void placeInGap(QWidget *box, int boxWidth);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_before; // the caption before its run of blanks, and after it
    QString m_after;
    int m_afterX = 0;
};

} // namespace library::view
