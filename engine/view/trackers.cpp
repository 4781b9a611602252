// The mouse trackers of the worksheet view: cells, drawing objects, the
// fill handle, sheet tabs and the tab splitter.
#include "engine/view/trackers.h"

#include "engine/core/book/book.h"
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/sheet.h"
#include "engine/core/layout/view_info.h"
#include "engine/view/window_view.h"
#include "platform/clock.h"
#include "platform/window/input.h"
#include "platform/window/window.h"

#include <algorithm>

namespace {
// Option A: the cells react to the mouse; the fill handle.
constexpr WORD kCellsTakeMouse = 1u << 12;
constexpr WORD kFillHandleOn = 1u << 10;
// Option B: headings ignore double clicks; objects may be moved; the
// selection mode.
constexpr WORD kHeadingsIgnoreDoubleClicks = 1u << 2;
constexpr WORD kObjectsMovable = 1u << 3;
// The mode takes bits 12 to 14. Options of 0x2008 give (0x2008 >> 12) & 7 = 2 and also have
// kObjectsMovable set; ObjectDragTracker only asks whether the mode is non-zero.
constexpr int kObjectDragModeShift = 12;
constexpr WORD kObjectDragModeMask = 0x7;
// A release this soon after the press is a click: it moves nothing.
constexpr DWORD kClickMilliseconds = 200;
constexpr int kFillHandleSize = 6;
// Indexes count from 0, so a whole column covers rows 0 to 65,535 and a whole row covers columns 0
// to 255.
constexpr LONG kAllRowsLast = 65'535;
constexpr LONG kAllColumnsLast = 255;
// The tab ratio is kept in thousandths of the sheet area's width.
constexpr int kRatioScale = 1'000;

bool KeyDown(int key) {
    // GetKeyState sets the high bit of its SHORT while the key is down, which makes the value
    // negative. The toggle bit is the lowest one and does not count here.
    return ::GetKeyState(key) < 0;
}

bool QuickRelease() {
    // The unsigned difference stays right when the tick count wraps: a press at 0xFFFFFFF0 and a
    // release at 0x10 are 32 ms apart. Exactly 200 ms is no longer quick.
    return ::GetTickCount() - TheMouseState().lastLeftDown < kClickMilliseconds;
}

// The cell under a point, clamped to the laid-out cells.
CWBCellPos CellUnderPoint(CWBWindowView& view, int x, int y) {
    LONG row = 0;
    LONG col = 0;
    view.HitTest(x, y, true, true, &row, &col);
    // A row or column that comes back negative becomes 0, so the cell events fired from this
    // position carry no negative index.
    return {std::max<LONG>(row, 0), std::max<LONG>(col, 0)};
}

bool OnHeading(CWBWindowView& view, int x, int y) {
    const ViewInfo& info = view.Screen();
    // One heading band is enough, so the corner where the two meet counts as well.
    return x < CellsStart(info.Columns()) || y < CellsStart(info.Rows());
}

// ---- Idle: does nothing.
class IdleTracker final : public CWBTracker {
public:
    // Both idle trackers are of this kind and behave alike; only their addresses tell the focused
    // one from the unfocused one.
    IdleTracker() : CWBTracker(0, false) {}
};

// ---- Cells: events without selecting; the selection kind selects first.
class CellClickTracker : public CWBTracker {
public:
    CellClickTracker(int cursor, bool autoScroll) : CWBTracker(cursor, autoScroll) {}

