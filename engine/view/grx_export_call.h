// The pattern of every export but CreateWS: start the engine when the host
// has not, turn the handle into its control window, and answer the
// export's none-result for a foreign handle; otherwise run the operation
// inside a call of the window, so the window's objects outlive it even
// when the host releases the window from its callback.
#pragma once

#include "engine/GRX.h"
#include "engine/view/ctrl_wnd.h"
#include "engine/view/grx_library.h"

#include <climits>

class CWBWindowView;

// fn(CWBCtrlWnd&) for the live control window of worksheet; none
// otherwise.
template <class Result, class Fn> Result WithWindow(HWND worksheet, Result none, Fn fn) {
    EnsureEngineStarted();
    CWBCtrlWnd* window = CWBCtrlWnd::FromHandle(worksheet);
    if (window == nullptr)
        return none;
    CWBCtrlWnd::Call call(window);
    return fn(*window);
}

// fn(CWBCtrl&) for the control of a live control window; none otherwise.
template <class Result, class Fn> Result WithControl(HWND worksheet, Result none, Fn fn) {
    return WithWindow(worksheet, none,
                      [&](CWBCtrlWnd& window) -> Result { return fn(window.Control()); });
}

template <class Fn> void WithControl(HWND worksheet, Fn fn) {
    WithControl(worksheet, 0, [&](CWBCtrl& control) {
        fn(control);
        return 0;
    });
}

// fn(CWBWindowView*) for the view of a live control window; none also
// while the control has no view.
template <class Result, class Fn> Result WithView(HWND worksheet, Result none, Fn fn) {
    return WithControl(worksheet, none, [&](CWBCtrl& control) {
        CWBWindowView* view = control.View();
        return view != nullptr ? fn(view) : none;
    });
}

template <class Fn> void WithView(HWND worksheet, Fn fn) {
    WithView(worksheet, 0, [&](CWBWindowView* view) {
        fn(view);
        return 0;
    });
}

// A host's long (64 bits here) as the engine's 32-bit value: one outside
// the range becomes the nearest end, which every check refuses as it would
// the value itself (and which stays below 1 where that means "current").
inline LONG ToEngineLong(long value) {
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<LONG>(value);
}
