#include "library/view/addfrmeditor.h"

#include "library/view/addfrm.h"

namespace library::view {

WorkRecordSlots AddFrmEditor::editArea(const AreaEditorRequest &request)
{
    addFrm dialog(m_owner ? m_owner->window() : nullptr);
    dialog.controller().open(request);
    dialog.exec();
    return dialog.controller().result();
}

} // namespace library::view
