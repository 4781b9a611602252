// The process-wide records behind window handles and classes. Internal to
// the window layer. A record's fields are read and written on the thread
// that owns the window; the handle table and the parent/child links are
// guarded by one mutex, held only for short look-ups, never while a window
// procedure runs.
#pragma once

#include "platform/syserr.h"
#include "platform/types.h"
#include "platform/window/rect_region.h"
#include "platform/window/window_types.h"

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wincore {

struct ScrollBarState {
    int min = 0;
    int max = 0;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    UINT disabledArrows = 0;
    bool set = false; // scroll information was given at least once
};

struct WindowClassInfo {
    ATOM atom = 0;
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtraBytes = 0;
    int windowExtraBytes = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::string menuName;
    bool hasMenuName = false;
    bool builtIn = false;
    // The built-in class whose native control shows the windows (one of
    // kScrollBarClass, kButtonClass, kStaticClass); empty for the others.
    std::string nativeClass;
    int windowCount = 0; // guarded by the registry mutex
};

constexpr const char* kScrollBarClass = "SCROLLBAR";
constexpr const char* kButtonClass = "BUTTON";
constexpr const char* kStaticClass = "STATIC";

enum class Life { Creating, Alive, Destroying, Gone };

struct WindowRecord {
    HWND hwnd = nullptr;
    std::thread::id thread;
    std::shared_ptr<WindowClassInfo> cls; // null for adopted native windows and the desktop
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT_PTR id = 0;
    HMENU menu = nullptr;
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::vector<BYTE> extraBytes;
    std::string text;      // written under the registry mutex (other threads read it)
    HWND parent = nullptr; // null for top-level windows
    HWND owner = nullptr;
    std::vector<HWND> children; // z-order, topmost first; guarded by the registry mutex
    RECT rect{};                // window rectangle in the parent's client coordinates
    RECT frame{};               // thickness of the non-client parts on each side
    Life life = Life::Creating;
    bool freeing = false; // WM_NCDESTROY is on its way
    bool adopted = false;
    bool desktop = false;
    bool iconic = false;
    bool zoomed = false;
    DWORD kind = 0;
    void* object = nullptr;
    void* native = nullptr;
    RectRegion update;
    bool erasePending = false;
    ScrollBarState bars[3]; // SB_HORZ, SB_VERT, SB_CTL
    bool scrollBarControl = false;

    bool IsChild() const { return parent != nullptr; }
    int ClientWidth() const;
    int ClientHeight() const;
    RECT ClientRect() const { return RECT{0, 0, ClientWidth(), ClientHeight()}; }
};
using RecordPtr = std::shared_ptr<WindowRecord>;

std::mutex& RegistryMutex();

// A live record (including one being created or destroyed), for any thread;
// null for a foreign handle.
RecordPtr Find(HWND hwnd);
// A live record of the calling thread; otherwise sets the last error and
// answers null.
RecordPtr FindOwn(HWND hwnd);
HWND NewHandle();
void Register(const RecordPtr& record);
void Unregister(HWND hwnd);

RecordPtr Desktop();
// Parent links (top-level windows hang under the desktop).
void LinkChild(const RecordPtr& child, bool atTop);
void UnlinkChild(const RecordPtr& child);
std::vector<HWND> ChildrenOf(HWND parent); // null: the top-level windows
std::vector<RecordPtr> LiveRecords();
// The title, safe to read from any thread.
std::string TitleOf(const RecordPtr& record);

// The thickness of the non-client parts a style asks for.
RECT FrameFor(DWORD style, DWORD exStyle);

// Sets the calling thread's last error; answers the given value.
template <class T> T Fail(DWORD error, T value);
void SetError(DWORD error);

template <class T> T Fail(DWORD error, T value) {
    SetError(error);
    return value;
}

} // namespace wincore
