// CDialog: a wxDialog made from a dialog template number. The program's
// dialog classes derive from it and lay out the template's controls in
// their Create; the base makes the empty dialog window.
#pragma once

#include "platform/types.h"
#include "platform/wx/controls/class_shapes.h"
#include "platform/wx/export.h"

#include <wx/dialog.h>

class PLATFORM_WX_API CDialog : public wxDialog {
public:
    CDialog() = default;

    // Creates the dialog window (not shown) under the parent; FALSE when it
    // cannot be made.
    virtual BOOL Create(UINT templateId, CWnd* parent);
    UINT TemplateId() const { return m_templateId; }

private:
    UINT m_templateId = 0;
};