    // There is no lower limit, because the headings before the cells belong to this tracker too.
    // The End() pixel itself still counts.
    bool HitTest(CWBWindowView& view, int x, int y) override {
        const ViewInfo& info = view.Screen();
        return x <= info.Columns().End() && y <= info.Rows().End();
    }
    // The click is reported first; then a pending cut moves to the cell.
    void LeftUp(CWBWindowView& view, UINT, int x, int y) override {
        const CWBCellPos cell = CellUnderPoint(view, x, y);
        view.FireCellClick(cell.row, cell.col);
        view.ErrorBox(view.CompletePendingCut());
    }
    void LeftDoubleClick(CWBWindowView& view, UINT, int x, int y) override {
        // With the option set, a heading never fires the double-click event. On a protected sheet
        // the user gets the protection error instead.
        if ((view.SheetWindow().optionsB & kHeadingsIgnoreDoubleClicks) != 0 &&
            OnHeading(view, x, y)) {
            if (view.GetSheet() != nullptr && view.GetSheet()->IsProtected())
                view.ErrorBox(WBERR_SHEET_PROTECTED);
            return;
        }
        const CWBCellPos cell = CellUnderPoint(view, x, y);
        view.FireCellDblClk(cell.row, cell.col);
    }
    void RightUp(CWBWindowView& view, UINT, int x, int y) override {
        const CWBCellPos cell = CellUnderPoint(view, x, y);
        view.FireRightUp(cell.row, cell.col);
    }
    void RightDoubleClick(CWBWindowView& view, UINT, int x, int y) override {
        const CWBCellPos cell = CellUnderPoint(view, x, y);
        view.FireRightDblClk(cell.row, cell.col);
    }
};

class CellSelectionTracker final : public CellClickTracker {
public:
    CellSelectionTracker() : CellClickTracker(1, true) {}

    void ButtonDown(CWBWindowView& view, UINT, int x, int y) override {
        // Only a plain press selects. With Ctrl or Shift down the selection stays, and so does the
        // auto-scroll setting of the press before.
        if (KeyDown(VK_CONTROL) || KeyDown(VK_SHIFT))
            return;
        // The tracker is shared by the whole process, and an earlier press on a heading may have
        // taken a direction out, so both are put back first.
        m_autoScroll = kScrollBoth;
        const ViewInfo& info = view.Screen();
        const bool rowHeadings = x < CellsStart(info.Columns());
        const bool columnHeadings = y < CellsStart(info.Rows());
        LONG row = -1;
        LONG col = -1;
        // In the column headings no row lies under the point, so the lookup is skipped and row
        // stays -1 until the heading branch below replaces it. The same goes for col in the row
        // headings. Elsewhere a failed lookup on either axis selects nothing.
        const bool onRow = columnHeadings || info.Rows().IndexAt(y, false, &row);
        const bool onColumn = rowHeadings || info.Columns().IndexAt(x, false, &col);
        if (!onRow || !onColumn)
            return;
        // A press on the heading of column 3 starts as row -1, column 3 and ends as rows 0 to
        // 65,535 of column 3, with the first scrollable row active. A press on the corner takes
        // both branches: the whole sheet is selected and neither direction scrolls.
        CWBRange range{row, col, row, col};
        CWBCellPos active{row, col};
        if (rowHeadings) {
            range.col1 = 0;
            range.col2 = kAllColumnsLast;
            active.col = info.Columns().FirstScrollable();
            // The range already spans all columns, so dragging sideways has nothing to add; only
            // the rows still scroll.
            m_autoScroll &= WORD(~kScrollColumns);
        }
        if (columnHeadings) {
            range.row1 = 0;
            range.row2 = kAllRowsLast;
            active.row = info.Rows().FirstScrollable();
            m_autoScroll &= WORD(~kScrollRows);
        }
        // The selection reports its change (1025).
        view.Selection().Clear();
        view.SetSelectionRect(range, active);
    }
};

// ---- Drawing objects.
// The displayed object under a point that `accepts` takes; the topmost one
// with `topmost`, else the first in the drawing order.
template <typename Accepts>
const ViewInfo::LaidOutObject* ObjectUnder(CWBWindowView& view, int x, int y, bool topmost,
                                           Accepts accepts) {
    // Later objects in the list are drawn over earlier ones. If A and then B cover the point, the
    // full walk ends with B, while the early break returns A. `accepts` runs only for a node that
    // has an object and whose rectangle holds the point, so it may use node.object unchecked. The
    // right and bottom edges lie outside.
    const ViewInfo::LaidOutObject* found = nullptr;
    for (const auto& node : view.Screen().LaidOutObjects()) {
        const RECT& r = node->rect;
        if (node->object == nullptr || x < r.left || x >= r.right || y < r.top || y >= r.bottom)
            continue;
        if (!accepts(*node))
            continue;
        found = node.get();
        if (!topmost)
            break;
    }
    return found;
}

// Passes the mouse on to the object under it. HitTest chooses the object and keeps its rectangle,
// and the handlers work on that choice. They do nothing once m_object is null, which also happens
// when the object is deleted in the middle of a press.
class ObjectEventTracker final : public CWBObjectTracker {
public:
    ObjectEventTracker() : CWBObjectTracker(0, false) {}

