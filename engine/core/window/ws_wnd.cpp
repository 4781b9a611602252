/*
 * Ties window handles to CWSWnd objects and routes their messages. CreateEx pushes its object on
 * the creation chain, and the first message of the new window takes it off and attaches it, so
 * messages sent during creation already reach the object. WSWndProc then finds the object in the
 * window map and runs WindowProc in a message frame, from which DefaultProc can repeat the message
 * with its original arguments. What stays unhandled ends in DefWindowProc.
 * RegisterEngineWindowClasses has to run before windows of the two engine classes are created.
 */
#include "engine/core/window/ws_wnd.h"

#include "engine/core/framework/trace_log.h"
#include "engine/core/window/object_map.h"
#include "platform/syserr.h"

BOOL g_wsSettingsChanged = FALSE;

namespace {

constexpr char kWindowClass[] = "GRX_WIN";
constexpr char kScrollBarClass[] = "GRX_SCRLBAR";

// Window handles are never reused, so a stale entry can never answer for a
// new window.
CWSObjectMap<CWSWnd, HWND>& WindowMap() {
    static auto* map = new CWSObjectMap<CWSWnd, HWND>(512); // lives as long as the process
    return *map;
}

// One object waiting for its window. The chain owns its entries but not the objects, and the
// newest comes first, so nested creations match up.
struct CreationEntry {
    CWSWnd* object;
    CreationEntry* next;
};
CreationEntry* g_creationChain = nullptr;

// The system scroll bar's procedure, saved at registration and copied by CWSScrollBar::Create,
// which must therefore come later.
WNDPROC g_scrollBarProc = nullptr;
int g_engineInstanceAnchor = 0;

} // namespace

HINSTANCE EngineInstance() {
    // The variable's address serves as a handle unique in the process; its value is not used.
    // Registering, creating and unregistering must all name this same instance.
    return reinterpret_cast<HINSTANCE>(&g_engineInstanceAnchor);
}

void PushCreatingWindow(CWSWnd* object) {
    g_creationChain = new CreationEntry{object, g_creationChain};
}

void PopCreatingWindow(CWSWnd* object) {
    // Walking the links instead of the entries makes the head no special case: in A, B, C,
    // removing B points A's link at C. An object not in the chain is normal, since its first
    // message usually took the entry.
    for (CreationEntry** link = &g_creationChain; *link != nullptr; link = &(*link)->next) {
        if ((*link)->object == object) {
            CreationEntry* entry = *link;
            *link = entry->next;
            delete entry;
            return;
        }
    }
}

void AttachCreatingWindow(HWND hwnd) {
    // A window that already has its object must not take the entry: existing windows also receive
    // messages while another is being created.
    if (g_creationChain == nullptr || CWSWnd::FromHwndPermanent(hwnd) != nullptr)
        return;
    CreationEntry* head = g_creationChain;
    // Unlinked before attaching, so that the entry is no longer on offer to another window.
    g_creationChain = head->next;
    head->object->Attach(hwnd);
    delete head;
}

CWSWnd::CWSWnd() = default;

