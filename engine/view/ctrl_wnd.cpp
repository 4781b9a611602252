// The worksheet control window: making and ending the view, routing the
// window's messages to it, and the window's end by ReleaseWS or by its
// parent.
#include "engine/view/ctrl_wnd.h"

#include "engine/core/book/search.h"
#include "engine/core/framework/error_boundary.h"
#include "engine/core/framework/format_text.h"
#include "engine/view/iface_entry.h"
#include "engine/view/iface_load.h"
#include "engine/view/window_view.h"
#include "platform/clipboard.h"
#include "platform/responder.h"
#include "platform/syserr.h"
#include "platform/window.h"

#include <algorithm>
#include <vector>

namespace {
// The events the host hears from a new worksheet window: selection
// changed, recalculation done, button released and double click on a cell,
// pane layout changed.
constexpr UINT kHostEvents[] = {WBEVENT_SEL_CHANGE, WBEVENT_CALC_DONE, WBEVENT_CELL_CLICK,
                                WBEVENT_CELL_DBLCLK, WBEVENT_LAYOUT_CHANGED};
} // namespace

// ---- CWBCtrl

WBError CWBCtrl::Create(CWBWindowView* view) {
    CWBWindowView* made = nullptr;
    WBError error = CatchEngineErrors(WBCatchSite::Edit, [&] {
        made = view != nullptr ? view : new CWBWindowView;
        made->Attach(nullptr);
        return WBERR_NONE;
    });
    if (error != WBERR_NONE) {
        delete made;
        made = nullptr;
        error = WBERR_MEMORY;
    }
    m_view = made;
    m_valid = error == WBERR_NONE ? 1 : 0;
    return error;
}

void CWBCtrl::Destroy() {
    if (m_valid == 0)
        return;
    CWBWindowView* view = m_view;
    m_view = nullptr;
    m_valid = 0;
    if (view == nullptr)
        return;
    view->SetBookSheet(nullptr, 0, true, 0, false);
    delete view;
}

WBError CWBCtrl::Reset() {
    if (m_view == nullptr) {
        if (WBError error = Create(); error != WBERR_NONE)
            return error;
    }
    return ResetBook(m_view);
}

WBError CWBCtrl::Load(const char* path, int* fileType) {
    if (m_view == nullptr) {
        if (WBError error = Create(); error != WBERR_NONE)
            return error;
    }
    return ReadFile(m_view, path, fileType);
}

WBError CWBCtrl::LoadBin(HGLOBAL block, int reservedBytes) {
    if (m_view == nullptr) {
        if (WBError error = Create(); error != WBERR_NONE)
            return error;
    }
    return ReadBinaryFile(m_view, block, reservedBytes);
}

LRESULT CWBCtrl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWBWindowView* view = m_view;
    if (view == nullptr || view->GetWindow() == nullptr)
        return 0;
    switch (message) {
    case WM_CREATE:
    case WM_DESTROY:
    case WM_CLOSE:
    case WM_MOUSEACTIVATE:
    case WM_NCCREATE:
    case WM_NCDESTROY:
        if (CWBView::EventProc host = view->GetEventProcess())
            return host(view->GetWindow(), message, wParam, lParam);
        return ::DefWindowProcA(window, message, wParam, lParam);
    case WM_RENDERFORMAT:
        view->RenderClipboardText(static_cast<UINT>(wParam));
        return 0;
    case WM_DESTROYCLIPBOARD:
        // The engine puts nothing on the clipboard: nothing to drop.
        return 0;
    case WM_RENDERALLFORMATS:
        if (::OpenClipboard(window)) {
            ::SendMessage(window, WM_RENDERFORMAT, 1, 0);
            ::CloseClipboard();
        }
        return 0;
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
        CWSWnd::DispatchToObject(view, message, wParam, lParam);
        return 0;
    default:
        return CWSWnd::DispatchToObject(view, message, wParam, lParam);
    }
}

int CWBCtrl::GetSelectedWS(LONG sheet) {
    if (m_view == nullptr || ToView(m_view) != WBERR_NONE ||
        CheckSheet(m_view, sheet) != WBERR_NONE)
        return 0;
    return m_view->BookWindow().IsSheetSelected(sheet) ? 1 : 0;
}

WBError CWBCtrl::SetSelectedWS(LONG sheet, bool selected) {
    if (m_view == nullptr)
        return WBERR_MEMORY;
    if (WBError error = ToView(m_view); error != WBERR_NONE)
        return error;
    if (WBError error = CheckSheet(m_view, sheet); error != WBERR_NONE)
        return error;
    // The sheet shown always stays selected.
    if (sheet != m_view->GetSheetIndex() || selected)
        m_view->SetSheetSelected(sheet, selected);
    return WBERR_NONE;
}

// ---- CWBCtrlWnd

namespace {
// Every control window object of the process, until it is deleted.
std::vector<CWBCtrlWnd*>& LiveControlWindows() {
    static std::vector<CWBCtrlWnd*> windows;
    return windows;
}
} // namespace