    bool HitTest(CWBWindowView& view, int x, int y) override {
        m_object = nullptr;
        // With neither event enabled nobody listens, so the tracker claims no point. m_object is
        // cleared before this test so that a refusal leaves no object from an earlier hit.
        if (!view.IsEventEnabled(WBEVENT_OBJECT_EVENT) &&
            !view.IsEventEnabled(WBEVENT_OBJECT_DBLCLK))
            return false;
        const auto* node = ObjectUnder(view, x, y, true, [&](const ViewInfo::LaidOutObject& n) {
            int cursor = 0;
            const RECT& r = n.rect;
            // The object gets its size and the point relative to its own corner: for a rectangle
            // starting at (100, 50), a point at (130, 60) arrives as (30, 10). The cursor it
            // answers is not used.
            return n.object->CanClick(view) &&
                   n.object->HitTest(r.right - r.left, r.bottom - r.top, x - r.left, y - r.top,
                                     false, &cursor);
        });
        if (node == nullptr)
            return false;
        m_object = node->object;
        m_objectRect = node->rect;
        return true;
    }
    void ButtonDown(CWBWindowView& view, UINT flags, int x, int y) override {
        if (m_object != nullptr)
            m_object->BeginPress(&view, flags, m_objectRect, x, y);
    }
    void Move(CWBWindowView& view, UINT flags, int x, int y) override {
        if (m_object != nullptr)
            m_object->PressMove(&view, flags, x, y);
    }
    void LeftUp(CWBWindowView& view, UINT flags, int x, int y) override {
        if (m_object != nullptr)
            m_object->PressEnd(&view, flags, x, y);
    }
    void LeftDoubleClick(CWBWindowView& view, UINT, int, int) override {
        if (m_object == nullptr)
            return;
        // The text and the number are read before the event runs, because its handler may delete
        // the object.
        const CString text = m_object->GetText();
        view.FireObjDblClk(text, m_object->GetId());
    }
};

// Moves an object with the mouse. HitTest also claims objects that may not be moved; ButtonDown
// decides that and records it in m_dragging, which Move and LeftUp obey.
class ObjectDragTracker final : public CWBObjectTracker {
public:
    ObjectDragTracker() : CWBObjectTracker(0, true) {}

    bool HitTest(CWBWindowView& view, int x, int y) override {
        m_object = nullptr;
        int cursor = 0;
        // The search ends at the first object that accepts, so no later object can overwrite the
        // cursor kept below.
        const auto* node = ObjectUnder(view, x, y, false, [&](const ViewInfo::LaidOutObject& n) {
            const RECT& r = n.rect;
            return n.object->HitTest(r.right - r.left, r.bottom - r.top, x - r.left, y - r.top,
                                     view.Selection().IsObjectSelected(n.object), &cursor);
        });
        if (node == nullptr)
            return false;
        m_object = node->object;
        m_objectRect = node->rect;
        m_cursor = cursor;
        return true;
    }
    void ButtonDown(CWBWindowView& view, UINT flags, int x, int y) override {
        // Cleared before the checks, so that a press on an immovable object does not go on with
        // the state of an earlier drag.
        m_dragging = false;
        const CWBSheetWindow& window = view.SheetWindow();
        // All the conditions must hold together. A view without a sheet counts as unprotected.
        const bool movable =
            (window.optionsA & kCellsTakeMouse) != 0 &&
            ((window.optionsB >> kObjectDragModeShift) & kObjectDragModeMask) != 0 &&
            (window.optionsB & kObjectsMovable) != 0 &&
            !(view.GetSheet() != nullptr && view.GetSheet()->IsProtected());
        if (m_object == nullptr || !movable)
            return;
        m_start = {x, y};
        m_dragging = true;
        m_object->BeginDrag(&view, flags, m_objectRect, x, y);
    }
    void Move(CWBWindowView& view, UINT flags, int x, int y) override {
        // The object gets the whole distance from the press, not the step since the last message:
        // pressed at (100, 40) and now at (112, 35), it is told (12, -5).
        if (m_object != nullptr && m_dragging)
            m_object->DragMove(&view, flags, x - m_start.x, y - m_start.y);
    }
    void LeftUp(CWBWindowView& view, UINT flags, int x, int y) override {
        // The tracker is emptied before DragEnd, so whatever that call sets off finds no drag
        // running.
        CWBDrawObj* object = m_object;
        const bool dragging = m_dragging;
        m_object = nullptr;
        m_dragging = false;
        if (object == nullptr || !dragging)
            return;
        // A hand that slips from (100, 40) to (103, 41) within 120 ms reports (0, 0) instead of
        // (3, 1). DragEnd is still called, as the counterpart of BeginDrag.
        if (QuickRelease())
            object->DragEnd(&view, flags, 0, 0);
        else
            object->DragEnd(&view, flags, x - m_start.x, y - m_start.y);
    }

private:
    bool m_dragging = false;
};

// Makes a new object on the press and lets the drag shape it. The object is held, with its
// being-created flag set, until LeftUp or EndNow ends the creation. m_view records which view the
// creation belongs to, since all views share this tracker.
class ObjectCreationTracker final : public CWBObjectTracker {
public:
    ObjectCreationTracker() : CWBObjectTracker(6, true) {}

