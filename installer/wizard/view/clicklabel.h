#pragma once

#include <QLabel>

namespace installer::wizard {

// A label that acts as a link: green text, a hand cursor, and a click.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    ClickLabel(const QString &text, QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace installer::wizard
