#pragma once

#include "library/sceneryrows.h"

#include <QString>
#include <QStringList>

namespace library {

// How the area editor (addFrm) is to be filled when it opens.
struct AreaEditorRequest {
    QString mode;                // "add", "addInstall" or "edit"
    QString caption;             // "Add Scenery Area" / "Edit Scenery Area"
    QString title;               // txtTitle
    QString path;                // txtPath
    bool cacheScenery = false;   // optRemote chosen; else optLocal
    bool pathEnabled = true;     // txtPath and cmdBrowse enabled
    bool active = false;         // chkActive
    bool required = false;       // chkRequired
    QString layer;               // txtLayer
    bool defaultTexture = false; // chkTexture
    bool excludeTicked = false;  // chkExclude
    QString exclude;             // txtExclude
    bool flattenTicked = false;  // chkFlatten
    QStringList flattens;        // lstFlatten, in order
    int areaCount = 0;           // EditorAreaCount: rows of scenLst when the editor opened
    QString baseFolder;          // the library's BaseFolder, for the editor's path check
};

// The modal area editor, provided by the view. The model stays free of widgets.
class AreaEditorHost {
public:
    virtual ~AreaEditorHost() = default;
    // Shows the editor and returns when it is closed: WorkRecord slots 0 ... 18 as OK filled
    // them, or with slot 18 empty when the editor was cancelled.
    virtual WorkRecordSlots editArea(const AreaEditorRequest &request) = 0;
};

} // namespace library
