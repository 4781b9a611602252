// Exports: making and ending worksheet windows, the host callback and the
// view's number.
#include "engine/view/grx_export_call.h"
#include "engine/view/view_ids.h"
#include "engine/view/window_view.h"

extern "C" GRX_API HWND CreateWS(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                                 HWND parent, UINT id, LPCSTR /*reserved*/) {
    EnsureEngineStarted();
    return CWBCtrlWnd::CreateWorksheet(new CWBCtrlWnd, className, windowName, style, rect, parent,
                                       id);
}

extern "C" GRX_API void ReleaseWS(HWND worksheet) {
    EnsureEngineStarted();
    if (CWBCtrlWnd* window = CWBCtrlWnd::FromHandle(worksheet))
        window->Release();
}

extern "C" GRX_API void SetEventProcess(HWND worksheet, GRXEventProc callback) {
    WithView(worksheet, [&](CWBWindowView* view) { view->SetEventProcess(callback); });
}

extern "C" GRX_API long GetWS(HWND worksheet) {
    return WithView(worksheet, 0L, [](CWBWindowView* view) -> long { return ViewIdOf(view); });
}
