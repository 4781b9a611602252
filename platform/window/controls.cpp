// The "BUTTON" and "STATIC" classes: state kept in the window (a button's
// check state in its extra bytes, a static's text as its title), shown by
// the backend.
#include "platform/window/controls.h"

#include "platform/window/backend.h"
#include "platform/window/core.h"
#include "platform/window/geometry.h"
#include "platform/window/input.h"
#include "platform/window/keys.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"

#include <vector>

namespace wincore {

namespace {

constexpr int kCheckIndex = 0; // the extra bytes' LONG_PTR holding BST_*

DWORD ButtonType(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & BS_TYPEMASK;
}

bool HasCheck(DWORD type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON;
}

bool IsPush(DWORD type) {
    return !HasCheck(type);
}

void SetCheck(HWND hwnd, WPARAM state) {
    if (!HasCheck(ButtonType(hwnd)))
        return;
    UINT check = state == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED;
    if (static_cast<UINT>(GetWindowLongPtr(hwnd, kCheckIndex)) == check)
        return;
    SetWindowLongPtr(hwnd, kCheckIndex, static_cast<LONG_PTR>(check));
    CurrentWindowBackend().ButtonCheckChanged(hwnd, check);
}

// The siblings of a control's group: from the one with WS_GROUP at or
// before it up to the next one with WS_GROUP.
std::vector<HWND> GroupOf(HWND hwnd) {
    std::vector<HWND> siblings = ChildrenOf(GetParent(hwnd));
    std::vector<HWND> group;
    bool found = false;
    for (HWND sibling : siblings) {
        bool starts = (GetWindowLong(sibling, GWL_STYLE) & WS_GROUP) != 0;
        if (starts && !group.empty()) {
            if (found)
                break;
            group.clear();
        }
        group.push_back(sibling);
        found = found || sibling == hwnd;
    }
    return group;
}

bool IsAutoRadio(HWND hwnd) {
    RecordPtr record = Find(hwnd);
    return record && record->cls && record->cls->nativeClass == kButtonClass &&
           (record->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

void Click(HWND hwnd) {
    if (!IsWindowEnabled(hwnd))
        return;
    switch (ButtonType(hwnd)) {
    case BS_AUTOCHECKBOX:
        SetCheck(hwnd,
                 GetWindowLongPtr(hwnd, kCheckIndex) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTORADIOBUTTON:
        for (HWND member : GroupOf(hwnd))
            if (member != hwnd && IsAutoRadio(member))
                SetCheck(member, BST_UNCHECKED);
        SetCheck(hwnd, BST_CHECKED);
        break;
    default:
        break;
    }
    if (HWND parent = GetParent(hwnd))
        SendMessage(parent, WM_COMMAND,
                    MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), BN_CLICKED),
                    reinterpret_cast<LPARAM>(hwnd));
}

LRESULT DialogCode(HWND hwnd) {
    DWORD type = ButtonType(hwnd);
    if (type == BS_AUTORADIOBUTTON)
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (type == BS_DEFPUSHBUTTON)
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (IsPush(type))
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    return DLGC_BUTTON;
}

} // namespace

LRESULT ButtonControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case BM_GETCHECK:
    case BM_GETSTATE:
        return GetWindowLongPtr(hwnd, kCheckIndex);
    case BM_SETCHECK:
        SetCheck(hwnd, wParam);
        return 0;
    case BM_SETSTYLE: {
        DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & ~0xFFFFu) | (wParam & 0xFFFFu)));
        return 0;
    }
    case BM_CLICK:
        Click(hwnd);
        return 0;
    case WM_GETDLGCODE:
        return DialogCode(hwnd);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetCapture(hwnd);
        return 0;
    case WM_LBUTTONUP: {
        if (GetCapture() != hwnd)
            return 0;
        ReleaseCapture();
        RECT client{};
        GetClientRect(hwnd, &client);
        int x = GET_X_LPARAM(lParam);
        int y = GET_Y_LPARAM(lParam);
        if (x >= 0 && y >= 0 && x < client.right && y < client.bottom)
            Click(hwnd);
        return 0;
    }
    case WM_KEYUP:
        if (wParam == VK_SPACE)
            Click(hwnd);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT StaticControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE)
        return DLGC_STATIC;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void ClickButton(HWND hwnd) {
    Click(hwnd);
}

} // namespace wincore

void ButtonClicked(HWND hwnd) {
    if (wincore::FindOwn(hwnd))
        wincore::ClickButton(hwnd);
}
