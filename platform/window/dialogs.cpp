#include "platform/window/dialogs.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/responder.h"
#include "platform/syserr.h"
#include "platform/window/controls.h"
#include "platform/window/core.h"
#include "platform/window/geometry.h"
#include "platform/window/input.h"
#include "platform/window/keys.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/styles.h"
#include "platform/window/window.h"

#include <cstdint>
#include <map>
#include <mutex>

namespace {

constexpr char kDialogClass[] = "#32770";

struct DialogState {
    HFONT font = nullptr;    // what WM_GETFONT answers
    HFONT ownFont = nullptr; // made from the template, deleted with the dialog
    bool ended = false;
    INT_PTR result = 0;
    int defaultId = 0; // set by DM_SETDEFID; 0: the first default push button
};

std::mutex g_mutex;

std::map<std::pair<std::string, int>, DialogTemplate>& Templates() {
    static auto* templates = new std::map<std::pair<std::string, int>, DialogTemplate>;
    return *templates;
}

std::map<HWND, DialogState>& States() {
    static auto* states = new std::map<HWND, DialogState>;
    return *states;
}

template <class F> auto WithState(HWND dialog, F f) -> decltype(f(std::declval<DialogState&>())) {
    std::lock_guard lock(g_mutex);
    auto it = States().find(dialog);
    if (it == States().end())
        return {};
    return f(it->second);
}

LRESULT DialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(hwnd, DWLP_DLGPROC));
    if (proc != nullptr) {
        SetWindowLongPtr(hwnd, DWLP_MSGRESULT, 0);
        INT_PTR handled = proc(hwnd, message, wParam, lParam);
        if (message == WM_INITDIALOG)
            return handled;
        if (message == WM_NCDESTROY)
            return DefDlgProc(hwnd, message, wParam, lParam);
        if (handled && IsWindow(hwnd))
            return GetWindowLongPtr(hwnd, DWLP_MSGRESULT);
        if (handled)
            return 0;
    }
    return DefDlgProc(hwnd, message, wParam, lParam);
}

bool EnsureDialogClass() {
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, kDialogClass, &wc))
        return true;
    wc.lpfnWndProc = DialogWindowProc;
    wc.cbWndExtra = 3 * static_cast<int>(sizeof(LONG_PTR));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kDialogClass;
    return RegisterClass(&wc) != 0;
}

HFONT MakeTemplateFont(const DialogTemplate& t) {
    if (t.fontFace.empty())
        return nullptr;
    LOGFONTA font{};
    font.lfHeight = -(t.pointSize * 96 + 36) / 72;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = t.charSet;
    t.fontFace.copy(font.lfFaceName, sizeof font.lfFaceName - 1);
    return CreateFontIndirect(&font);
}

} // namespace

void RegisterDialogTemplate(const char* module, int id, const DialogTemplate& dialog) {
    std::lock_guard lock(g_mutex);
    Templates()[{module ? module : "", id}] = dialog;
}

void UnregisterDialogTemplates(const char* module) {
    std::lock_guard lock(g_mutex);
    auto& templates = Templates();
    for (auto it = templates.begin(); it != templates.end();)
        it = it->first.first == (module ? module : "") ? templates.erase(it) : std::next(it);
}

const DialogTemplate* FindDialogTemplate(const char* module, int id) {
    std::lock_guard lock(g_mutex);
    auto it = Templates().find({module ? module : "", id});
    return it == Templates().end() ? nullptr : &it->second;
}

