#pragma once

#include <QHash>
#include <QPixmap>
#include <QWidget>

namespace library::view {
class Ombrix;
} // namespace library::view

class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace installer::wizard {

// The wizard's window "Torvex v2.0": the side picture, the eleven page frames on one spot, two
// etched lines and the button row. It holds no rules: a binding to the wizard's page model puts
// texts, states and the page in, and hands the person's actions on.
class mainFrm : public QWidget {
    Q_OBJECT
public:
    explicit mainFrm(QWidget *parent = nullptr);

    // A page frame by name ("F1" ... "F10", "F31"); "" hides them all.
    void showPage(const QString &name);
    QString currentPage() const;
    QFrame *page(const QString &name) const { return m_pages.value(name); }

    // The window's own control of that name; the component on F9 keeps its controls (one of
    // them is also called lblInfo1) to itself.
    QWidget *control(const QString &name) const { return m_controls.value(name); }
    template <typename T>
    T *control(const QString &name) const
    {
        return qobject_cast<T *>(control(name));
    }

    // The side picture: a picture file (host path), or the default picture for "" or a file
    // that is not a picture.
    void setSidePicture(const QString &hostPath);
    bool showsDefaultPicture() const { return m_defaultShown; }

    // The button Enter presses.
    void setDefaultButton(const QString &name);
    QString defaultButton() const;

    library::view::Ombrix &component() const { return *m_ombrix; }
    // Lets the owner close the window for good once it has decided to.
    void allowClose() { m_closeAllowed = true; }

Q_SIGNALS:
    // The close box (and Escape through cancelCmd) asks; the owner decides whether it closes.
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildButtons();

    QLabel *m_installPic;
    QLabel *m_hiddenPic;
    QStackedWidget *m_stack;
    QWidget *m_none;
    QHash<QString, QFrame *> m_pages;
    QHash<QString, QWidget *> m_controls;
    library::view::Ombrix *m_ombrix = nullptr;
    QPushButton *m_default = nullptr;
    bool m_defaultShown = true;
    bool m_centred = false;
    bool m_closeAllowed = false;
};

} // namespace installer::wizard
