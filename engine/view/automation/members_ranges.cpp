// Members on ranges and on the view's book: clearing, copying, moving,
// inserting and deleting, pasted text and the selection as text, the
// pending cut, books handed between views and their snapshots, the text
// export and the count of a search's matches.
#include "engine/core/automation/bstr_text.h"
#include "engine/view/automation/handle_numbers.h"
#include "engine/view/automation/member_binding.h"
#include "engine/view/iface_load.h"
#include "engine/view/iface_ranges.h"
#include "engine/view/iface_search.h"
#include "engine/view/iface_view.h"
#include "platform/globalmem.h"

#include <cstring>
#include <string>

namespace {
using View = CWBWindowView*;

// The exported text's block travels as its number; it is the caller's.
WBError ExportRangeTextNumbered(View view, LONG row1, LONG col1, LONG row2, LONG col2, int options,
                                LONG* number) {
    HGLOBAL block = nullptr;
    WBError error = ExportRangeText(view, row1, col1, row2, col2, options, &block);
    if (error == WBERR_NONE)
        *number = HandleNumber(block);
    return error;
}

// The first selected range's tab-separated text, whole whatever its
// length.
WBError SelectionRangeText(View view, int options, std::string* text) {
    LONG row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    if (WBError error = GetSelection(view, 0, &row1, &col1, &row2, &col2); error != WBERR_NONE)
        return error;
    HGLOBAL block = nullptr;
    if (WBError error = ExportRangeText(view, row1, col1, row2, col2, options, &block);
        error != WBERR_NONE)
        return error;
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    if (bytes != nullptr)
        text->assign(bytes, strnlen(bytes, GlobalSize(block)));
    GlobalUnlock(block);
    GlobalFree(block);
    return bytes != nullptr ? WBERR_NONE : WBERR_MEMORY;
}

// The text pasted at the active cell; the block it filled becomes the
// selection (an empty text fills none and leaves the selection alone).
WBError PasteAtActiveCell(View view, const char* text, int options) {
    LONG row = 0, col = 0;
    if (WBError error = GetActiveCell(view, &row, &col); error != WBERR_NONE)
        return error;
    LONG rows = 0, cols = 0;
    if (WBError error = PasteText(view, row, col, &rows, &cols, options != 0, text);
        error != WBERR_NONE)
        return error;
    if (rows <= 0 || cols <= 0)
        return WBERR_NONE;
    return SetSelection(view, row, col, row + rows - 1, col + cols - 1);
}

HRESULT SelectionTextMember(MemberContext& c, int options) {
    if (c.isPut)
        return c.dispatch.RaiseError(
            PasteAtActiveCell(c.view, BstrToAnsi(c.args[0].bstrVal).c_str(), options));
    std::string text;
    if (WBError error = SelectionRangeText(c.view, options, &text); error != WBERR_NONE)
        return c.dispatch.RaiseError(error);
    BSTR answer = AnsiToBstr(text.c_str());
    if (answer == nullptr)
        return c.dispatch.RaiseError(WBERR_MEMORY);
    SysFreeString(c.result->bstrVal);
    c.result->bstrVal = answer;
    return S_OK;
}
} // namespace

std::optional<HRESULT> InvokeRangeMember(MemberContext& c) {
    switch (c.member.id) {
    case 78:
        return SelectionTextMember(c, 0);
    case 79:
        return SelectionTextMember(c, 1);
    case 120:
        return CallOp(c, ExportRangeTextNumbered);
    case 121:
        return CallOp(c, PasteText);
    case 132:
        return CallOp(c, ClearRange);
    case 136:
        return CallOp(c, CopyRange);
    case 139:
        return CallOp(c, DeleteRange);
    case 141:
        return CallOp(c, RemoveItem);
    case 178:
        return CallOp(c, InsertRange);
    case 180:
        return CallOp(c, MoveRange);
    case 265:
        return CallOp(c, CopyRangeEx);
    case 1420:
        return Property(c, GetCutPending, SetCutPending);
    case 126:
        return CallOp(c, AttachBookByName);
    case 127:
        return CallOp(c, ShareBook);
    case 135:
        return CallOp(c, CopyBook);
    case 233:
        return CallOp(c, SwapBooks);
    case 234:
        return CallOp(c, DropSnapshot);
    case 235:
        return CallOp(c, RevertToSnapshot);
    case 236:
        return CallOp(c, SaveSnapshot);
    case 1337:
        return CallOp(c, CountMatches);
    default:
        return std::nullopt;
    }
}
