// Window classes: registered by name, process-wide; "SCROLLBAR", "BUTTON"
// and "STATIC" are built in.
#include "platform/window/core.h"
#include "platform/window/input.h"
#include "platform/window/window.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace wincore {

namespace {

struct ClassTable {
    std::mutex mutex;
    std::map<ATOM, std::shared_ptr<WindowClassInfo>> classes;
};

std::shared_ptr<WindowClassInfo> MakeClass(const WNDCLASS& wc, ATOM atom) {
    auto info = std::make_shared<WindowClassInfo>();
    info->atom = atom;
    info->name = wc.lpszClassName;
    info->style = wc.style;
    info->proc = wc.lpfnWndProc;
    info->classExtraBytes = wc.cbClsExtra;
    info->windowExtraBytes = wc.cbWndExtra;
    info->instance = wc.hInstance;
    info->icon = wc.hIcon;
    info->cursor = wc.hCursor;
    info->background = wc.hbrBackground;
    if (wc.lpszMenuName) {
        info->hasMenuName = true;
        info->menuName = IS_INTRESOURCE(wc.lpszMenuName) ? std::string() : wc.lpszMenuName;
    }
    return info;
}

void AddBuiltIn(ClassTable& t, WNDCLASS wc, const char* nativeClass) {
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    ATOM atom = AddAtom(wc.lpszClassName);
    auto info = MakeClass(wc, atom);
    info->builtIn = true;
    info->nativeClass = nativeClass;
    t.classes.emplace(atom, info);
}

ClassTable& Classes() {
    static ClassTable* table = [] {
        auto* t = new ClassTable;
        WNDCLASS scrollBar{};
        scrollBar.style = CS_DBLCLKS | CS_VREDRAW | CS_HREDRAW | CS_PARENTDC | CS_GLOBALCLASS;
        scrollBar.lpfnWndProc = ScrollBarControlProc;
        scrollBar.lpszClassName = "ScrollBar";
        AddBuiltIn(*t, scrollBar, kScrollBarClass);
        WNDCLASS button{};
        button.style = CS_DBLCLKS | CS_VREDRAW | CS_HREDRAW | CS_PARENTDC | CS_GLOBALCLASS;
        button.lpfnWndProc = ButtonControlProc;
        button.cbWndExtra = static_cast<int>(sizeof(LONG_PTR)); // the check state
        button.lpszClassName = "Button";
        AddBuiltIn(*t, button, kButtonClass);
        WNDCLASS label{};
        label.style = CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS;
        label.lpfnWndProc = StaticControlProc;
        label.lpszClassName = "Static";
        AddBuiltIn(*t, label, kStaticClass);
        return t;
    }();
    return *table;
}

ATOM AtomOf(LPCSTR nameOrAtom) {
    if (!nameOrAtom)
        return 0;
    if (IS_INTRESOURCE(nameOrAtom))
        return static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(nameOrAtom));
    return FindAtom(nameOrAtom);
}

// The built-in control class a new class copies: the one whose attributes
// (what GetClassInfo answers for it, apart from name, procedure and
// instance) it has, as a class registered from GetClassInfo of a built-in
// with a procedure of its own does.
std::string CopiedNativeClass(ClassTable& t, const WindowClassInfo& made) {
    for (const auto& [atom, info] : t.classes)
        if (!info->nativeClass.empty() && info->style == made.style &&
            info->classExtraBytes == made.classExtraBytes &&
            info->windowExtraBytes == made.windowExtraBytes && info->icon == made.icon &&
            info->cursor == made.cursor && info->background == made.background &&
            info->hasMenuName == made.hasMenuName && info->menuName == made.menuName)
            return info->nativeClass;
    return {};
}

} // namespace

std::shared_ptr<WindowClassInfo> FindClass(LPCSTR nameOrAtom) {
    ClassTable& t = Classes();
    ATOM atom = AtomOf(nameOrAtom);
    std::lock_guard lock(t.mutex);
    auto it = t.classes.find(atom);
    return it == t.classes.end() ? nullptr : it->second;
}

} // namespace wincore

using namespace wincore;