CWSWnd::~CWSWnd() {
    // Only the object registered for the handle destroys the window; a wrapper that merely carries
    // the handle leaves it alone.
    if (m_hWnd != nullptr && FromHwndPermanent(m_hWnd) == this) {
        if (::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
        // Tested again because the messages sent by DestroyWindow may already have detached the
        // object.
        if (m_hWnd != nullptr)
            Detach();
    }
    // Handlers further up the stack may still be running for this object. Clearing their frames
    // lets DefaultProc see that it is gone.
    for (CWSMsgFrame* frame = m_frame; frame != nullptr; frame = frame->m_prev)
        frame->m_wnd = nullptr;
    // Covers an object deleted before its window's first message, which would leave a dangling
    // pointer in the chain.
    PopCreatingWindow(this);
}

BOOL CWSWnd::Attach(HWND hwnd) {
    if (hwnd == nullptr)
        return FALSE;
    WindowMap().Add(hwnd, this);
    m_hWnd = hwnd;
    return TRUE;
}

HWND CWSWnd::Detach() {
    HWND hwnd = m_hWnd;
    if (hwnd != nullptr && FromHwndPermanent(hwnd) == this)
        WindowMap().Remove(hwnd);
    m_hWnd = nullptr;
    return hwnd;
}

CWSWnd* CWSWnd::FromHwnd(HWND hwnd) {
    return WindowMap().FindOrTemporary(hwnd);
}

CWSWnd* CWSWnd::FromHwndPermanent(HWND hwnd) {
    return WindowMap().Find(hwnd);
}

BOOL CWSWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                      int width, int height, HWND parent, HMENU menuOrId, LPVOID param) {
    // The initialisers follow CREATESTRUCT's field order, so height stands before width and y
    // before x.
    CREATESTRUCT cs{param,
                    EngineInstance(),
                    menuOrId,
                    parent,
                    height,
                    width,
                    y,
                    x,
                    static_cast<LONG>(style),
                    title,
                    className ? className : kWindowClass,
                    exStyle};
    // An override may refuse creation or have attached a window itself; the handle tells which.
    if (!PreCreateWindow(cs))
        return m_hWnd != nullptr;
    PushCreatingWindow(this);
    ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                      cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // The caller reads why creation failed after the trace line.
    const DWORD error = GetLastError();
    TraceLogInt("CreateWindowEx", cs.lpszClass, static_cast<int>(error));
    SetLastError(error);
    PopCreatingWindow(this);
    // Judged by m_hWnd, which AttachCreatingWindow sets during the call, not by the handle the
    // system returned.
    return m_hWnd != nullptr;
}

BOOL CWSWnd::Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWSWnd* parent,
                    UINT id) {
    // Edges become a size: left 10, top 20, right 110, bottom 50 give 100 by 30. Because of
    // WS_CHILD, the system takes the menu argument as the child's id.
    return CreateEx(0, className, title, style | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    parent != nullptr ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr);
}

LRESULT CWSWnd::DefaultProc() {
    // Kept in a local because the handler may delete this object, after which m_frame must not be
    // read.
    CWSMsgFrame* frame = m_frame;
    if (frame == nullptr)
        return 0;
    LRESULT result = DefWindowProc(frame->m_message, frame->m_wParam, frame->m_lParam);
    if (frame->m_wnd != nullptr) { // the object may be gone now
        frame->m_result = result;
        frame->m_flags |= WSFRAME_RESULT_SET;
    }
    return result;
}

LRESULT CWSWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A dialog procedure must not call the default window procedure, as the dialog manager does
    // its own default processing; a result of 0 is recorded instead.
    if (m_frame != nullptr && (m_frame->m_flags & WSFRAME_FROM_DIALOG)) {
        m_frame->m_result = 0;
        m_frame->m_flags |= WSFRAME_RESULT_SET;
        return 0;
    }
    // A procedure replaced on this one window comes before that of the class it was derived from,
    // and the system default comes last.
    WNDPROC previous = m_prevProc != nullptr ? m_prevProc : m_superProc;
    if (previous != nullptr)
        return ::CallWindowProcA(previous, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

BOOL CWSWnd::OnCommand(WPARAM, LPARAM) {
    // The default processing has run by now; answering TRUE for a result of 0 keeps WindowProc
    // from running it a second time.
    return DefaultProc() == 0;
}

void CWSWnd::OnNcDestroy() {
    Detach();
}

LRESULT CWSWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTINGCHANGE:
        g_wsSettingsChanged = TRUE;
        break;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        CWSWnd* child = item != nullptr ? FromHwndPermanent(item->hwndItem) : nullptr;
        // A registered child with the owner-draw flag gets the message answered as handled; other
        // items take the default path.
        if (child != nullptr && (child->m_flags & WSWND_OWNER_DRAW))
            return 1;
        break;
    }
    case WM_COMMAND:
        if (OnCommand(wParam, lParam))
            return 0;
        break;
    default:
        break;
    }
    return DefWindowProc(message, wParam, lParam);
}

