#pragma once

#include <QDialog>

namespace installer::wizard {

class ReqScenController;

// "Could not find required scenery", bound to its controller.
class reqScenFrm : public QDialog {
    Q_OBJECT
public:
    explicit reqScenFrm(ReqScenController &controller, QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    ReqScenController &m_controller;
    bool m_closing = false;
};

} // namespace installer::wizard