HWND CreateDialogParam(const char* module, int templateId, HWND parent, DLGPROC proc,
                       LPARAM param) {
    const DialogTemplate* found = FindDialogTemplate(module, templateId);
    if (found == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const DialogTemplate t = *found; // a copy: a procedure may register templates
    if (!EnsureDialogClass())
        return nullptr;
    DWORD style = t.style;
    if (!(style & (WS_CHILD | WS_POPUP)))
        style |= WS_POPUP;
    // A template's size is its client area's, as its controls are placed
    // in it: the window adds its caption and edges.
    const RECT frame = wincore::FrameFor(style, 0);
    HWND dialog = CreateWindowEx(
        0, kDialogClass, t.title.c_str(), style & ~WS_VISIBLE, t.rect.left, t.rect.top,
        t.rect.right - t.rect.left + frame.left + frame.right,
        t.rect.bottom - t.rect.top + frame.top + frame.bottom, parent, nullptr, nullptr, nullptr);
    if (dialog == nullptr)
        return nullptr;
    HFONT font = MakeTemplateFont(t);
    {
        std::lock_guard lock(g_mutex);
        States()[dialog] = DialogState{font, font, false, 0};
    }
    SetWindowLongPtr(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    if (font != nullptr)
        SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    HWND first = nullptr;
    for (const DialogItemTemplate& item : t.items) {
        HWND control = CreateWindowEx(
            0, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD, item.rect.left,
            item.rect.top, item.rect.right - item.rect.left, item.rect.bottom - item.rect.top,
            dialog, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(item.id)), nullptr, nullptr);
        if (control == nullptr) {
            DestroyWindow(dialog);
            return nullptr;
        }
        if (first == nullptr)
            first = control;
        if (font != nullptr)
            SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (IsWindow(dialog) && (t.style & WS_VISIBLE))
        ShowWindow(dialog, SW_SHOW);
    return IsWindow(dialog) ? dialog : nullptr;
}

INT_PTR DialogBoxParam(const char* module, int templateId, HWND parent, DLGPROC proc,
                       LPARAM param) {
    if (FindDialogTemplate(module, templateId) == nullptr)
        return -1;
    bool parentWasEnabled = parent != nullptr && IsWindowEnabled(parent);
    if (parentWasEnabled)
        EnableWindow(parent, FALSE);
    HWND dialog = CreateDialogParam(module, templateId, parent, proc, param);
    INT_PTR result = -1;
    if (dialog != nullptr) {
        ShowWindow(dialog, SW_SHOW);
        MSG msg;
        while (!WithState(dialog, [](DialogState& s) { return s.ended; }) && IsWindow(dialog)) {
            if (GetMessage(&msg, nullptr, 0, 0) <= 0) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (!IsDialogMessage(dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
        result = WithState(dialog, [](DialogState& s) { return s.ended ? s.result : INT_PTR{0}; });
        if (IsWindow(dialog))
            DestroyWindow(dialog);
    }
    if (parentWasEnabled && IsWindow(parent))
        EnableWindow(parent, TRUE);
    return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    BOOL ended = WithState(dialog, [&](DialogState& s) {
        s.ended = true;
        s.result = result;
        return TRUE;
    });
    // The modal loop looks at the flag after each message: one more wakes
    // it, or a dialog ended by a timer or a native click would wait for
    // the next input.
    if (ended)
        PostMessage(dialog, WM_NULL, 0, 0);
    return ended;
}

namespace {

// The default push button says so in its dialog code, whatever its class.
int DefaultButtonId(HWND dialog, int chosen) {
    if (chosen != 0)
        return chosen;
    for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT))
        if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
            return GetDlgCtrlID(control);
    return 0;
}

void PressEnter(HWND dialog, HWND focus, LRESULT focusCode) {
    if (focus != dialog && (focusCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        SendMessage(focus, BM_CLICK, 0, 0);
        return;
    }
    DWORD found = static_cast<DWORD>(SendMessage(dialog, DM_GETDEFID, 0, 0));
    if (HIWORD(found) != DC_HASDEFID) {
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDOK), BN_CLICKED), 0);
        return;
    }
    HWND button = GetDlgItem(dialog, LOWORD(found));
    if (button == nullptr)
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(LOWORD(found), BN_CLICKED), 0);
    else if (IsWindowEnabled(button))
        SendMessage(button, BM_CLICK, 0, 0);
}

} // namespace

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    if (dialog == nullptr || msg == nullptr || msg->hwnd == nullptr)
        return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))
        return FALSE;
    bool enterOrEscape = msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE;
    if ((msg->message == WM_KEYDOWN || msg->message == WM_CHAR) && enterOrEscape) {
        LRESULT code =
            SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        if (!(code & DLGC_WANTALLKEYS)) {
            // Windows never makes characters of these keys in a dialog.
            if (msg->message == WM_CHAR)
                return TRUE;
            if (msg->wParam == VK_RETURN)
                PressEnter(dialog, msg->hwnd, code);
            else
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDCANCEL), BN_CLICKED),
                            0);
            return TRUE;
        }
    }
    // The caller's loop ran the pre-translate hook already.
    wincore::DispatchToWindow(msg);
    return TRUE;
}

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(WithState(dialog, [](DialogState& s) { return s.font; }));
    case WM_SETFONT:
        WithState(dialog, [&](DialogState& s) {
            s.font = reinterpret_cast<HFONT>(wParam);
            return true;
        });
        return 0;
    case WM_CLOSE:
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        return 0;
    case WM_ERASEBKGND: {
        // A dialog's face is the button-face colour.
        RECT client{};
        GetClientRect(dialog, &client);
        return wParam && FillRect(reinterpret_cast<HDC>(wParam), &client,
                                  GetSysColorBrush(COLOR_BTNFACE))
                   ? 1
                   : 0;
    }
    case DM_GETDEFID: {
        int chosen = WithState(dialog, [](DialogState& s) { return s.defaultId; });
        int id = DefaultButtonId(dialog, chosen);
        return id != 0 ? MAKELONG(static_cast<WORD>(id), DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
        WithState(dialog, [&](DialogState& s) {
            s.defaultId = static_cast<int>(wParam);
            return true;
        });
        return TRUE;
    case WM_NCDESTROY: {
        HFONT own = nullptr;
        {
            std::lock_guard lock(g_mutex);
            auto it = States().find(dialog);
            if (it != States().end()) {
                own = it->second.ownFont;
                States().erase(it);
            }
        }
        if (own != nullptr)
            DeleteObject(own);
        return DefWindowProc(dialog, message, wParam, lParam);
    }
    default:
        return DefWindowProc(dialog, message, wParam, lParam);
    }
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control != nullptr ? SendMessage(control, message, wParam, lParam) : 0;
}