    bool HitTest(CWBWindowView& view, int x, int y) override {
        if (!IsCreatingObject(view.GetCreateKind()))
            return false;
        // Both limits are excluded: with cells starting at 40 and End() at 500, x may be 41 to
        // 499.
        const ViewInfo& info = view.Screen();
        return x > CellsStart(info.Columns()) && x < info.Columns().End() &&
               y > CellsStart(info.Rows()) && y < info.Rows().End();
    }
    void ButtonDown(CWBWindowView& view, UINT flags, int x, int y) override {
        m_start = {x, y};
        m_last = {x, y};
        CWBSheet* sheet = view.GetSheet();
        if (m_object != nullptr || sheet == nullptr)
            return;
        CWBDrawObj* object = nullptr;
        // Kinds without a drawing object make nothing.
        if (sheet->CreateDrawObject(view.GetCreateKind(), &object) != WBERR_NONE ||
            object == nullptr)
            return;
        // The tracker holds the object and the flag is set before BeginCreate, so the object is
        // already marked as being created when that call runs.
        m_object = object;
        m_view = &view;
        object->SetFlag(CWBDrawObj::kFlagBeingCreated, true);
        object->BeginCreate(&view, flags, x, y);
    }
    void Move(CWBWindowView& view, UINT flags, int x, int y) override {
        // Windows also sends mouse-move messages when the pointer has not moved; those are dropped
        // here.
        if (m_object == nullptr || (x == m_last.x && y == m_last.y))
            return;
        m_last = {x, y};
        m_object->CreateMove(&view, flags, x - m_start.x, y - m_start.y);
    }
    void LeftUp(CWBWindowView& view, UINT flags, int x, int y) override {
        CWBDrawObj* object = m_object;
        if (object == nullptr)
            return;
        // The flag and both pointers are cleared before EndCreate, so during that call the object
        // is an ordinary one and IsCreatingObjectIn already answers false.
        object->SetFlag(CWBDrawObj::kFlagBeingCreated, false);
        m_object = nullptr;
        m_view = nullptr;
        const bool quick = QuickRelease();
        object->EndCreate(&view, flags, quick ? 0 : x - m_start.x, quick ? 0 : y - m_start.y);
    }
    // A double click, or the view going away, ends the creation at once:
    // the object stays as it is.
    bool EndNow(CWBWindowView& view) {
        // A creation that belongs to another view is left running, and the caller gets false.
        if (m_object == nullptr || (m_view != nullptr && m_view != &view))
            return false;
        // ReleaseObject empties m_object; m_view has to go as well, because the view may be about
        // to close.
        ReleaseObject(view);
        m_view = nullptr;
        return true;
    }
    bool Holds(const CWBWindowView& view) const { return m_object != nullptr && m_view == &view; }

private:
    POINT m_last{};
    CWBWindowView* m_view = nullptr;
};

// ---- The fill handle: the drag leaves the selection as it was, so the
// release fills nothing.
class FillHandleTracker final : public CWBTracker {
public:
    FillHandleTracker() : CWBTracker(6, true) {}

