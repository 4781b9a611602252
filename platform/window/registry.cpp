#include "platform/window/registry.h"

#include "platform/syserr.h"
#include "platform/window/backend.h"
#include "platform/window/message_queue.h"
#include "platform/window/metrics.h"
#include "platform/window/styles.h"

#include <algorithm>
#include <unordered_map>

namespace wincore {

namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, RecordPtr> windows;
    // Handles only grow: a value once given out never names another window.
    std::uintptr_t next = 0x10010;
    RecordPtr desktop;
};

Registry& TheRegistry() {
    static Registry* registry = new Registry; // outlives every static destructor
    return *registry;
}

std::uintptr_t Key(HWND hwnd) {
    return reinterpret_cast<std::uintptr_t>(hwnd);
}

LRESULT DesktopProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_NCCREATE ? TRUE : 0;
}

RecordPtr& ParentOrDesktop(const RecordPtr& child, Registry& r, RecordPtr& holder) {
    if (child->parent) {
        auto it = r.windows.find(Key(child->parent));
        if (it != r.windows.end()) {
            holder = it->second;
            return holder;
        }
    }
    return r.desktop;
}

} // namespace

int WindowRecord::ClientWidth() const {
    if (desktop)
        return CurrentWindowBackend().ScreenSize().cx;
    return std::max(0, static_cast<int>(rect.right - rect.left - frame.left - frame.right));
}

int WindowRecord::ClientHeight() const {
    if (desktop)
        return CurrentWindowBackend().ScreenSize().cy;
    return std::max(0, static_cast<int>(rect.bottom - rect.top - frame.top - frame.bottom));
}

std::mutex& RegistryMutex() {
    return TheRegistry().mutex;
}

void SetError(DWORD error) {
    SetLastError(error);
}

RecordPtr Desktop() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    if (!r.desktop) {
        auto d = std::make_shared<WindowRecord>();
        d->hwnd = reinterpret_cast<HWND>(r.next);
        r.next += 4;
        d->desktop = true;
        d->life = Life::Alive;
        d->proc = DesktopProc;
        d->style = WS_VISIBLE | WS_CLIPCHILDREN;
        r.windows.emplace(Key(d->hwnd), d);
        r.desktop = d;
    }
    return r.desktop;
}

RecordPtr Find(HWND hwnd) {
    if (!hwnd)
        return nullptr;
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.windows.find(Key(hwnd));
    return it == r.windows.end() ? nullptr : it->second;
}

RecordPtr FindOwn(HWND hwnd) {
    RecordPtr record = Find(hwnd);
    if (!record)
        return Fail<RecordPtr>(ERROR_INVALID_WINDOW_HANDLE, nullptr);
    if (!record->desktop && record->thread != std::this_thread::get_id())
        return Fail<RecordPtr>(ERROR_WINDOW_OF_OTHER_THREAD, nullptr);
    return record;
}

HWND NewHandle() {
    Desktop();
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    HWND hwnd = reinterpret_cast<HWND>(r.next);
    r.next += 4;
    return hwnd;
}

void Register(const RecordPtr& record) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.windows.emplace(Key(record->hwnd), record);
    if (record->cls)
        ++record->cls->windowCount;
}

void Unregister(HWND hwnd) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.windows.find(Key(hwnd));
    if (it == r.windows.end())
        return;
    if (it->second->cls)
        --it->second->cls->windowCount;
    r.windows.erase(it);
}

void LinkChild(const RecordPtr& child, bool atTop) {
    Desktop();
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    RecordPtr holder;
    RecordPtr& parent = ParentOrDesktop(child, r, holder);
    auto& list = parent->children;
    list.insert(atTop ? list.begin() : list.end(), child->hwnd);
}

void UnlinkChild(const RecordPtr& child) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    RecordPtr holder;
    RecordPtr& parent = ParentOrDesktop(child, r, holder);
    if (!parent)
        return;
    auto& list = parent->children;
    list.erase(std::remove(list.begin(), list.end(), child->hwnd), list.end());
}

std::vector<HWND> ChildrenOf(HWND parent) {
    RecordPtr record = parent ? Find(parent) : Desktop();
    if (!record)
        return {};
    std::lock_guard lock(RegistryMutex());
    return record->children;
}

std::vector<RecordPtr> LiveRecords() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::vector<RecordPtr> all;
    all.reserve(r.windows.size());
    for (auto& [key, record] : r.windows)
        all.push_back(record);
    return all;
}

std::string TitleOf(const RecordPtr& record) {
    std::lock_guard lock(RegistryMutex());
    return record->text;
}

RECT FrameFor(DWORD style, DWORD exStyle) {
    int edge = 0;
    if (exStyle & WS_EX_CLIENTEDGE)
        edge += GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE)
        edge += GetSystemMetrics(SM_CXBORDER);
    if (style & WS_THICKFRAME)
        edge += GetSystemMetrics(SM_CXSIZEFRAME);
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        edge += GetSystemMetrics(SM_CXFIXEDFRAME);
    else if (style & WS_BORDER)
        edge += GetSystemMetrics(SM_CXBORDER);
    RECT frame{edge, edge, edge, edge};
    if ((style & WS_CAPTION) == WS_CAPTION)
        frame.top += GetSystemMetrics(SM_CYCAPTION);
    if (style & WS_VSCROLL)
        frame.right += GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL)
        frame.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return frame;
}

} // namespace wincore
