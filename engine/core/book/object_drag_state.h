// The one drag of a drawing object the process runs at a time: shared by
// the handles, dragging, creating and pressing.
#pragma once

#include "platform/gdi/gdi_types.h"

class CWBDrawObj;

struct DragState {
    int kind = 8;       // handle 0-7, or 8: the whole object moves
    int lastHandle = 0; // the handle HitHandle looked at last
    RECT start{};       // right and bottom inclusive
    POINT startPoint{};
    RECT track{};                       // the tracking rectangle, inclusive like start
    bool shown = false;                 // the outline is on the screen
    bool pressed = false;               // an object pressed as a button: the pressed look
    const CWBDrawObj* object = nullptr; // the object being tracked
};

DragState& ObjectDrag();