ATOM RegisterClass(const WNDCLASS* wc) {
    if (!wc || !wc->lpfnWndProc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) ||
        !*wc->lpszClassName || wc->cbClsExtra < 0 || wc->cbWndExtra < 0)
        return Fail<ATOM>(ERROR_INVALID_PARAMETER, 0);
    ClassTable& t = Classes();
    ATOM atom = AddAtom(wc->lpszClassName);
    if (!atom)
        return Fail<ATOM>(ERROR_NOT_ENOUGH_MEMORY, 0);
    std::lock_guard lock(t.mutex);
    if (t.classes.count(atom))
        return Fail<ATOM>(ERROR_CLASS_ALREADY_EXISTS, 0);
    auto info = MakeClass(*wc, atom);
    info->nativeClass = CopiedNativeClass(t, *info);
    t.classes.emplace(atom, info);
    return atom;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
    ClassTable& t = Classes();
    ATOM atom = AtomOf(className);
    std::lock_guard tableLock(t.mutex);
    auto it = t.classes.find(atom);
    if (it == t.classes.end())
        return Fail<BOOL>(ERROR_CLASS_DOES_NOT_EXIST, FALSE);
    if (it->second->builtIn)
        return Fail<BOOL>(ERROR_ACCESS_DENIED, FALSE);
    std::lock_guard registryLock(RegistryMutex());
    if (it->second->windowCount > 0)
        return Fail<BOOL>(ERROR_CLASS_HAS_WINDOWS, FALSE);
    t.classes.erase(it);
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* wc) {
    auto info = FindClass(className);
    if (!info)
        return Fail<BOOL>(ERROR_CLASS_DOES_NOT_EXIST, FALSE);
    if (!wc)
        return Fail<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
    wc->style = info->style;
    wc->lpfnWndProc = info->proc;
    wc->cbClsExtra = info->classExtraBytes;
    wc->cbWndExtra = info->windowExtraBytes;
    wc->hInstance = info->instance;
    wc->hIcon = info->icon;
    wc->hCursor = info->cursor;
    wc->hbrBackground = info->background;
    wc->lpszMenuName = info->hasMenuName ? info->menuName.c_str() : nullptr;
    wc->lpszClassName = info->name.c_str();
    return TRUE;
}

ULONG_PTR GetClassLongPtr(HWND hwnd, int index) {
    RecordPtr record = Find(hwnd);
    if (!record)
        return Fail<ULONG_PTR>(ERROR_INVALID_WINDOW_HANDLE, 0);
    const auto& info = record->cls;
    if (!info)
        return 0;
    switch (index) {
    case GCLP_WNDPROC:
        return reinterpret_cast<ULONG_PTR>(info->proc);
    case GCL_STYLE:
        return info->style;
    case GCLP_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(info->cursor);
    case GCLP_HICON:
        return reinterpret_cast<ULONG_PTR>(info->icon);
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(info->background);
    case GCLP_HMODULE:
        return reinterpret_cast<ULONG_PTR>(info->instance);
    case GCL_CBWNDEXTRA:
        return static_cast<ULONG_PTR>(info->windowExtraBytes);
    case GCL_CBCLSEXTRA:
        return static_cast<ULONG_PTR>(info->classExtraBytes);
    case GCLP_MENUNAME:
        return info->hasMenuName ? reinterpret_cast<ULONG_PTR>(info->menuName.c_str()) : 0;
    case GCW_ATOM:
        return info->atom;
    default:
        return Fail<ULONG_PTR>(ERROR_INVALID_INDEX, 0);
    }
}

int GetClassName(HWND hwnd, LPSTR buffer, int bufferSize) {
    RecordPtr record = Find(hwnd);
    if (!record)
        return Fail<int>(ERROR_INVALID_WINDOW_HANDLE, 0);
    if (!buffer || bufferSize <= 0)
        return Fail<int>(ERROR_INSUFFICIENT_BUFFER, 0);
    std::string name = record->desktop ? "#32769" : record->cls ? record->cls->name : "";
    int count = std::min(static_cast<int>(name.size()), bufferSize - 1);
    std::memcpy(buffer, name.data(), static_cast<size_t>(count));
    buffer[count] = '\0';
    return count;
}
