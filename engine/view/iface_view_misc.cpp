// The view's event switches, its caption, the engine's error texts and
// version, and the commands that only check their preconditions, through
// the control interface layer.
#include "engine/core/framework/res_string.h"
#include "engine/view/iface_entry.h"
#include "engine/view/iface_view.h"
#include "engine/view/window_view.h"

namespace {
constexpr int kLastErrorCode = 61;
constexpr short kEngineVersion = 257;
// A command that needs a selected range.
constexpr WBError kSelectionNotSuitable = WBERR_MERGE_WHOLE_AXIS; // 35

// The upper bound is exclusive: with the documented codes 1024 to 1056, 1056 passes and 1057 is
// refused.
bool IsSwitchedEvent(int code) {
    return code >= static_cast<int>(CWBView::kFirstSwitch) &&
           code < static_cast<int>(CWBView::kFirstSwitch + CWBView::kSwitchCount);
}
} // namespace

WBError EnableEvent(CWBWindowView* view, int code, int on) {
    // The code is tested while still signed; after the cast to UINT a negative one would be a huge
    // number. ToView is not called, so the switches also work on a view without a book, but view
    // must be valid.
    if (!IsSwitchedEvent(code))
        return WBERR_INVALID_PARAMETER;
    view->EnableEvent(static_cast<UINT>(code), on != 0);
    return WBERR_NONE;
}

WBError IsEventEnabled(CWBWindowView* view, int code, int* on) {
    if (!IsSwitchedEvent(code))
        return WBERR_INVALID_PARAMETER;
    *on = view->IsEventEnabled(static_cast<UINT>(code)) ? 1 : 0;
    return WBERR_NONE;
}

WBError GetCaption(CWBWindowView* view, char* buffer, int size) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    return CopyToBuffer(view->GetCaption().GetString(), buffer, size);
}

WBError SetCaption(CWBWindowView* view, const char* text) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    // The caller's text is the caption, never a format.
    view->SetCaption("%s", text != nullptr ? text : "");
    return WBERR_NONE;
}

WBError SetEventSink(CWBWindowView* view, CWBEventSink* sink) {
    view->SetEventSink(sink);
    return WBERR_NONE;
}

WBError GetErrorText(CWBWindowView* view, int code, char* buffer, int size) {
    // Clearing comes first so that the buffer holds an empty text on the later error paths, for a
    // failed ToView as well as for a code out of range.
    if (WBError error = ClearBuffer(buffer, size); error != WBERR_NONE)
        return error;
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    if (code < 0 || code > kLastErrorCode)
        return WBERR_INVALID_PARAMETER;
    // Success is answered here and never looked up; the codes from 1 to 61 serve directly as
    // string ids below.
    if (code == WBERR_NONE)
        return CopyToBuffer("No error.", buffer, size);
    CString text;
    LoadEngineString(static_cast<UINT>(code), text);
    return CopyToBuffer(text.GetString(), buffer, size);
}

WBError GetVersion(CWBWindowView* view, short* version) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    *version = kEngineVersion;
    return WBERR_NONE;
}

WBError FlushClipboard(CWBWindowView* /*view*/) {
    // Succeeds without touching the view, so even a null one is accepted.
    return WBERR_NONE;
}

WBError StubCommand(CWBWindowView* view) {
    return ToView(view);
}

WBError StubSelectionCommand(CWBWindowView* view) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    // Only the range list counts, not the marks. After SetSelectionFlags, which empties that list,
    // the answer is 35 even with the whole-sheet mark set.
    return view->Selection().Ranges().GetCount() == 0 ? kSelectionNotSuitable : WBERR_NONE;
}
