#pragma once

#include <QIcon>
#include <QWidget>

#include <memory>

namespace compiler {
class CompilerController;
} // namespace compiler

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace compiler::view {

class helpFrm;

// The compiler's window, bound to its controller.
class mainFrm : public QWidget {
    Q_OBJECT
public:
    explicit mainFrm(compiler::CompilerController &controller, QWidget *parent = nullptr);
    ~mainFrm() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refresh();
    void showHelp();
    int selectedRow() const;

    compiler::CompilerController &m_controller;
    QLabel *m_label1;
    QLineEdit *m_sifTxt;
    QPushButton *m_findSif;
    QLabel *m_label2;
    QTreeWidget *m_list;
    QPushButton *m_locate;
    QCheckBox *m_exe;
    QCheckBox *m_include;
    QPushButton *m_help;
    QPushButton *m_compile;
    QPushButton *m_exit;
    // Without a parent, so that disabling this window leaves the help window usable.
    std::unique_ptr<helpFrm> m_helpWindow;
    const QIcon m_notLocatedImage;
    const QIcon m_locatedImage;
    bool m_centred = false;
};

} // namespace compiler::view
