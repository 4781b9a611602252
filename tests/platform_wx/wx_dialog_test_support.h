// A dialog template with the built-in controls, shared by the wx tests of
// dialogs: its controls' ids and the WM_COMMANDs its procedure saw.
#pragma once

#include "platform/responder.h"
#include "platform/window.h"

#include <vector>

namespace wx_dialog_test {

enum : int {
    kOk = IDOK,
    kCancel = IDCANCEL,
    kCheck = 10,
    kRadioA = 20,
    kRadioB = 21,
    kLabel = 30,
    kPreview = 31,
};

struct Command {
    WORD id;
    WORD code;
    HWND from;
};

inline std::vector<Command> commands;

inline INT_PTR Proc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COMMAND)
        return FALSE;
    commands.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
    return TRUE;
}

// A captioned dialog at (x, y) on the screen, shown.
inline HWND MakeDialog(int x, int y) {
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    t.title = "Controls";
    t.rect = RECT{x, y, x + 320, y + 240};
    auto item = [&](const char* cls, const char* text, int id, DWORD style, RECT r) {
        t.items.push_back({cls, text, id, style | WS_VISIBLE | WS_TABSTOP, r});
    };
    item("BUTTON", "OK", kOk, BS_DEFPUSHBUTTON | WS_GROUP, {10, 170, 100, 200});
    item("BUTTON", "Cancel", kCancel, BS_PUSHBUTTON, {110, 170, 200, 200});
    item("BUTTON", "Check", kCheck, BS_AUTOCHECKBOX | WS_GROUP, {10, 10, 150, 35});
    item("BUTTON", "A", kRadioA, BS_AUTORADIOBUTTON | WS_GROUP, {10, 45, 100, 70});
    item("BUTTON", "B", kRadioB, BS_AUTORADIOBUTTON, {10, 75, 100, 100});
    item("STATIC", "Page 1", kLabel, SS_CENTER | WS_GROUP, {160, 10, 300, 30});
    item("STATIC", "", kPreview, SS_WHITERECT, {160, 40, 300, 160});
    RegisterDialogTemplate("WxDialogTest", 4200, t);
    commands.clear();
    return CreateDialogParam("WxDialogTest", 4200, nullptr, Proc, 0);
}

} // namespace wx_dialog_test