    bool HitTest(CWBWindowView& view, int x, int y) override {
        if ((view.SheetWindow().optionsA & kFillHandleOn) == 0)
            return false;
        const CWBRangeList& ranges = view.Selection().Ranges();
        // The handle belongs to a single range. Several ranges, or a selected object, mean that
        // there is none to hit.
        if (ranges.GetCount() != 1 || view.Selection().ObjectCount() != 0)
            return false;
        const CWBRange range = ranges[0];
        RECT pixels{};
        if (!view.RangeToPixels(range, &pixels))
            return false;
        // The square starts on the last pixel of the range: with right 200 and bottom 100 it
        // covers x 199 to 204 and y 99 to 104.
        const RECT handle{pixels.right - 1, pixels.bottom - 1, pixels.right - 1 + kFillHandleSize,
                          pixels.bottom - 1 + kFillHandleSize};
        if (x < handle.left || x >= handle.right || y < handle.top || y >= handle.bottom)
            return false;
        m_source = range;
        view.SetSelectionRect(range, view.GetActiveCell());
        return true;
    }

private:
    CWBRange m_source{};
};

// ---- Sheet tabs and the splitter beside them.
class SheetTabTracker final : public CWBTracker {
public:
    SheetTabTracker() : CWBTracker(0, false) {}

    bool HitTest(CWBWindowView& view, int x, int y) override {
        const RECT& strip = view.TabStrip();
        if (x < strip.left || x >= strip.right || y < strip.top || y >= strip.bottom)
            return false;
        // The first tab whose right edge lies past the point wins, which relies on the tabs being
        // listed from left to right. With edges at 60, 130 and 190, x = 75 finds the second. Past
        // the last tab nothing is hit.
        for (const CWBWindowView::SheetTab& tab : view.Tabs())
            if (tab.right > x) {
                m_sheet = tab.sheet;
                return true;
            }
        return false;
    }
    void ButtonDown(CWBWindowView& view, UINT flags, int, int) override {
        CWBBookWindow& window = view.BookWindow();
        const int shown = view.GetSheetIndex();
        if ((flags & (MK_SHIFT | MK_CONTROL)) != 0) {
            const int count = view.GetBook() != nullptr ? view.GetBook()->GetSheetCount() : 0;
            // The list of selection flags is brought up to the book's sheet count before single
            // flags are set.
            window.GrowSelected(count);
            if ((flags & MK_SHIFT) != 0) {
                // Shift selects the run between the shown sheet and the clicked one, in either
                // direction, and clears the rest: sheet 4 shown and 1 clicked selects 1 to 4. The
                // shown sheet does not change.
                for (int n = 0; n < count; ++n)
                    window.SetSheetSelected(n, n >= std::min(shown, m_sheet) &&
                                                   n <= std::max(shown, m_sheet));
            } else if (m_sheet != shown) {
                // Ctrl flips the clicked sheet alone. The shown sheet is left out, so a Ctrl click
                // on its tab cannot deselect it.
                window.SetSheetSelected(m_sheet, !window.IsSheetSelected(m_sheet));
            }
            // The stored count has to be refreshed by hand after the flags change.
            window.selectedCount = window.CountSelected();
            view.Invalidate(&view.TabStrip());
            view.FireSelChange();
            return;
        }
        // A plain click ends a multiple selection: the stored flags are cleared before the view
        // switches to the sheet.
        const int count = window.GetSelectedStored();
        for (int n = 0; n < count; ++n)
            window.SetSheetSelected(n, false);
        view.SwitchSheet(m_sheet);
    }

private:
    int m_sheet = 0;
};

class TabSplitterTracker final : public CWBTracker {
public:
    TabSplitterTracker() : CWBTracker(2, false) {}