bool CWBCtrlWnd::ReleaseAll() {
    std::vector<CWBCtrlWnd*>& live = LiveControlWindows();
    // A call still running (the host detaching from a callback) would find
    // its objects gone: nothing is released then.
    for (const CWBCtrlWnd* window : live)
        if (window->m_calls > 0)
            return false;
    while (!live.empty())
        live.back()->Release(); // deletes it, which takes it off the list
    return true;
}

CWBCtrlWnd::CWBCtrlWnd(CWBWindowView* view) {
    LiveControlWindows().push_back(this);
    if (m_control.Create(view) != WBERR_NONE)
        return;
    m_control.Reset();
    if (CWBWindowView* view = m_control.View())
        for (UINT code : kHostEvents)
            view->EnableEvent(code, true);
}

CWBCtrlWnd::~CWBCtrlWnd() {
    m_control.Destroy();
    SetSearch(nullptr);
    std::vector<CWBCtrlWnd*>& live = LiveControlWindows();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

CWBCtrlWnd::Call::~Call() {
    if (--m_window->m_calls == 0 && m_window->m_ended)
        delete m_window;
}

HWND CWBCtrlWnd::CreateWorksheet(CWBCtrlWnd* window, LPCSTR className, LPCSTR windowName,
                                 DWORD style, const RECT& rect, HWND parent, UINT id) {
    Call call(window);
    RegisterCtrlClass(className);
    if (window->Create(className, windowName, style, rect, CWSWnd::FromHwnd(parent), id) &&
        FromHandle(window->m_hWnd) == window)
        return window->m_hWnd;
    const DWORD error = ::GetLastError();
    // Nothing of the half-made window stays behind.
    window->Release();
    char text[64];
    FormatText(text, sizeof text, "Create Failed (%d)", static_cast<int>(error));
    ::MessageBoxA(nullptr, text, "GRX", MB_OK);
    return nullptr;
}

CWBCtrlWnd* CWBCtrlWnd::FromHandle(HWND hwnd) {
    if (hwnd == nullptr || ::GetWindowKind(hwnd) != kWindowKind)
        return nullptr;
    auto* window = dynamic_cast<CWBCtrlWnd*>(CWSWnd::FromHwndPermanent(hwnd));
    return window != nullptr && !window->m_ended ? window : nullptr;
}

LRESULT CWBCtrlWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_ended)
        return CWSWnd::WindowProc(message, wParam, lParam);
    Call call(this);
    if (message == WM_DESTROY)
        Unbind();
    if (message == WM_CHAR) {
        // Character 0 never reaches the view; the others as a signed
        // 16-bit value.
        if (LOWORD(wParam) == 0)
            return 0;
        wParam = static_cast<WPARAM>(static_cast<LPARAM>(static_cast<SHORT>(LOWORD(wParam))));
    }
    LRESULT result = m_attached != 0 ? m_control.WindowProc(m_hWnd, message, wParam, lParam)
                                     : ::DefWindowProcA(m_hWnd, message, wParam, lParam);
    if (message == WM_CREATE && result != -1 && m_control.View() != nullptr) {
        // The view draws into this window; it has none of its own.
        m_control.View()->BindWindow(m_hWnd);
        m_attached = 1;
        ::SetWindowKind(m_hWnd, kWindowKind);
    }
    return result;
}

BOOL CWBCtrlWnd::PreTranslateMessage(MSG* msg) {
    if (m_ended || m_control.View() == nullptr)
        return FALSE;
    Call call(this);
    return m_control.View()->PreTranslate(msg);
}

void CWBCtrlWnd::OnNcDestroy() {
    CWSWnd::OnNcDestroy();
    // A window destroyed by its parent: its handle is foreign now and its
    // objects go with it rather than stay behind unreachable.
    Call call(this);
    End();
}

void CWBCtrlWnd::Release() {
    Call call(this);
    End();
}

void CWBCtrlWnd::End() {
    if (m_ended)
        return;
    m_ended = true;
    Unbind();
    if (m_hWnd != nullptr && FromHwndPermanent(m_hWnd) == this) {
        ::SetWindowKind(m_hWnd, 0);
        if (::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
        if (m_hWnd != nullptr)
            Detach();
    }
}

void CWBCtrlWnd::Unbind() {
    if (m_attached == 0)
        return;
    m_attached = 0;
    if (CWBWindowView* view = m_control.View()) {
        // A drag or pan of the view ends with its window.
        view->CancelObjectTracking();
        view->StopTimer1();
        view->BindWindow(nullptr);
    }
}

void CWBCtrlWnd::SetSearch(CWBSearch* search) {
    if (search == m_search)
        return;
    delete m_search;
    m_search = search;
}

void RegisterCtrlClass(LPCSTR className) {
    if (className == nullptr)
        return;
    WNDCLASS wc{};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = WSWndProc;
    wc.hInstance = EngineInstance();
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = className;
    // A class an earlier window registered stays in use.
    ::RegisterClass(&wc);
}
