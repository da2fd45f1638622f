/*
 * Runs one area edit as a blocking dialog: fill its controller, exec(), then read the controller's
 * result.
 */
#include "library/view/addfrmeditor.h"

#include "library/view/addfrm.h"

namespace library::view {

library::WorkRecordSlots AddFrmEditor::editArea(const library::AreaEditorRequest &request)
{
    addFrm dialog(m_owner ? m_owner->window() : nullptr);
    dialog.controller().open(request);
    dialog.exec();
    return dialog.controller().result();
}

} // namespace library::view
