// The window tree and the values a window carries.
#include "platform/window/backend.h"
#include "platform/window/core.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

using namespace wincore;

HWND GetParent(HWND hwnd) {
    RecordPtr record = Find(hwnd);
    if (!record)
        return Fail<HWND>(ERROR_INVALID_WINDOW_HANDLE, nullptr);
    if (record->parent)
        return record->parent;
    return (record->style & WS_POPUP) ? record->owner : nullptr;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    RecordPtr record = Find(hwnd);
    if (!record)
        return Fail<HWND>(ERROR_INVALID_WINDOW_HANDLE, nullptr);
    if (relation == GW_CHILD) {
        auto children = ChildrenOf(hwnd);
        return children.empty() ? nullptr : children.front();
    }
    if (relation == GW_OWNER)
        return record->owner;
    if (record->desktop)
        return nullptr;
    auto siblings = ChildrenOf(record->parent);
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    if (it == siblings.end())
        return nullptr;
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings.front();
    case GW_HWNDLAST:
        return siblings.back();
    case GW_HWNDNEXT:
        return (it + 1 == siblings.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return it == siblings.begin() ? nullptr : *(it - 1);
    default:
        return Fail<HWND>(ERROR_INVALID_PARAMETER, nullptr);
    }
}

BOOL IsChild(HWND parent, HWND hwnd) {
    RecordPtr record = Find(hwnd);
    while (record && record->parent) {
        if (record->parent == parent)
            return TRUE;
        record = Find(record->parent);
    }
    return FALSE;
}

HWND GetDlgItem(HWND parent, int id) {
    if (!Find(parent))
        return Fail<HWND>(ERROR_INVALID_WINDOW_HANDLE, nullptr);
    for (HWND child : ChildrenOf(parent)) {
        RecordPtr c = Find(child);
        if (c && static_cast<int>(c->id) == id)
            return child;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    RecordPtr record = Find(hwnd);
    if (!record)
        return Fail<int>(ERROR_INVALID_WINDOW_HANDLE, 0);
    return static_cast<int>(record->id);
}

HWND FindWindow(LPCSTR className, LPCSTR windowName) {
    std::shared_ptr<WindowClassInfo> cls;
    if (className) {
        cls = FindClass(className);
        if (!cls)
            return nullptr;
    }
    for (HWND top : ChildrenOf(nullptr)) {
        RecordPtr r = Find(top);
        if (!r || (cls && r->cls != cls))
            continue;
        if (windowName && strcasecmp(windowName, TitleOf(r).c_str()) != 0)
            continue;
        return top;
    }
    return nullptr;
}

namespace {

template <class T> bool ExtraBytesFit(const RecordPtr& record, int index) {
    return index >= 0 && static_cast<size_t>(index) + sizeof(T) <= record->extraBytes.size();
}

template <class T> T ReadExtra(const RecordPtr& record, int index) {
    T value;
    std::memcpy(&value, record->extraBytes.data() + index, sizeof(T));
    return value;
}

template <class T> T SwapExtra(const RecordPtr& record, int index, T value) {
    T old = ReadExtra<T>(record, index);
    std::memcpy(record->extraBytes.data() + index, &value, sizeof(T));
    return old;
}

} // namespace

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
    RecordPtr record = Find(hwnd);
    if (!record)
        return Fail<LONG_PTR>(ERROR_INVALID_WINDOW_HANDLE, 0);
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(record->proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(record->instance);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(record->parent ? record->parent : record->owner);
    case GWLP_ID:
        return static_cast<LONG_PTR>(record->id);
    case GWL_STYLE:
        return static_cast<LONG_PTR>(record->style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(record->exStyle);
    case GWLP_USERDATA:
        return record->userData;
    default:
        if (ExtraBytesFit<LONG_PTR>(record, index))
            return ReadExtra<LONG_PTR>(record, index);
        return Fail<LONG_PTR>(ERROR_INVALID_INDEX, 0);
    }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    RecordPtr record = FindOwn(hwnd);
    if (!record || record->desktop)
        return Fail<LONG_PTR>(ERROR_ACCESS_DENIED, 0);
    LONG_PTR old = GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWLP_WNDPROC:
        if (!value)
            return Fail<LONG_PTR>(ERROR_INVALID_PARAMETER, 0);
        record->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWLP_HINSTANCE:
        record->instance = reinterpret_cast<HINSTANCE>(value);
        return old;
    case GWLP_ID:
        record->id = static_cast<UINT_PTR>(value);
        return old;
    case GWL_STYLE:
        record->style = static_cast<DWORD>(value);
        return old;
    case GWL_EXSTYLE:
        record->exStyle = static_cast<DWORD>(value);
        return old;
    case GWLP_USERDATA:
        record->userData = value;
        return old;
    default:
        if (ExtraBytesFit<LONG_PTR>(record, index))
            return SwapExtra<LONG_PTR>(record, index, value);
        return Fail<LONG_PTR>(ERROR_INVALID_INDEX, 0);
    }
}

LONG GetWindowLong(HWND hwnd, int index) {
    if (index >= 0) {
        RecordPtr record = Find(hwnd);
        if (!record)
            return Fail<LONG>(ERROR_INVALID_WINDOW_HANDLE, 0);
        if (!ExtraBytesFit<LONG>(record, index))
            return Fail<LONG>(ERROR_INVALID_INDEX, 0);
        return ReadExtra<LONG>(record, index);
    }
    return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    if (index >= 0) {
        RecordPtr record = FindOwn(hwnd);
        if (!record)
            return 0;
        if (!ExtraBytesFit<LONG>(record, index))
            return Fail<LONG>(ERROR_INVALID_INDEX, 0);
        return SwapExtra<LONG>(record, index, value);
    }
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
    if (!FindOwn(hwnd))
        return FALSE;
    return static_cast<BOOL>(SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int bufferSize) {
    if (!buffer || bufferSize <= 0)
        return 0;
    buffer[0] = '\0';
    RecordPtr record = Find(hwnd);
    if (!record)
        return Fail<int>(ERROR_INVALID_WINDOW_HANDLE, 0);
    if (record->thread == std::this_thread::get_id())
        return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(bufferSize),
                                            reinterpret_cast<LPARAM>(buffer)));
    std::string title = TitleOf(record);
    int count = std::min(static_cast<int>(title.size()), bufferSize - 1);
    std::memcpy(buffer, title.data(), static_cast<size_t>(count));
    buffer[count] = '\0';
    return count;
}

int GetWindowTextLength(HWND hwnd) {
    RecordPtr record = Find(hwnd);
    if (!record)
        return Fail<int>(ERROR_INVALID_WINDOW_HANDLE, 0);
    if (record->thread == std::this_thread::get_id())
        return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
    return static_cast<int>(TitleOf(record).size());
}

BOOL SetWindowObject(HWND hwnd, void* object) {
    RecordPtr record = FindOwn(hwnd);
    if (!record || record->desktop)
        return FALSE;
    record->object = object;
    return TRUE;
}

void* GetWindowObject(HWND hwnd) {
    RecordPtr record = Find(hwnd);
    return record ? record->object : nullptr;
}

BOOL SetWindowKind(HWND hwnd, DWORD kind) {
    RecordPtr record = FindOwn(hwnd);
    if (!record || record->desktop)
        return FALSE;
    record->kind = kind;
    return TRUE;
}

DWORD GetWindowKind(HWND hwnd) {
    RecordPtr record = Find(hwnd);
    return record ? record->kind : 0;
}

void* BackendWindowOf(HWND hwnd) {
    RecordPtr record = Find(hwnd);
    return record ? record->native : nullptr;
}
