#pragma once

#include "library/areaeditorhost.h"
#include "library/sceneryrows.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace library {

// The rules of the area editor addFrm, without widgets: what its controls hold, which of them are
// enabled, and what OK, Cancel and the flatten buttons do. The result is a work record whose
// mode slot stays empty unless OK closed the editor.
class EditorController : public QObject {
    Q_OBJECT
public:
    explicit EditorController(QObject *parent = nullptr);

    // Fills the controls as the opener asks; a fresh controller is the editor's initial state.
    void open(const AreaEditorRequest &request);
    QString mode() const { return m_mode; }
    QString caption() const { return m_caption; }
    int editorAreaCount() const { return m_areaCount; }
    bool pathEditable() const { return m_pathEditable; }

    // The controls. Their texts hold no line break (a pasted one becomes a blank): a title or
    // switch is one line of scenery.cfg.
    QString title() const { return m_title; }
    void setTitle(const QString &text) { setLine(m_title, text); }
    QString layer() const { return m_layer; }
    void setLayer(const QString &text) { setLine(m_layer, text); }
    QString path() const { return m_path; }
    void setPath(const QString &text) { setLine(m_path, text); }
    bool useLocal() const { return m_useLocal; }
    bool useRemote() const { return m_useRemote; }
    void chooseLocal();
    void chooseRemote();
    bool active() const { return m_active; }
    void setActive(bool on) { m_active = on; }
    bool texture() const { return m_texture; }
    void setTexture(bool on) { m_texture = on; }
    bool required() const { return m_required; }
    void setRequired(bool on) { m_required = on; }

    bool excludeChecked() const { return m_excludeChecked; }
    void setExcludeChecked(bool on) { m_excludeChecked = on; }
    QString excludeText() const { return m_excludeText; }
    void setExcludeText(const QString &text) { setLine(m_excludeText, text); }
    // txtExclude.
    bool excludeEnabled() const { return m_excludeChecked; }

    bool flattenChecked() const { return m_flattenChecked; }
    void setFlattenChecked(bool on) { m_flattenChecked = on; }
    // txtFlatten, lstFlatten, cmdAddFlatten and cmdDeleteFlatten.
    bool flattenEnabled() const { return m_flattenChecked; }
    QString flattenText() const { return m_flattenText; }
    void setFlattenText(const QString &text) { setLine(m_flattenText, text); }
    QStringList flattenList() const { return m_flattens; }
    int flattenRow() const { return m_flattenRow; }

    // Flatten "Add", a click on the list, Flatten "Delete", "...".
    void addFlatten();
    void clickFlatten(int row);
    void deleteFlatten();
    void browse();

    // OK: true when the editor closes, with the result filled and the mode cleared.
    bool accept();
    // Cancel or the close box: true when the editor may close.
    bool requestClose();
    const WorkRecordSlots &result() const { return m_result; }

Q_SIGNALS:
    // Emitted when the controller changed its state on its own (not on a setter's request).
    void changed();

private:
    bool checkLayer();
    // Sets a text box's value on one line; the view is told when that changed what was typed.
    void setLine(QString &field, const QString &text);

    QString m_mode;
    QString m_caption;
    int m_areaCount = 0;
    QString m_baseFolder;
    bool m_pathEditable = true;
    QString m_title, m_layer, m_path;
    bool m_useLocal = false, m_useRemote = false;
    bool m_active = false, m_texture = false, m_required = false;
    bool m_excludeChecked = false;
    QString m_excludeText;
    bool m_flattenChecked = false;
    QString m_flattenText;
    QStringList m_flattens;
    int m_flattenRow = -1;
    bool m_addingFlatten = false;
    WorkRecordSlots m_result;
};

} // namespace library
