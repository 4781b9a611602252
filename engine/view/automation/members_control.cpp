// Members the dispatch serves through its control: loading, resetting and
// releasing, the view's handle, the selected sheets, the refresh, the
// error texts, and the members that check their arguments and do nothing.
#include "engine/core/framework/allocators.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/window/face_templates.h"
#include "engine/view/automation/handle_numbers.h"
#include "engine/view/automation/member_binding.h"
#include "engine/view/idle_update.h"
#include "engine/view/iface_entry.h"
#include "engine/view/view_ids.h"
#include "engine/view/window_view.h"

namespace {
using View = CWBWindowView*;

constexpr LONG kErrorTextBase = 20000;

WBError DoNothing(View) {
    return WBERR_NONE;
}
WBError AnswerZero(View, LONG* value) {
    *value = 0;
    return WBERR_NONE;
}
WBError IgnoreValue(View, LONG) {
    return WBERR_NONE;
}
WBError ReleaseHeap(View) {
    CompactHeaps();
    return WBERR_NONE;
}
WBError ReleaseVariables(View) {
    // The process-wide face templates the font records were made from.
    FreeFaceTemplates();
    return WBERR_NONE;
}
WBError ResetTable(CWBCtrl& control) {
    return control.Reset();
}
WBError LoadFile(CWBCtrl& control, const char* path, int* fileType) {
    return control.Load(path, fileType);
}
WBError LoadBlock(CWBCtrl& control, LONG number, LONG reservedBytes) {
    HGLOBAL block = BlockFromNumber(number);
    if (block == nullptr)
        return WBERR_INVALID_PARAMETER;
    return control.LoadBin(block, reservedBytes);
}
WBError ViewHandle(View view, LONG* handle) {
    *handle = ViewIdOf(view);
    return WBERR_NONE;
}
// Never an error: a sheet that does not exist reads as not selected and
// takes no change.
WBError GetSelectedSheet(CWBCtrl& control, LONG sheet, int* selected) {
    *selected = control.GetSelectedWS(sheet);
    return WBERR_NONE;
}
WBError SetSelectedSheet(CWBCtrl& control, LONG sheet, int selected) {
    control.SetSelectedWS(sheet, selected != 0);
    return WBERR_NONE;
}
// The message of an automation error number (20,000 + the engine code);
// the empty text for a code without one.
WBError ErrorText(View, LONG number, char* buffer, int size) {
    CString text;
    if (number < kErrorTextBase ||
        !LoadEngineString(static_cast<UINT>(number - kErrorTextBase), text))
        text = "";
    return CopyToBuffer(text.GetString(), buffer, size);
}
} // namespace

std::optional<HRESULT> InvokeControlMember(MemberContext& c) {
    switch (c.member.id) {
    case -552:
        return CallOp(c, DoNothing);
    case -550:
        IdleUpdate();
        c.dispatch.Owner().RefreshDisplay();
        return S_OK;
    case -521:
        return Property(c, AnswerZero, IgnoreValue);
    case 176:
        return CallOp(c, ReleaseHeap);
    case 177:
        return CallOp(c, ResetTable);
    case 202:
    case 1375:
        return CallOp(c, LoadFile);
    case 203:
        return CallOp(c, LoadBlock);
    case 238:
        IdleUpdate();
        return S_OK;
    case 257:
        return CallOp(c, ViewHandle);
    case 258:
        return CallOp(c, ErrorText);
    case 298:
        return Property(c, GetSelectedSheet, SetSelectedSheet);
    case 1502:
        return CallOp(c, ReleaseVariables);
    default:
        break;
    }
    if ((c.member.marks & kCheckOnly) != 0)
        return S_OK;
    return std::nullopt;
}