BOOL CWSWnd::DestroyWindow() {
    return m_hWnd != nullptr && ::DestroyWindow(m_hWnd);
}

void CWSWnd::InvalidateClient(BOOL erase) {
    ::InvalidateRect(m_hWnd, nullptr, erase);
}

void CWSWnd::InvalidateRgn(HRGN region, BOOL erase) {
    ::InvalidateRgn(m_hWnd, region, erase);
}

CWSWnd* CWSWnd::GetDlgItem(int id) const {
    // For a control without a registered object this is one of the map's temporaries, reused in
    // turn, so the pointer should not be stored.
    return FromHwnd(::GetDlgItem(m_hWnd, id));
}

void CWSWnd::MoveWindow(const RECT& rect, BOOL repaint) {
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 repaint);
}

void CWSWnd::ScrollWindow(int dx, int dy, const RECT* area, const RECT* clip) {
    ::ScrollWindow(m_hWnd, dx, dy, area, clip);
}

LRESULT WSWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    AttachCreatingWindow(hwnd);
    CWSWnd* object = CWSWnd::FromHwndPermanent(hwnd);
    if (object == nullptr)
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    return RunInMessageFrame(object, message, wParam, lParam, 0, true,
                             [&] { return object->WindowProc(message, wParam, lParam); });
}

HWND DisableWindowAndOwners(HWND hwnd) {
    for (HWND window = hwnd; window != nullptr; window = ::GetParent(window)) {
        // EnableWindow answers nonzero for a window that was disabled before. Passing the result
        // on as stop undoes just this call's work: with A owned by B and B already disabled, A is
        // disabled and B returned, and later only A is enabled. Null means the whole chain was
        // enabled.
        if (::EnableWindow(window, FALSE))
            return window; // it was disabled already
    }
    return nullptr;
}

void EnableWindowAndOwners(HWND hwnd, HWND stop) {
    for (HWND window = hwnd; window != nullptr && window != stop; window = ::GetParent(window))
        ::EnableWindow(window, TRUE);
}

BOOL CWSScrollBar::Create(DWORD style, const RECT& rect, CWSWnd* parent, UINT id) {
    // Set before creation, since the first messages already need the system procedure for their
    // default handling.
    m_superProc = g_scrollBarProc;
    return CWSWnd::Create(kScrollBarClass, nullptr, style, rect, parent, id);
}

bool RegisterEngineWindowClasses() {
    WNDCLASS window{};
    window.lpfnWndProc = WSWndProc;
    window.hInstance = EngineInstance();
    window.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    window.lpszClassName = kWindowClass;
    bool ok = ::RegisterClass(&window) != 0;

    // "GRX_SCRLBAR" is the system scroll bar with our procedure in front;
    // what a scroll-bar object leaves unhandled goes to the system's.
    WNDCLASS scrollBar{};
    if (::GetClassInfo(nullptr, "SCROLLBAR", &scrollBar)) {
        // Has to be saved before the next line overwrites the field, or the system's procedure
        // would be lost.
        g_scrollBarProc = scrollBar.lpfnWndProc;
        scrollBar.lpfnWndProc = WSWndProc;
        scrollBar.hInstance = EngineInstance();
        scrollBar.lpszClassName = kScrollBarClass;
        // Registration stands before "&& ok" so that it is attempted even if the first class
        // failed.
        ok = ::RegisterClass(&scrollBar) != 0 && ok;
    } else {
        ok = false;
    }
    return ok;
}

void UnregisterEngineWindowClasses() {
    ::UnregisterClass(kScrollBarClass, EngineInstance());
    ::UnregisterClass(kWindowClass, EngineInstance());
}