    bool HitTest(CWBWindowView& view, int x, int y) override {
        const RECT& box = view.Splitter();
        return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
    }
    void ButtonDown(CWBWindowView& view, UINT, int x, int) override {
        // Keeps the pointer's distance from the splitter's right edge, so that the splitter does
        // not jump on the first move. With the edge at 300 and a press at 296 the offset is -4,
        // and a pointer at 346 later puts the edge at 350.
        m_offset = x - view.Splitter().right;
    }
    void Move(CWBWindowView& view, UINT, int x, int) override {
        const RECT& area = view.SheetArea();
        const long w = area.right - area.left;
        // An area without width would make the division below fail.
        if (w <= 0)
            return;
        // Adding half the width rounds to the nearest thousandth: an edge at 250 in a width of 600
        // gives 250,300 / 600 = 417. The clamp must come before the cast to WORD, where a negative
        // ratio from a drag past the left side would turn into a large one.
        const long ratio = ((x - m_offset) * long{kRatioScale} + w / 2) / w;
        view.BookWindow().tabRatio = static_cast<WORD>(std::clamp<long>(ratio, 0, kRatioScale));
        view.LayoutClient();
        // Painting at once lets the window follow the mouse instead of waiting for the next paint
        // message.
        if (view.GetWindow() != nullptr)
            ::UpdateWindow(view.GetWindow());
        if (view.TabScrollBar() != nullptr)
            ::UpdateWindow(view.TabScrollBar());
    }

private:
    int m_offset = 0;
};

// Deleted objects leave the trackers.
class TrackerObjectWatcher final : public CWBObjectWatcher {
public:
    // The trackers live as long as the process and hold plain pointers, so a deleted object must
    // be dropped here. The pointer is only compared, never followed.
    void ObjectGoing(const CWBDrawObj* object) override {
        Trackers& all = TheTrackers();
        all.objectEvent.Forget(object);
        all.objectDrag.Forget(object);
        all.objectCreation.Forget(object);
        ForgetEditedObject(object);
    }
};

CWBDrawObj* g_editedObject = nullptr;
} // namespace

void CWBObjectTracker::ReleaseObject(CWBWindowView& view) {
    if (m_object == nullptr)
        return;
    CWBDrawObj* object = m_object;
    // Forgotten first, so that OnCreated and the redraw find the tracker already empty.
    m_object = nullptr;
    object->SetFlag(CWBDrawObj::kFlagBeingCreated, false);
    object->OnCreated(&view);
    view.UpdateObject(object, false, false);
}

void CWBObjectTracker::Scrolled(int dx, int dy) {
    // The tracked outline is moved through a static function, not through the object held, so it
    // is shifted only while this tracker has an object.
    if (m_object != nullptr)
        CWBDrawObj::OffsetTrackRect(dx, dy);
}

void CWBObjectTracker::DrawFeedback(CWBWindowView& view, HDC dc) {
    if (m_object != nullptr)
        m_object->DrawTrackFeedback(&view, dc);
}

Trackers& TheTrackers() {
    static IdleTracker idleUnfocused;
    static IdleTracker idleFocused;
    static CellClickTracker cellClick(1, false);
    static CellSelectionTracker cellSelection;
    static ObjectEventTracker objectEvent;
    static ObjectDragTracker objectDrag;
    static ObjectCreationTracker objectCreation;
    static FillHandleTracker fillHandle;
    static SheetTabTracker sheetTab;
    static TabSplitterTracker tabSplitter;
    static TrackerObjectWatcher watcher;
    // The order must be that of the fields in Trackers. Swapping two of the same type would still
    // compile and send the mouse to the wrong tracker.
    static Trackers all{idleUnfocused, idleFocused,    cellClick,  cellSelection, objectEvent,
                        objectDrag,    objectCreation, fillHandle, sheetTab,      tabSplitter};
    // As the initializer of a static, the registration runs once, on the first call, after the
    // trackers it reports to are made.
    static const bool watching = (SetObjectWatcher(&watcher), true);
    (void)watching;
    return all;
}

MouseState& TheMouseState() {
    static MouseState state;
    return state;
}

LONG CellsStart(const AxisInfo& axis) {
    // Headings on pixels 0 to 39 put the first cell at 40. Where the headings end before the
    // origin there are none, and the cells start at the origin itself.
    return axis.HeadingLast() >= axis.Origin() ? axis.HeadingLast() + 1 : axis.Origin();
}

CWBDrawObj* EditedObject() {
    return g_editedObject;
}

void ForgetEditedObject(const CWBDrawObj* object) {
    if (g_editedObject == object)
        g_editedObject = nullptr;
}

bool EndObjectCreation(CWBWindowView& view) {
    // The cast holds because TheTrackers binds this reference to an ObjectCreationTracker; it must
    // change along with that binding.
    return static_cast<ObjectCreationTracker&>(TheTrackers().objectCreation).EndNow(view);
}

bool IsCreatingObjectIn(const CWBWindowView& view) {
    return static_cast<const ObjectCreationTracker&>(TheTrackers().objectCreation).Holds(view);
}
