#pragma once

#include "library/areaeditorhost.h"
#include "library/sceneryrows.h"
#include "platform/filestamp.h"

#include <QList>
#include <QObject>
#include <QString>

namespace library {

// The scenery library of one simulator: scenery.cfg loaded into lists, edited, written anew.
// Rows are indexed from 0 at the top; the row at index i of N has layer N - i.
// The view binds to it through the accessors and signals; every message goes through the
// platform prompts, the area editor through the AreaEditorHost.
class SceneryLibrary : public QObject {
    Q_OBJECT
public:
    explicit SceneryLibrary(QObject *parent = nullptr);
    ~SceneryLibrary() override;

    // The public operations.
    void AddSceneryArea(QString &SAData, bool Silent = false);
    // For a text the caller does not keep (nothing to consume).
    void AddSceneryArea(const QString &SAData, bool Silent = false);
    // Both report their failures themselves; the result tells callers that need to know
    // (the library manager) whether it worked.
    bool LoadSceneryCFG(const QString &Path, const QString &FS2KPath = QString());
    bool SaveSceneryCFG(bool SaveBackup = false, const QString &SaveAS = QString());
    void CloseSceneryCFG();
    qint32 GetSceneryLayer(const QString &BGL_File, bool Lower = false, qint32 BGL_Size = 0);
    QString GetSceneryPath(const QString &BGL_Name, qint32 BGL_Size, bool DeleteArea = false);
    QString GetSceneryName(const QString &BGL_Name, qint32 BGL_Size);

    // Applies WorkRecord, as the editor's OK left it, to the list.
    void ApplyEditorResult();

    // The editor that AddSceneryArea (not silent) and the Add and Edit buttons open; not owned.
    // Without one, opening the editor counts as cancelling it.
    void setEditorHost(AreaEditorHost *host) { m_editor = host; }

    // State.
    bool isLoaded() const { return !m_cfgPath.isEmpty(); }
    const QString &CfgPath() const { return m_cfgPath; }
    const QString &BaseFolder() const { return m_baseFolder; }
    const QList<AreaRow> &scenLst() const { return m_rows; }
    const QList<CacheRow> &cacheLst() const { return m_cacheRows; }
    // What the library does not model, kept for the next save as cacheLst is: the other lines of
    // [GENERAL], and the other sections in file order.
    const QStringList &generalOtherLines() const { return m_generalOtherLines; }
    const QList<OtherSection> &otherSections() const { return m_otherSections; }
    // True when the loaded file was changed (or removed, or made) on disk since it was loaded.
    bool changedOnDisk() const;
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    // The layer the row at index will be saved with.
    int layerOfRow(int index) const { return rowCount() - index; }

    // txtCacheSize, chkEmtyCache and the hidden txtTitle / txtDescription.
    const QString &txtCacheSize() const { return m_cacheSize; }
    void setTxtCacheSize(const QString &text);
    bool chkEmtyCache() const { return m_cleanOnExit; }
    void setChkEmtyCache(bool ticked);
    const QString &txtTitle() const { return m_title; }
    const QString &txtDescription() const { return m_description; }

    const WorkRecordSlots &WorkRecord() const { return m_work; }
    void setWorkRecord(const WorkRecordSlots &record) { m_work = record; }
    bool ItemClicked() const { return m_itemClicked; }
    qint16 EditorAreaCount() const { return m_editorAreaCount; }

    // The selected row (-1: none). The view reports the person's selection here.
    int currentRow() const { return m_current; }
    void setCurrentRow(int index);

    // The component's buttons and list events.
    void cmdAddClick();
    void cmdEditClick();
    void cmdDeleteClick();
    void cmdMoveUpClick();
    void cmdMoveDownClick();
    void scenLstItemClick();
    void scenLstMouseDown();
    void scenLstDblClick();

    // List operations under the buttons (no questions asked).
    void toggleActive(int index);
    void removeRow(int index);
    void moveRowUp(int index);
    void moveRowDown(int index);

Q_SIGNALS:
    // The whole list changed (load, save, close).
    void rowsReset();
    void rowInserted(int index);
    void rowRemoved(int index);
    void rowChanged(int index);
    // The selection moved; scrollTo: bring the row into view.
    void currentRowChanged(int index, bool scrollTo);
    // Cache size, clean-on-exit, title or description changed.
    void generalChanged();

private:
    bool readableAsLibrary(const QString &path, const QByteArray &bytes);
    void insertRow(int index, const AreaRow &row);
    void clearRows();
    void selectRow(int index, bool scrollTo);
    WorkRecordSlots openEditor(const AreaEditorRequest &request);
    AreaEditorRequest editorRequestFromSlots(const WorkRecordSlots &record) const;

    QString m_cfgPath;
    QString m_baseFolder;
    QList<AreaRow> m_rows;
    QList<CacheRow> m_cacheRows;
    QStringList m_generalOtherLines;
    QList<OtherSection> m_otherSections;
    std::optional<platform::FileStamp> m_loadedStamp;
    QString m_cacheSize = QStringLiteral("50");
    bool m_cleanOnExit = true;
    QString m_title;
    QString m_description;
    WorkRecordSlots m_work;
    bool m_itemClicked = false;
    qint16 m_editorAreaCount = 0;
    int m_current = -1;
    AreaEditorHost *m_editor = nullptr;
};

} // namespace library
