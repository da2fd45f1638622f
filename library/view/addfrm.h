#pragma once

#include "library/editorcontroller.h"
#include "library/view/ombrixexport.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace library::view {

// The area editor window: every control under its own name, bound to an EditorController that
// holds the rules. Cancel, Escape and the close box all go through the controller's close check.
class OMBRIX_EXPORT addFrm : public QDialog {
    Q_OBJECT
public:
    explicit addFrm(QWidget *parent = nullptr);

    library::EditorController &controller() { return m_controller; }
    // Shows the controller's state in the controls (after the opener filled it).
    void refresh();

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void bind();
    void paintFrameBoxes();

    library::EditorController m_controller;
    QLineEdit *txtTitle = nullptr;
    QLineEdit *txtLayer = nullptr;
    QLineEdit *txtPath = nullptr;
    QPushButton *cmdBrowse = nullptr;
    QRadioButton *optLocal = nullptr;
    QRadioButton *optRemote = nullptr;
    QCheckBox *chkActive = nullptr;
    QCheckBox *chkTexture = nullptr;
    QCheckBox *chkRequired = nullptr;
    QCheckBox *chkExclude = nullptr;
    QLineEdit *txtExclude = nullptr;
    QCheckBox *chkFlatten = nullptr;
    QLineEdit *txtFlatten = nullptr;
    QPushButton *cmdAddFlatten = nullptr;
    QPushButton *cmdDeleteFlatten = nullptr;
    QListWidget *lstFlatten = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QListWidget *DRV = nullptr;
};

} // namespace library::view
