// The worksheet window a probe program drives, as a host makes one: a
// window of the platform's headless backend as its parent, then GRX's
// public header alone.
#pragma once

#include "engine/GRX.h"
#include "platform/window.h"

// The worksheet window (null when it cannot be made); *parent receives
// its parent, which the probe destroys at the end.
inline HWND MakeProbeWorksheet(HWND* parent) {
    WNDCLASS frameClass{};
    frameClass.lpfnWndProc = DefWindowProc;
    frameClass.lpszClassName = "ProbeFrame";
    RegisterClass(&frameClass);
    *parent = CreateWindowEx(0, "ProbeFrame", "probe", WS_OVERLAPPED, 0, 0, 640, 480, nullptr,
                             nullptr, nullptr, nullptr);
    RECT place{0, 0, 600, 400};
    return CreateWS("GRX_CTRL", "probe", 0, place, *parent, 1, nullptr);
}
