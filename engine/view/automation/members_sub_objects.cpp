// The members that answer an object: rectangles of areas and ranges, the
// find-and-replace search with its release, and the extra book view.
#include "engine/core/automation/bstr_text.h"
#include "engine/view/automation/members.h"
#include "engine/view/automation/sub_objects.h"
#include "engine/view/idle_update.h"
#include "engine/view/iface_entry.h"
#include "engine/view/iface_load.h"
#include "engine/view/iface_objects.h"
#include "engine/view/iface_view.h"
#include "engine/view/view_ids.h"
#include "engine/view/window_view.h"

#include <algorithm>

namespace {

// The out object, or engine error 3 when it could not be made.
HRESULT AnswerRect(MemberContext& c, WBError error, LONG left, LONG top, LONG width, LONG height) {
    if (error != WBERR_NONE)
        return c.dispatch.RaiseError(error);
    CWBRectResult* rect = CWBRectResult::Create(left, top, width, height);
    if (rect == nullptr)
        return c.dispatch.RaiseError(WBERR_MEMORY);
    c.result->pdispVal = rect;
    return S_OK;
}

HRESULT AreaRect(MemberContext& c) {
    LONG left = 0, top = 0, width = 0, height = 0;
    short visible = 0;
    WBError error = AreaToTwips(c.view, c.args[0].fltVal, c.args[1].fltVal, c.args[2].fltVal,
                                c.args[3].fltVal, &left, &top, &width, &height, &visible);
    return AnswerRect(c, error, left, top, width, height);
}

HRESULT RangeRect(MemberContext& c) {
    LONG x = 0, y = 0, width = 0, height = 0;
    int shown = 0;
    WBError error = RangeShown(c.view, c.args[0].lVal, c.args[1].lVal, c.args[2].lVal,
                               c.args[3].lVal, &x, &y, &width, &height, &shown);
    return AnswerRect(c, error, x, y, width, height);
}

HRESULT RangePixels(MemberContext& c) {
    LONG row1 = c.args[0].lVal, col1 = c.args[1].lVal, row2 = c.args[2].lVal, col2 = c.args[3].lVal;
    if (WBError error = CheckRange(row1, col1, row2, col2); error != WBERR_NONE)
        return c.dispatch.RaiseError(error);
    IdleUpdate();
    RECT r = CellsToRect(c.view, c.args[0].lVal, c.args[1].lVal, c.args[2].lVal, c.args[3].lVal);
    return AnswerRect(c, WBERR_NONE, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

HRESULT InitSearch(MemberContext& c) {
    LONG sheet = c.args[1].lVal, row1 = c.args[2].lVal, col1 = c.args[3].lVal,
         row2 = c.args[4].lVal, col2 = c.args[5].lVal;
    if (CheckSheet(c.view, sheet) != WBERR_NONE || CheckRange(row1, col1, row2, col2) != WBERR_NONE)
        return c.dispatch.RaiseError(WBERR_INVALID_PARAMETER);
    CWBFindReplace* search =
        CWBFindReplace::Create(BstrToAnsi(c.args[0].bstrVal), c.view, static_cast<int>(sheet),
                               std::min(row1, row2), std::min(col1, col2), std::max(row1, row2),
                               std::max(col1, col2), static_cast<WORD>(c.args[6].iVal));
    if (search == nullptr)
        return E_OUTOFMEMORY;
    CWBFindReplace::SetLatest(search);
    c.result->pdispVal = search;
    return S_OK;
}

HRESULT CreateBookView(MemberContext& c) {
    CWBBookView* bookView = CWBBookView::Create();
    if (bookView == nullptr)
        return E_OUTOFMEMORY;
    WBError error = ShareBook(bookView->Dispatch().Control().View(), ViewIdOf(c.view));
    if (error != WBERR_NONE) {
        bookView->Release();
        return c.dispatch.RaiseError(error);
    }
    c.result->pdispVal = &bookView->Dispatch();
    return S_OK;
}

} // namespace

std::optional<HRESULT> InvokeSubObjectMember(MemberContext& c) {
    switch (c.member.id) {
    case 1381:
        return AreaRect(c);
    case 1382:
        return RangeRect(c);
    case 1426:
        return RangePixels(c);
    case 1448:
        return InitSearch(c);
    case 1501:
        CWBFindReplace::ReleaseLatest();
        return S_OK;
    case 1416:
        return CreateBookView(c);
    case -522:
        if (c.isPut)
            return c.dispatch.Owner().SetMouseIcon(c.args[0].pdispVal);
        c.result->pdispVal = c.dispatch.Owner().MouseIcon();
        return S_OK;
    default:
        return std::nullopt;
    }
}
