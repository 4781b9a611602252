// AxisInfo: one axis (the rows or the columns) of a drawing state laid out
// in pixels. It decides which indexes are visible and where each starts and
// ends, how the frozen part and the scrolled part share the window, and
// converts between pixels, indexes and the fractions of drawing-object
// anchors (1/256 of a row height, 1/1024 of a column width).
//
// Pixels count from the window's top-left. The frozen part's items start
// one pixel after the last heading pixel (the origin - 1: views show no
// heading bars) and end at the frozen end; the scrolled part's items
// follow, from the first scrolled index on. An item's last pixel carries
// its grid line, so an index's boundary before it is the last pixel of the
// index before (PixelToIndex, the anchors and CellsToRect use it).
//
// Pixel arithmetic that reaches beyond the laid-out items is 64-bit and
// clamped to the 32-bit range.
#pragma once

#include "platform/types.h"

#include <vector>

class CWBAxisMetrics;
class PageBreaks;
class ViewInfo;

class AxisInfo {
public:
    enum Flags : WORD {
        kNeedsLayout = 0x01,
        kFromEnd = 0x02,  // the requested index is to end the window
        kPrinting = 0x04, // printing rules: no frozen limit, breaks end pages
        kRows = 0x08,
        kNoBreakMarks = 0x10, // manual page breaks are not looked up
        kMaxChanged = 0x20,   // the maximum changed and is not yet reported
        kDropPartial = 0x40,  // page mode: a partly visible last item goes
        kReserved = 0x80,
    };
    static constexpr int kMaxItems = 256;
    static constexpr int kRowScale = 256;
    static constexpr int kColumnScale = 1'024;

    struct Item {
        LONG first; // first pixel
        LONG last;  // last pixel
        LONG index;
        LONG mark; // 1: a heavy line follows (page break, frozen end, sheet end)
    };
    // One pane along the axis: pixels, items (last exclusive) and indexes.
    struct Pane {
        LONG firstPixel;
        LONG lastPixel;
        int firstItem;
        int endItem;
        LONG firstIndex;
        LONG lastIndex;
    };
    // Pixels of an index range: `start` is the boundary before it (the
    // pixel before its first, exclusive), `end` its last pixel.
    struct Span {
        LONG start;
        LONG end;
    };
    // Where a range of indexes shows: its span, and 1 fully visible, 2
    // partly visible, 0 not visible.
    struct Shown {
        Span span;
        int visibility;
    };

    // Flags 0x21 plus the given ones; the maximum index and the maximum
    // allowed are `maximum`.
    AxisInfo(ViewInfo* owner, bool rows, bool printing, LONG maximum, bool dropPartial,
             bool reserved);

    // ---- Settings (each requests a layout)
    void SetFrozen(LONG first, LONG count);
    void SetMaxIndex(LONG n);
    void SetMinIndex(LONG n);
    // The pixel where the axis starts and the one where the window ends
    // (exclusive); a layout is requested only when they change.
    void SetSpan(LONG origin, LONG end);
    void SetFlag(WORD flag, bool on);

    // ---- Scrolling requests
    // Unless a layout (or one from the end) is requested already: the
    // requested index becomes the first scrolled one, and a layout is due.
    void RequestLayout();
    void ScrollTo(LONG n);
    // Brings n into the window at the next layout; true when that needs a
    // change (n before the first scrolled index, or after the last fully
    // visible one, which n then becomes).
    bool ScrollIntoView(LONG n);
    // min(maximum allowed, max(minimum, the end of the frozen part when
    // there is one and the axis is not printing)).
    LONG FirstScrollable() const;

    // ---- Scrolling commands (axis_scroll.cpp). With update the view is
    // asked to bring its panes up to date (CWBView::UpdateScrolledPanes).
    // Scroll-bar codes: 0 line back, 1 line forward, 2 page back, 3 page
    // forward, 4 thumb position (of kThumbScale), 6 top, 7 bottom; others
    // change nothing. With update 0, else the index the command requested
    // (-1: none).
    static constexpr int kThumbScale = 200;
    LONG Scroll(int command, LONG position, LONG minimum, LONG maximum, bool update);
    // One step of scrolling while a drag or a pan is dx, dy pixels beyond
    // the window: the distance gives a speed in tenths of an index per
    // message. True when the index moved.
    bool AutoScroll(int dx, int dy, LONG minimum, LONG maximum, bool update);
    // The direction of the last automatic step: -1 back, 1 forward, 0 none.
    int AutoDirection() const { return m_autoDirection; }
    // One wheel message (120 a notch; negative scrolls forward) at
    // `linesPerNotch`: fewer indexes shown than that pages instead. True
    // when the index moved.
    bool Wheel(int delta, LONG minimum, LONG maximum, bool update, int linesPerNotch);
    // How the contents moved from `before` (a copy taken before the scroll)
    // to this layout: whether pixels can be moved, by how many, from which
    // pixel and to the end of which span.
    struct Delta {
        bool movable;
        LONG pixels;
        LONG first;
        LONG end;
    };
    Delta ScrollDelta(const AxisInfo& before) const;
    // Whether a layout (of any kind) is requested.
    bool ScrollPending() const { return NeedsLayout(); }

    // ---- Layout
    void Layout();
    bool NeedsLayout() const { return (m_flags & kNeedsLayout) != 0; }
    // Reports a changed maximum once: the view updates its scroll bars.
    void ReportMaxChange();

