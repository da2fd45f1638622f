#pragma once

#include "library/areaeditorhost.h"
#include "library/view/ombrixexport.h"

#include <QPointer>
#include <QWidget>

namespace library::view {

// Opens a fresh modal addFrm for each request, owned by the given window, and hands back what
// its OK left (or an unset mode when it was cancelled).
class OMBRIX_EXPORT AddFrmEditor : public library::AreaEditorHost {
public:
    explicit AddFrmEditor(QWidget *owner) : m_owner(owner) {}
    library::WorkRecordSlots editArea(const library::AreaEditorRequest &request) override;

private:
    QPointer<QWidget> m_owner;
};

} // namespace library::view
