// Making and ending windows, in the order of messages Windows keeps.
#include "platform/window/backend.h"
#include "platform/window/core.h"
#include "platform/window/geometry.h"
#include "platform/window/message_queue.h"
#include "platform/window/metrics.h"
#include "platform/window/window.h"

namespace wincore {

namespace {

RecordPtr TopLevelOf(RecordPtr record) {
    while (record && record->parent)
        record = Find(record->parent);
    return record;
}

void DefaultPlacement(DWORD style, int& x, int& y, int& cx, int& cy) {
    bool overlapped = !(style & (WS_CHILD | WS_POPUP));
    if (x == CW_USEDEFAULT)
        x = y = 0;
    if (cx == CW_USEDEFAULT) {
        cx = overlapped ? GetSystemMetrics(SM_CXSCREEN) * 3 / 4 : 0;
        cy = overlapped ? GetSystemMetrics(SM_CYSCREEN) * 3 / 4 : 0;
    }
}

// WM_NCDESTROY to the children, then to the window, which then leaves the
// registry for good.
void FreeTree(const RecordPtr& record) {
    if (record->freeing)
        return;
    record->freeing = true;
    record->life = Life::Destroying;
    for (HWND child : ChildrenOf(record->hwnd))
        if (RecordPtr c = Find(child))
            FreeTree(c);
    KillTimersOf(record->hwnd);
    DropQueuedMessages(record->hwnd);
    CallProc(record, WM_NCDESTROY, 0, 0);
    UnlinkChild(record);
    Unregister(record->hwnd);
    record->life = Life::Gone;
    CurrentWindowBackend().DestroyNativeWindow(record->hwnd, record->native);
}

// WM_DESTROY to the window, then to each child: parents first.
void SendDestroyTree(const RecordPtr& record) {
    record->life = Life::Destroying;
    CallProc(record, WM_DESTROY, 0, 0);
    for (HWND child : ChildrenOf(record->hwnd)) {
        RecordPtr c = Find(child);
        if (c && (c->life == Life::Creating || c->life == Life::Alive))
            SendDestroyTree(c);
    }
}

void HideForDestruction(const RecordPtr& record) {
    if (!(record->style & WS_VISIBLE))
        return;
    bool wasShown = IsVisibleChain(record);
    record->style &= ~WS_VISIBLE;
    CurrentWindowBackend().ShowNativeWindow(record->hwnd, false);
    if (wasShown && record->parent)
        InvalidateParentArea(record, record->rect, RECT{0, 0, 0, 0});
}

} // namespace

} // namespace wincore

using namespace wincore;

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    LPVOID param) {
    auto cls = FindClass(className);
    if (!cls)
        return Fail<HWND>(ERROR_CANNOT_FIND_WND_CLASS, nullptr);
    RecordPtr parentRecord;
    if (parent && parent != GetDesktopWindow()) {
        parentRecord = Find(parent);
        if (!parentRecord || parentRecord->life == Life::Destroying)
            return Fail<HWND>(ERROR_INVALID_WINDOW_HANDLE, nullptr);
    }
    bool child = (style & WS_CHILD) != 0;
    if (child && !parentRecord)
        return Fail<HWND>(ERROR_TLW_WITH_WSCHILD, nullptr);
    if (!(style & (WS_CHILD | WS_POPUP)))
        style |= WS_CLIPSIBLINGS | WS_CAPTION;
    DefaultPlacement(style, x, y, width, height);

    auto record = std::make_shared<WindowRecord>();
    record->hwnd = NewHandle();
    record->thread = std::this_thread::get_id();
    record->cls = cls;
    record->proc = cls->proc;
    record->style = style & ~WS_VISIBLE;
    record->exStyle = exStyle;
    record->id = child ? reinterpret_cast<UINT_PTR>(menu) : 0;
    record->menu = child ? nullptr : menu;
    record->instance = instance;
    record->extraBytes.assign(static_cast<size_t>(cls->windowExtraBytes), 0);
    record->parent = child ? parentRecord->hwnd : nullptr;
    record->owner = (!child && parentRecord) ? TopLevelOf(parentRecord)->hwnd : nullptr;
    record->rect = RECT{x, y, x + width, y + height};
    record->frame = FrameFor(record->style, exStyle);
    Register(record);
    LinkChild(record, !child);

    NativeWindowRequest request{record->hwnd,
                                record->parent,
                                record->owner,
                                cls->name.c_str(),
                                windowName ? windowName : "",
                                record->style,
                                exStyle,
                                record->rect,
                                cls->nativeClass.empty() ? nullptr : cls->nativeClass.c_str()};
    record->native = CurrentWindowBackend().CreateNativeWindow(request);

    CREATESTRUCT cs{
        param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    HWND hwnd = record->hwnd;
    if (!CallProc(record, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        FreeTree(record);
        return nullptr;
    }
    if (!IsWindow(hwnd))
        return nullptr;
    if (CallProc(record, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!IsWindow(hwnd))
        return nullptr;
    AskSizeLimits(record);
    if (!IsWindow(hwnd))
        return nullptr;
    record->life = Life::Alive;
    CallProc(record, WM_SIZE, SIZE_RESTORED,
             MAKELPARAM(static_cast<WORD>(record->ClientWidth()),
                        static_cast<WORD>(record->ClientHeight())));
    POINT origin{record->rect.left + record->frame.left, record->rect.top + record->frame.top};
    if (IsWindow(hwnd))
        CallProc(record, WM_MOVE, 0,
                 MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
    if ((style & WS_VISIBLE) && IsWindow(hwnd))
        ShowWindow(hwnd, SW_SHOW);
    return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    RecordPtr record = FindOwn(hwnd);
    if (!record)
        return FALSE;
    if (record->desktop || record->life == Life::Destroying)
        return Fail<BOOL>(ERROR_ACCESS_DENIED, FALSE);
    for (const RecordPtr& other : LiveRecords())
        if (other->owner == hwnd && other->thread == record->thread)
            DestroyWindow(other->hwnd);
    HideForDestruction(record);
    ReleaseInputOf(record);
    SendDestroyTree(record);
    FreeTree(record);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    RecordPtr record = Find(hwnd);
    return record && record->life != Life::Gone;
}

HWND GetDesktopWindow() {
    return Desktop()->hwnd;
}

HWND AdoptNativeWindow(void* native, HWND parent, WNDPROC proc, DWORD style, const RECT& rect) {
    RecordPtr parentRecord;
    if (parent && parent != GetDesktopWindow()) {
        parentRecord = Find(parent);
        if (!parentRecord)
            return Fail<HWND>(ERROR_INVALID_WINDOW_HANDLE, nullptr);
    }
    if (!proc)
        return Fail<HWND>(ERROR_INVALID_PARAMETER, nullptr);
    auto record = std::make_shared<WindowRecord>();
    record->hwnd = NewHandle();
    record->thread = std::this_thread::get_id();
    record->proc = proc;
    record->style = parentRecord ? (style | WS_CHILD) : (style & ~WS_CHILD);
    record->parent = parentRecord ? parentRecord->hwnd : nullptr;
    record->rect = rect;
    record->adopted = true;
    record->native = native;
    record->life = Life::Alive;
    Register(record);
    LinkChild(record, parentRecord == nullptr);
    return record->hwnd;
}
