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
    QLineEdit *m_txtTitle = nullptr;
    QLineEdit *m_txtLayer = nullptr;
    QLineEdit *m_txtPath = nullptr;
    QPushButton *m_cmdBrowse = nullptr;
    QRadioButton *m_optLocal = nullptr;
    QRadioButton *m_optRemote = nullptr;
    QCheckBox *m_chkActive = nullptr;
    QCheckBox *m_chkTexture = nullptr;
    QCheckBox *m_chkRequired = nullptr;
    QCheckBox *m_chkExclude = nullptr;
    QLineEdit *m_txtExclude = nullptr;
    QCheckBox *m_chkFlatten = nullptr;
    QLineEdit *m_txtFlatten = nullptr;
    QPushButton *m_cmdAddFlatten = nullptr;
    QPushButton *m_cmdDeleteFlatten = nullptr;
    QListWidget *m_lstFlatten = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QListWidget *m_DRV = nullptr;
};

} // namespace library::view
