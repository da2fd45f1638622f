/*
 * Declares the widget a host embeds to show and edit the area list. The data lives in a child
 * SceneryLibrary, while the widget keeps the dialog opener, the icons and pointers to controls
 * owned by Qt's parent tree. The show functions carry data from the library to the controls, and
 * bind() sets up both directions.
 */
#pragma once

#include "library/scenerylibrary.h"
#include "library/view/addfrmeditor.h"
#include "library/view/imglst.h"
#include "library/view/ombrixexport.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace library::view {

class GapLabel;

// The scenery library component: the area list with its buttons, bound to a SceneryLibrary that
// holds the library and its rules. A host drives it through the seven public operations.
class OMBRIX_EXPORT Ombrix : public QWidget {
    Q_OBJECT
public:
    explicit Ombrix(QWidget *parent = nullptr);
    ~Ombrix() override;

    void AddSceneryArea(QString &SAData, bool Silent = false);
    // Accepts temporaries, which cannot bind to the reference above. The named SAData is an
    // lvalue, so this calls that overload and not itself; what it leaves in the string is lost.
    void AddSceneryArea(QString &&SAData, bool Silent = false) { AddSceneryArea(SAData, Silent); }
    bool LoadSceneryCFG(const QString &Path, const QString &FS2KPath = QString());
    bool SaveSceneryCFG(bool SaveBackup = false, const QString &SaveAS = QString());
    void CloseSceneryCFG();
    // BGL_Size comes last here but second in GetSceneryPath(); bool and integer convert silently,
    // so swapped arguments still compile.
    qint32 GetSceneryLayer(const QString &BGL_File, bool Lower = false, qint32 BGL_Size = 0);
    QString GetSceneryPath(const QString &BGL_Name, qint32 BGL_Size, bool DeleteArea = false);
    QString GetSceneryName(const QString &BGL_Name, qint32 BGL_Size);

    library::SceneryLibrary &library() { return *m_library; }
    const library::SceneryLibrary &library() const { return *m_library; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void bind();
    void showRows();
    void showRow(QTreeWidgetItem *item, const library::AreaRow &row) const;
    void insertItem(int index);
    void showCurrent(int index, bool scrollTo);
    void showGeneral();
    void showCacheRows();
    void placeCacheSizeBox();

    // Owned as a child object, not by this pointer.
    library::SceneryLibrary *m_library;
    AddFrmEditor m_editor;
    ImgLst m_imgLst;
    // Null only until build() runs in the constructor.
    QTreeWidget *m_scenLst = nullptr;
    QTreeWidget *m_cacheLst = nullptr;
    QCheckBox *m_chkEmtyCache = nullptr;
    GapLabel *m_lblInfo1 = nullptr;
    QLineEdit *m_txtCacheSize = nullptr;
    QLineEdit *m_txtTitle = nullptr;
    QLineEdit *m_txtDescription = nullptr;
    QPushButton *m_cmdAdd = nullptr;
    QPushButton *m_cmdEdit = nullptr;
    QPushButton *m_cmdDelete = nullptr;
    QPushButton *m_cmdMoveUp = nullptr;
    QPushButton *m_cmdMoveDown = nullptr;
};

} // namespace library::view
