// Members the dispatch serves through its control and its owner: loading,
// resetting and releasing, the view's handle, the selected sheets, the
// refresh, the error texts, the switches, the flags read and written
// directly, the stock properties, the file and share names, and the
// members that check their arguments and do nothing.
#include "engine/core/book/book.h"
#include "engine/core/framework/allocators.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/window/face_templates.h"
#include "engine/view/automation/handle_numbers.h"
#include "engine/view/automation/member_binding.h"
#include "engine/view/idle_update.h"
#include "engine/view/iface_entry.h"
#include "engine/view/view_ids.h"
#include "engine/view/window_view.h"
#include "engine/view/ws_app.h"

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

// Flags of the view's window records and of the book, read and written
// directly.
template <class Place> WBError GetBit(View view, int* on, Place place, WORD bit) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    *on = (place(view) & bit) != 0 ? 1 : 0;
    return WBERR_NONE;
}
template <class Place> WBError SetBit(View view, int on, Place place, WORD bit) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    WORD& word = place(view);
    word = static_cast<WORD>(on != 0 ? word | bit : word & ~bit);
    return WBERR_NONE;
}
WORD& BookWindowFlags(View view) {
    return view->BookWindow().flags;
}
WORD& SheetOptionsB(View view) {
    return view->SheetWindow().optionsB;
}
constexpr WORD kBookWindowBit80 = 0x80;
constexpr WORD kSheetOptionB9 = 0x200;

WBError GetBookWindowBit(View view, int* on) {
    return GetBit(view, on, BookWindowFlags, kBookWindowBit80);
}
WBError SetBookWindowBit(View view, int on) {
    return SetBit(view, on, BookWindowFlags, kBookWindowBit80);
}
WBError GetSheetOptionB9(View view, int* on) {
    return GetBit(view, on, SheetOptionsB, kSheetOptionB9);
}
WBError SetSheetOptionB9(View view, int on) {
    return SetBit(view, on, SheetOptionsB, kSheetOptionB9);
}
WBError GetQuietDataLoss(View view, int* on) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    *on = view->GetBook()->HasFlags(CWBBook::kQuietDataLoss) ? 1 : 0;
    return WBERR_NONE;
}
WBError SetQuietDataLoss(View view, int on) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    if (on != 0)
        view->GetBook()->SetFlags(CWBBook::kQuietDataLoss);
    else
        view->GetBook()->ClearFlags(CWBBook::kQuietDataLoss);
    return WBERR_NONE;
}
WBError GetIncrementalCalc(View view, int* on) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    *on = (view->GetBook()->GetOptions() & CWBBook::kIncremental) != 0 ? 1 : 0;
    return WBERR_NONE;
}
WBError SetIncrementalCalcFlag(View view, int on) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    view->GetBook()->SetIncrementalCalc(on);
    return WBERR_NONE;
}
WBError MakeDefaultPrinter(View, const char* driver, const char* device, const char* port) {
    return TheApp()->SetDefaultPrinter(driver, device, port);
}

// The members the owner serves, with the checks the dispatch makes.
HRESULT InvokeOwnerMember(MemberContext& c, CWBDispatchOwner& owner) {
    const bool put = c.isPut;
    switch (c.member.id) {
    case -515:
        c.result->lVal = HandleNumber(owner.ControlWindow());
        return S_OK;
    case -514:
        if (put)
            owner.SetEnabled(c.args[0].boolVal != 0);
        else
            *c.boolResult = owner.IsEnabled() ? 1 : 0;
        return S_OK;
    case -504:
        if (!put) {
            c.result->lVal = owner.BorderStyle();
            return S_OK;
        }
        if (c.args[0].lVal != 0 && c.args[0].lVal != 1)
            return c.dispatch.RaiseError(WBERR_INVALID_PARAMETER);
        owner.SetBorderStyle(c.args[0].lVal);
        return S_OK;
    case 33:
    case 1441: {
        bool file = c.member.id == 33;
        if (put)
            return file ? owner.SetFileName(c.args[0].bstrVal)
                        : owner.SetShareName(c.args[0].bstrVal);
        c.result->bstrVal = file ? owner.FileName() : owner.ShareName();
        return S_OK;
    }
    case 271:
        return owner.RunVerb(2);
    case 1310:
        // Only a put of true does anything; the get answers false.
        if (put && c.args[0].boolVal != 0)
            owner.RereadUserMode();
        return S_OK;
    default:
        return E_NOTIMPL;
    }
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
    case 1413:
        return Property(c, GetBookWindowBit, SetBookWindowBit);
    case 1440:
        return Property(c, GetSheetOptionB9, SetSheetOptionB9);
    case 1444:
        return Property(c, GetQuietDataLoss, SetQuietDataLoss);
    case 1445:
        return Property(c, GetIncrementalCalc, SetIncrementalCalcFlag);
    case 1451:
        return CallOp(c, MakeDefaultPrinter);
    case -515:
    case -514:
    case -504:
    case 33:
    case 1441:
    case 271:
    case 1310:
        return InvokeOwnerMember(c, c.dispatch.Owner());
    default:
        break;
    }
    if (CWBDispatch::IsSwitch(c.member.id)) {
        if (c.isPut)
            c.dispatch.SetSwitch(c.member.id, c.args[0].boolVal != 0);
        else
            *c.boolResult = c.dispatch.Switch(c.member.id) ? 1 : 0;
        return S_OK;
    }
    if ((c.member.marks & kCheckOnly) != 0)
        return S_OK;
    return std::nullopt;
}
