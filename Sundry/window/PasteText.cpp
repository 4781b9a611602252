#include "Sundry/WindowHelpers.h"
#include "Sundry/internal/PasteFormats.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/textctrl.h>

namespace sundry {

void PasteFormatText(CEdit* edit, int kind) {
    CString text;
    if (!edit || !internal::FormatPasteText(GetClipBoardString(), kind, text))
        return;
    edit->SetValue(WxFromCString(text));
    edit->MarkDirty();
}

} // namespace sundry