    // ---- Conversions
    // The scrolled item holding `pixel` (frozen items are not searched):
    // true and its index. Without one and with clamp, *index still gets a
    // neighbour: past the frozen end the index after the last laid out
    // (at most the maximum allowed), else the one before the first
    // scrolled (at least 0); the answer is false.
    bool IndexAt(LONG pixel, bool clamp, LONG* index) const;
    // The index at a pixel and the fraction (of `scale`) into it, walking
    // from the first scrolled index: before index 0 gives 0 and 0, past the
    // maximum index the maximum and `scale`.
    void PixelToIndex(LONG pixel, int scale, LONG* index, int* fraction) const;
    // `pixel` moved into `index` by `fraction` (of `scale`): from the
    // index's boundary before it, or with fromEnd from its last pixel.
    LONG IndexToPixel(LONG index, int fraction, int scale, LONG pixel, bool fromEnd = false) const;
    // The boundary nearest to the pixel: before the index at it when the
    // fraction is below half, else its last pixel.
    LONG SnapToBoundary(LONG pixel, int scale) const;
    // The span of first..last in the frozen or the scrolled pane,
    // extrapolated beyond the laid-out items by the size runs.
    Span IndicesToPixels(LONG first, LONG last, bool scrolledPane) const;
    // The span of first..last in the pane that shows each end, and how
    // much of it the window shows.
    Shown ShowRange(LONG first, LONG last) const;
    // The anchor position of `fraction` of `scale` into `index`: the
    // scrolled pane's boundary before it plus that part of its size.
    LONG AnchorPixel(LONG index, int fraction, int scale) const;
    Pane PaneItems(bool scrolledPane) const;
    // The pixels to repaint for first..last in one pane; false when the
    // pane shows none of it. The repaint runs from *from to *to + 1: *to
    // is the last pixel inside the range, and the grid line after it is
    // repainted too. A range just before or just after the pane still gets
    // the 2-pixel band at that edge of the pane, where its borders reach;
    // one reaching past the pane runs to the pane's edge (2 pixels further
    // when the pane fills the window). With `whole`, a range over the
    // whole axis gives every pixel used.
    bool RangeToInvalidPixels(LONG first, LONG last, bool scrolledPane, bool whole, LONG* from,
                              LONG* to) const;
    // Whether any index of first..last (last left out without includeLast)
    // has a size.
    bool IsAnyVisible(LONG first, LONG last, bool includeLast) const;

    void CopyFrom(const AxisInfo& other);
    void FreeCache();

    // ---- State
    WORD GetFlags() const { return m_flags; }
    bool IsRows() const { return (m_flags & kRows) != 0; }
    bool IsPrinting() const { return (m_flags & kPrinting) != 0; }
    LONG HeadingLast() const { return m_headingLast; }
    LONG FrozenEnd() const { return m_frozenEnd; }
    LONG LastUsed() const { return m_lastUsed; }
    LONG Origin() const { return m_origin; }
    LONG End() const { return m_extent; }
    LONG FrozenFirst() const { return m_frozenFirst; }
    LONG FrozenCount() const { return m_frozenCount; }
    int FrozenItems() const { return m_frozenItems; }
    LONG FirstScrolled() const { return m_firstScrolled; }
    LONG LastLaidOut() const { return m_lastLaidOut; }
    LONG LastFullyVisible() const { return m_lastFullyVisible; }
    LONG Requested() const { return m_requested; }
    LONG MaxIndex() const { return m_maxIndex; }
    LONG MinIndex() const { return m_minIndex; }
    LONG MaxAllowed() const { return m_maxAllowed; }
    LONG ReportedMax() const { return m_reportedMax; }
    int ItemCount() const { return static_cast<int>(m_items.size()); }
    const Item& GetItem(int i) const { return m_items[static_cast<size_t>(i)]; }
    const std::vector<Item>& Items() const { return m_items; }

private:
    const CWBAxisMetrics& Sizes() const;
    int Size(LONG index) const;
    // Pixels of the indexes from..to - 1 (negative when to < from).
    long long SumSizes(LONG from, LONG to) const;
    // The boundary before `index` in the pane: from the laid-out items when
    // they hold it, else extrapolated from the pane's base.
    long long BoundaryBefore(LONG index, bool scrolledPane) const;
    // The indexes the frozen pane shows: frozenFirst..FrozenLastIndex().
    bool InFrozenPane(LONG index) const;
    LONG FrozenLastIndex() const;
    const PageBreaks* Breaks() const;
    // After a layout: the view updates its bars and drawing objects, and
    // reports the layout when `changed`.
    void MarkLayoutChanged(bool changed);
    // Requests index n (from the end: it is to end the window) and asks
    // the view to update when `update`.
    LONG Request(LONG n, bool fromEnd, bool update);
    // The next index after n with a size, at most `limit`.
    LONG NextShown(LONG n, LONG limit) const;

    ViewInfo* m_owner;
    WORD m_flags;
    LONG m_headingLast = -1;
    LONG m_frozenEnd = -1;
    LONG m_lastUsed = -1;
    LONG m_origin = 0;
    LONG m_extent = 0;
    LONG m_frozenFirst = 0;
    LONG m_frozenCount = 0;
    int m_frozenItems = 0;
    LONG m_firstScrolled = 0;
    LONG m_lastLaidOut = 0;
    LONG m_requested = 0;
    LONG m_maxIndex;
    LONG m_lastFullyVisible = 0;
    LONG m_minIndex = 0;
    LONG m_maxAllowed;
    LONG m_reportedMax = 0;
    SHORT m_autoAccumulator = 0;
    SHORT m_autoDirection = 0;
    SHORT m_wheelAccumulator = 0;
    std::vector<Item> m_items;
};
