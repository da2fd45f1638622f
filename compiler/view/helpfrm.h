#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace compiler::view {

// The help window: the help text and "&Close".
class helpFrm : public QDialog {
    Q_OBJECT
public:
    explicit helpFrm(QWidget *parent = nullptr);

    // The text shown, from the program's resources.
    static QString helpText();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPlainTextEdit *m_text;
    QPushButton *m_close;
};

} // namespace compiler::view
