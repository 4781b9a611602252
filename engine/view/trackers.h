// The mouse trackers: one process-wide object per kind of mouse
// interaction. A view's hit test makes one of them current; the view's
// button messages then go to it.
#pragma once

#include "engine/core/model/ranges.h"
#include "platform/gdi/gdi_types.h"
#include "platform/types.h"

class AxisInfo;
class CWBDrawObj;
class CWBWindowView;

class CWBTracker {
public:
    enum AutoScrollBits : WORD { kScrollRows = 0x01, kScrollColumns = 0x02, kScrollBoth = 0x03 };

    CWBTracker(int cursor, bool autoScroll)
        : m_cursor(cursor), m_autoScroll(autoScroll ? kScrollBoth : 0) {}
    virtual ~CWBTracker() = default;
    CWBTracker(const CWBTracker&) = delete;
    CWBTracker& operator=(const CWBTracker&) = delete;

    virtual void ButtonDown(CWBWindowView&, UINT /*flags*/, int /*x*/, int /*y*/) {}
    virtual void Move(CWBWindowView&, UINT /*flags*/, int /*x*/, int /*y*/) {}
    virtual void LeftUp(CWBWindowView&, UINT /*flags*/, int /*x*/, int /*y*/) {}
    virtual void LeftDoubleClick(CWBWindowView&, UINT /*flags*/, int /*x*/, int /*y*/) {}
    virtual void RightUp(CWBWindowView&, UINT /*flags*/, int /*x*/, int /*y*/) {}
    virtual void RightDoubleClick(CWBWindowView&, UINT /*flags*/, int /*x*/, int /*y*/) {}
    // Whether the point is this tracker's.
    virtual bool HitTest(CWBWindowView&, int /*x*/, int /*y*/) { return false; }
    // Whether the capture stays after the button is released: no kind here.
    virtual bool KeepsTracking() const { return false; }
    // The view scrolled by (dx, dy) pixels during a drag.
    virtual void Scrolled(int /*dx*/, int /*dy*/) {}
    // Draws what the drag shows (its outline) into the paint's DC.
    virtual void DrawFeedback(CWBWindowView&, HDC) {}

    int Cursor() const { return m_cursor; }
    WORD AutoScroll() const { return m_autoScroll; }

protected:
    int m_cursor;
    WORD m_autoScroll;
};

// The trackers that hold a drawing object while they run.
class CWBObjectTracker : public CWBTracker {
public:
    using CWBTracker::CWBTracker;
    // Ends the tracking of the object (its being-created mark is cleared)
    // and forgets it.
    void ReleaseObject(CWBWindowView& view);
    CWBDrawObj* Object() const { return m_object; }
    void Forget(const CWBDrawObj* object) {
        if (m_object == object)
            m_object = nullptr;
    }
    void Scrolled(int dx, int dy) override;
    void DrawFeedback(CWBWindowView& view, HDC dc) override;

protected:
    CWBDrawObj* m_object = nullptr;
    RECT m_objectRect{}; // the object's displayed rectangle when found
    POINT m_start{};
};

// The process-wide trackers, made on first use.
struct Trackers {
    CWBTracker& idleUnfocused;
    CWBTracker& idleFocused;
    CWBTracker& cellClick;
    CWBTracker& cellSelection;
    CWBObjectTracker& objectEvent;
    CWBObjectTracker& objectDrag;
    CWBObjectTracker& objectCreation;
    CWBTracker& fillHandle;
    CWBTracker& sheetTab;
    CWBTracker& tabSplitter;
};
Trackers& TheTrackers();

// The process-wide mouse state of the capture handlers.
struct MouseState {
    UINT flags = 0;
    POINT point{-1, -1};
    DWORD lastLeftDown = 0; // GetTickCount of the last left-button-down
};
MouseState& TheMouseState();

// Ends the creation the creation tracker holds for `view` at once (the
// object stays); false when it holds none for it.
bool EndObjectCreation(CWBWindowView& view);
bool IsCreatingObjectIn(const CWBWindowView& view);
// The first pixel of the cells along an axis, past its headings.
LONG CellsStart(const AxisInfo& axis);

// The drawing object being edited, process-wide (none is edited here).
CWBDrawObj* EditedObject();
// Clears the edited object when it is `object`.
void ForgetEditedObject(const CWBDrawObj* object);
