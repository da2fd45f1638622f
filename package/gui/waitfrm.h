#pragma once

#include "package/packagereader.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace package {

// The small "Extracting SIF file" window with its bar; the wizard reuses it with another caption
// and the bar hidden.
class WaitFrm : public QDialog, public ExtractProgress {
    Q_OBJECT
public:
    explicit WaitFrm(QWidget *parent = nullptr);
    void setBarVisible(bool visible);

    void begin(qint64 maximum) override;
    void setValue(qint64 value) override;
    void end() override;

    QLabel *waitLbl() const { return m_waitLbl; }
    QLabel *doneLbl() const { return m_doneLbl; }
    QProgressBar *progBar() const { return m_progBar; }

private:
    QLabel *m_waitLbl;
    QProgressBar *m_progBar;
    QLabel *m_doneLbl;
    qint64 m_scale = 1; // QProgressBar holds int; large packages are scaled down
};

} // namespace package
