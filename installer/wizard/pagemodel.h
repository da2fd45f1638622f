#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace installer::wizard {

// The wizard's pages; None while all are hidden.
enum class Page { None, F1, F2, F3, F31, F4, F5, F6, F7, F8, F9, F10 };

// "F1" ... "F10", "F31"; "" for None. The page frames carry these names.
QString PageName(Page page);

// What the window shows of one control. Which fields a control uses depends on its kind:
// buttons, labels, check boxes and option buttons show `text` as their caption, text boxes as
// their text; check boxes and option buttons use `checked`; the progress bars use `maximum` and
// `value`, the status image F3Img `value` (its image number in imgLst, 1 or 2); phase labels `bold`.
struct Control {
    QString text;
    bool enabled = true;
    bool visible = true;
    bool checked = false;
    bool bold = false;
    qint64 maximum = 100;
    double value = 0;

    bool operator==(const Control &other) const;
    bool operator!=(const Control &other) const { return !(*this == other); }
};

// The main window's state as plain values: every control under its objectName, the table rows
// of the lists, the visible page, the window caption and the side picture. The controller writes
// it; a thin view binds to it through the signals; tests read it without widgets.
class PageModel : public QObject {
    Q_OBJECT
public:
    explicit PageModel(QObject *parent = nullptr);

    // Every control the model knows, in page order (the view binds each by objectName).
    QStringList controlNames() const { return m_order; }
    // A control by name; an unknown name gives a default-constructed control.
    const Control &control(const QString &name) const;
    QString text(const QString &name) const { return control(name).text; }
    bool isEnabled(const QString &name) const { return control(name).enabled; }
    bool isVisible(const QString &name) const { return control(name).visible; }
    bool isChecked(const QString &name) const { return control(name).checked; }

    void setText(const QString &name, const QString &text);
    void appendText(const QString &name, const QString &piece);
    void setEnabled(const QString &name, bool enabled);
    void setVisible(const QString &name, bool visible);
    void setChecked(const QString &name, bool checked);
    void setBold(const QString &name, bool bold);
    void setMaximum(const QString &name, qint64 maximum);
    void setValue(const QString &name, double value);

    // Table rows of the lists reqLst (Filename, URL), addedLst (FileName, FilePath),
    // reqScenLst (BGL name, size, title, address) and SIFLst (the package index).
    QStringList listNames() const;
    const QList<QStringList> &rows(const QString &list) const;
    void setRows(const QString &list, const QList<QStringList> &rows);
    void appendRow(const QString &list, const QStringList &row);
    void removeRow(const QString &list, int index);
    // The selected row of a list, -1 for none. The view reports the person's selection here.
    int currentRow(const QString &list) const;
    void setCurrentRow(const QString &list, int index);

    // The visible page: showPage hides all pages, then shows the one (HideAllPages with None).
    Page page() const { return m_page; }
    void showPage(Page page);
    void hideAllPages() { showPage(Page::None); }

    QString windowCaption() const { return m_caption; }
    void setWindowCaption(const QString &caption);

    // The side picture: a Windows path of a BMP, JPEG or GIF file, "" for the default picture.
    QString sidePicture() const { return m_picture; }
    void setSidePicture(const QString &windowsPath);

    // The button Enter presses (a control name), and the control asked to take the focus.
    QString defaultButton() const { return m_defaultButton; }
    void setDefaultButton(const QString &name);
    void requestFocus(const QString &name);

    // Whether the main window is enabled (it is not while chooseFolderFrm is open).
    bool windowEnabled() const { return m_windowEnabled; }
    void setWindowEnabled(bool enabled);

Q_SIGNALS:
    void controlChanged(const QString &name);
    void rowsChanged(const QString &list);
    void currentRowChanged(const QString &list, int index);
    void pageChanged(installer::wizard::Page page);
    void windowCaptionChanged(const QString &caption);
    void sidePictureChanged(const QString &windowsPath);
    void defaultButtonChanged(const QString &name);
    void focusRequested(const QString &name);
    void windowEnabledChanged(bool enabled);

private:
    Control &edit(const QString &name);
    void add(const QString &name, const QString &text, bool enabled = true, bool visible = true);
    void changed(const QString &name, const Control &before);

    QHash<QString, Control> m_controls;
    QStringList m_order;
    QHash<QString, QList<QStringList>> m_rows;
    QHash<QString, int> m_current;
    Page m_page = Page::None;
    QString m_caption;
    QString m_picture;
    QString m_defaultButton;
    bool m_windowEnabled = true;
};

} // namespace installer::wizard
