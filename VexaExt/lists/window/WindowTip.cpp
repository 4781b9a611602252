#include "VexaExt/lists/window/WindowTip.h"

#include "platform/wx/controls/wx_text.h"

#include <wx/tooltip.h>
#include <wx/window.h>

namespace vexaext {

void SetWindowTip(wxWindow& window, const CString& tip) {
    if (tip.IsEmpty()) {
        if (window.GetToolTip())
            window.UnsetToolTip();
        return;
    }
    const wxString text = WxFromCString(tip);
    if (window.GetToolTipText() != text)
        window.SetToolTip(text);
}

} // namespace vexaext
