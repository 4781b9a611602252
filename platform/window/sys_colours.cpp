// SetSysColors: the drawing layer keeps the table; the windows are told.
#include "platform/gdi/internal/sys_colours.h"
#include "platform/gdi/objects.h"
#include "platform/window/core.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"

using namespace wincore;

BOOL SetSysColors(int count, const int* elements, const COLORREF* values) {
    if (count <= 0 || !elements || !values)
        return Fail<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
    for (int i = 0; i < count; ++i)
        if (elements[i] < 0 || elements[i] >= platform::gdi::kSysColours)
            return Fail<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
    platform::gdi::storeSysColours(count, elements, values);
    for (HWND top : ChildrenOf(nullptr)) {
        RecordPtr record = Find(top);
        if (!record || record->life != Life::Alive)
            continue;
        if (record->thread == std::this_thread::get_id())
            CallProc(record, WM_SYSCOLORCHANGE, 0, 0);
        else
            PostMessage(top, WM_SYSCOLORCHANGE, 0, 0);
    }
    return TRUE;
}
