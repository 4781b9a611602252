// CWBView: the display options. A sheet option changes this view and every
// other view of the book on the same sheet that keeps in step with it; each
// view that changes repaints or lays out as the option needs and marks the
// book changed. A view that already has the value is left alone.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/palette.h"
#include "engine/core/layout/view_info.h"
#include "platform/gdi/objects.h"

namespace {
// What a view does after one of its options changed.
enum class FollowUp { None, Relayout, Repaint, UpdateRegion, Changed };

// Option flags A: the follow-up of each bit; None: not an option set here.
constexpr FollowUp kOptionAFollowUps[16] = {
    FollowUp::Relayout, FollowUp::Repaint, FollowUp::Relayout,     FollowUp::Relayout,
    FollowUp::Relayout, FollowUp::Repaint, FollowUp::None,         FollowUp::None,
    FollowUp::None,     FollowUp::Changed, FollowUp::UpdateRegion, FollowUp::Changed,
    FollowUp::Changed,  FollowUp::Changed, FollowUp::Changed,      FollowUp::Changed,
};
// Option flags B: bits 0-8; 9 (kept in step) belongs to the host side, 10
// and 11 go with the colours, 12-14 are the selection mode.
constexpr int kLastPlainOptionB = 8;
constexpr int kWholeRowBit = 7;
// The mode fills the three bits 12-14, so 7 is the largest value that does not spill into bit 15.
constexpr int kMaxSelectionMode = 7;

WORD WithOptionBit(WORD word, WORD bit, bool on) {
    return on ? static_cast<WORD>(word | bit) : static_cast<WORD>(word & ~bit);
}

// Repaint needs no SetModified of its own, because InvalidateCells ends with one.
void ApplyFollowUp(CWBView& view, FollowUp followUp) {
    switch (followUp) {
    case FollowUp::Relayout:
        view.RefreshLayout(true);
        break;
    case FollowUp::Repaint:
        view.InvalidateCells();
        break;
    case FollowUp::UpdateRegion:
        view.SetStateFlags(CWBView::kStateRebuildUpdateRegion);
        view.SetModified();
        break;
    case FollowUp::Changed:
        view.SetModified();
        break;
    case FollowUp::None:
        break;
    }
}

// This view, then every other view of its sheet that keeps in step.
template <class Change> void ForViewsOfSheet(CWBView& self, Change change) {
    // This view changes first, whether or not it keeps in step itself. The change runs once per
    // view and must compare with that view's own value, since views of one sheet can hold
    // different settings.
    change(self);
    int position = 0;
    while (CWBView* other = self.NextViewOfSheet(&position))
        change(*other);
}
} // namespace

// Steps through the book's views. The caller starts *position at 0, and each call leaves it one
// past the view returned. With the views {this, one on another sheet, one in step on this sheet},
// the first call skips two, returns the third and leaves 3; the next call returns null. Without a
// book there are no other views.
CWBView* CWBView::NextViewOfSheet(int* position) const {
    if (m_book == nullptr)
        return nullptr;
    while (*position < m_book->GetViewCount()) {
        CWBView* view = m_book->GetView((*position)++);
        if (view != this && view->m_sheet == m_sheet &&
            (view->m_sheetWindow.optionsB & CWBSheetWindow::kKeptInStep) != 0)
            return view;
    }
    return nullptr;
}

// Repaints the cells without the headings and marks the book changed. Through SetModified it also
// drops a pending cut, so use plain Invalidate for a repaint that is no edit.
void CWBView::InvalidateCells() {
    const ViewInfo& screen = *m_screen;
    if (m_layoutPrepared) {
        // From past the headings to the far edges of both axes.
        const RECT cells{screen.Columns().HeadingLast() + 1, screen.Rows().HeadingLast() + 1,
                         screen.Columns().End(), screen.Rows().End()};
        Invalidate(&cells);
    } else {
        // Without a prepared layout the axis positions cannot be relied on, so the whole window is
        // repainted.
        Invalidate(nullptr);
    }
    SetModified();
}

void CWBView::SetOptionA(int bit, bool on) {
    // The range test must come first, as bit indexes the table. Bits 6, 7 and 8 are refused
    // because their entries are None.
    if (bit < 0 || bit > 15 || kOptionAFollowUps[bit] == FollowUp::None)
        return;
    const WORD mask = static_cast<WORD>(1u << bit);
    ForViewsOfSheet(*this, [&](CWBView& view) {
        WORD& options = view.m_sheetWindow.optionsA;
        // Both sides are bool here, so a view that already has the wanted state is skipped without
        // a repaint or a modified mark.
        if (((options & mask) != 0) == on)
            return;
        options = WithOptionBit(options, mask, on);
        ApplyFollowUp(view, kOptionAFollowUps[bit]);
    });
}

// These bits have no table of follow-ups: each change only marks the book changed, and bit 7 also
// reaches the selection.
void CWBView::SetOptionB(int bit, bool on) {
    if (bit < 0 || bit > kLastPlainOptionB)
        return;
    const WORD mask = static_cast<WORD>(1u << bit);
    ForViewsOfSheet(*this, [&](CWBView& view) {
        WORD& options = view.m_sheetWindow.optionsB;
        if (((options & mask) != 0) == on)
            return;
        options = WithOptionBit(options, mask, on);
        if (bit == kWholeRowBit) {
            // Turning the mode on also converts the selection that exists now. Turning it off
            // leaves that selection as it is.
            view.SetRowSelectMode(on);
            if (on)
                view.m_selection.ApplyRowMode();
        }
        view.SetModified();
    });
}

void CWBView::SetSelectionMode(int mode) {
    if (mode < 0 || mode > kMaxSelectionMode)
        return;
    const WORD bits = static_cast<WORD>(mode << CWBSheetWindow::kSelectionModeShift);
    ForViewsOfSheet(*this, [&](CWBView& view) {
        WORD& options = view.m_sheetWindow.optionsB;
        if ((options & CWBSheetWindow::kSelectionModeMask) == bits)
            return;
        // The old mode is cleared before the new one is set. Going from mode 3 (0x3000) to mode 4
        // (0x4000) with a plain OR would give 0x7000, mode 7.
        options = static_cast<WORD>((options & ~CWBSheetWindow::kSelectionModeMask) | bits);
        view.SelectionModeChanged();
        view.SetModified();
    });
}

void CWBView::SetScrollBarMode(bool horizontal, int mode) {
    ForViewsOfSheet(*this, [&](CWBView& view) {
        WORD& stored = horizontal ? view.m_sheetWindow.hScrollMode : view.m_sheetWindow.vScrollMode;
        if (stored == mode)
            return;
        stored = static_cast<WORD>(mode);
        // The bars are not updated here; the state flag records that they are due.
        view.SetStateFlags(kStateScrollBars);
        view.SetModified();
    });
}

void CWBView::SetBackColor(COLORREF colour) {
    const bool automatic = colour == CWBSheetWindow::kAutomaticColour;
    // The automatic colour is turned into the current system colour at once, so background holds a
    // real colour. The kAutoBackground bit remembers where it came from, and ApplySystemColors
    // uses it to follow later changes.
    const COLORREF shown = automatic ? GetSysColor(COLOR_WINDOW) : colour;
    ForViewsOfSheet(*this, [&](CWBView& view) {
        CWBSheetWindow& window = view.m_sheetWindow;
        const bool wasAutomatic = (window.optionsB & CWBSheetWindow::kAutoBackground) != 0;
        // Both parts count: a fixed white and an automatic background that happens to be white
        // look alike, but only the automatic one follows the system.
        if (wasAutomatic == automatic && window.background == shown)
            return;
        window.background = shown;
        window.optionsB =
            WithOptionBit(window.optionsB, CWBSheetWindow::kAutoBackground, automatic);
        view.InvalidateCells();
    });
}

void CWBView::SetOutsideColor(COLORREF colour) {
    const bool automatic = colour == CWBSheetWindow::kAutomaticColour;
    ForViewsOfSheet(*this, [&](CWBView& view) {
        CWBSheetWindow& window = view.m_sheetWindow;
        const bool wasAutomatic = (window.optionsB & CWBSheetWindow::kAutoOutside) != 0;
        if (wasAutomatic == automatic && window.outside == colour)
            return;
        // Stored as given, the automatic marker included, whereas SetBackColor stores the system
        // colour in its place.
        window.outside = colour;
        window.optionsB = WithOptionBit(window.optionsB, CWBSheetWindow::kAutoOutside, automatic);
        view.RefreshLayout(true);
    });
}

void CWBView::SetZoom(int percent) {
    ForViewsOfSheet(*this, [&](CWBView& view) {
        if (view.m_sheetWindow.zoom == percent)
            return;
        view.m_sheetWindow.zoom = static_cast<WORD>(percent);
        view.m_screen->SetZoom(percent);
        // The prepared layout was measured at the old zoom, so it is marked unprepared before the
        // refresh.
        view.MarkLayoutUnprepared();
        view.RefreshLayout(true);
    });
}

// Shared by rows and columns: stores the first index and the count in the view's settings, then
// hands the same pair to the screen axis. The two must stay equal, as later calls compare with the
// stored pair only.
void CWBView::ChangeFrozen(bool rows, int first, int count) {
    ForViewsOfSheet(*this, [&](CWBView& view) {
        CWBSheetWindow& window = view.m_sheetWindow;
        WORD& storedFirst = rows ? window.frozenFirstRow : window.frozenFirstCol;
        WORD& storedCount = rows ? window.frozenRows : window.frozenCols;
        if (storedFirst == first && storedCount == count)
            return;
        storedFirst = static_cast<WORD>(first);
        storedCount = static_cast<WORD>(count);
        // The bit covers both axes and is worked out after the new count is stored. Removing the
        // frozen rows while 2 columns stay frozen gives 0 + 2, so the bit stays set.
        window.optionsA = WithOptionBit(window.optionsA, CWBSheetWindow::kFrozenPanes,
                                        window.frozenRows + window.frozenCols != 0);
        (rows ? view.m_screen->Rows() : view.m_screen->Columns()).SetFrozen(first, count);
        view.RefreshLayout(true);
    });
}

void CWBView::SetFrozenColumns(int first, int count) {
    ChangeFrozen(false, first, count);
}

void CWBView::SetFrozenRows(int first, int count) {
    ChangeFrozen(true, first, count);
}

// Moves one end of the rows or columns that a view can show. With rows 5 to 20, a maximum of 4 is
// refused, a maximum of 5 leaves a single row, and a minimum of 21 is refused. Each view is
// checked against its own limits, so one view may take a value that another refuses.
void CWBView::ChangeLimit(bool rows, bool maximum, int value) {
    ForViewsOfSheet(*this, [&](CWBView& view) {
        CWBSheetWindow& window = view.m_sheetWindow;
        const WORD first = rows ? window.firstRow : window.firstCol;
        const WORD last = rows ? window.lastRow : window.lastCol;
        // A maximum below the minimum, or a minimum above the maximum, is
        // refused.
        if ((maximum ? last : first) == value || (maximum ? value < first : value > last))
            return;
        WORD& stored = rows ? (maximum ? window.lastRow : window.firstRow)
                            : (maximum ? window.lastCol : window.firstCol);
        stored = static_cast<WORD>(value);
        // The axis is given the limit as well as the stored settings, so both have to change
        // together.
        AxisInfo& axis = rows ? view.m_screen->Rows() : view.m_screen->Columns();
        if (maximum)
            axis.SetMaxIndex(value);
        else
            axis.SetMinIndex(value);
        view.RefreshLayout(true);
    });
}

void CWBView::SetMaxColumn(int col) {
    ChangeLimit(false, true, col);
}

void CWBView::SetMaxRow(int row) {
    ChangeLimit(true, true, row);
}

void CWBView::SetMinColumn(int col) {
    ChangeLimit(false, false, col);
}

void CWBView::SetMinRow(int row) {
    ChangeLimit(true, false, row);
}

// Scrolls this view alone; other views of the sheet keep their position, even those in step.
void CWBView::ScrollAxisTo(AxisInfo& axis, int index) {
    // An axis that still needs its layout is scrolled even to the index it already has, since its
    // positions are out of date.
    if (index == axis.FirstScrolled() && !axis.NeedsLayout())
        return;
    axis.ScrollTo(index);
    RefreshLayout(true);
}

void CWBView::SetLeftColumn(int col) {
    ScrollAxisTo(m_screen->Columns(), col);
}

void CWBView::SetTopRow(int row) {
    ScrollAxisTo(m_screen->Rows(), row);
}

// The mode is a setting of the book window, yet it spreads only to views in step on the same
// sheet, not to all views of the book.
void CWBView::SetTabMode(int mode) {
    ForViewsOfSheet(*this, [&](CWBView& view) {
        if (view.m_bookWindow.tabMode == mode)
            return;
        view.m_bookWindow.tabMode = static_cast<WORD>(mode);
        view.SetStateFlags(kStateAxesRelayout | kStateTabsChanged);
        view.m_screen->RequestAxesLayout();
        // The tabs lie outside the cell area, so InvalidateCells would not be enough.
        view.Invalidate(nullptr);
        view.SetModified();
    });
}

void CWBView::SetBookWindowBit3(bool on) {
    ForViewsOfSheet(*this, [&](CWBView& view) {
        WORD& flags = view.m_bookWindow.flags;
        if (((flags & CWBBookWindow::kFrameStoredCells) != 0) == on)
            return;
        flags = WithOptionBit(flags, CWBBookWindow::kFrameStoredCells, on);
        view.InvalidateCells();
    });
}

void CWBView::SetBookWindowFlags(bool a, bool b) {
    WORD& flags = m_bookWindow.flags;
    // Both bits are put into one word before the comparison, so changing the two together costs a
    // single layout. Only this view changes.
    const WORD wanted = WithOptionBit(WithOptionBit(flags, CWBBookWindow::kBandOptionA, a),
                                      CWBBookWindow::kBandOptionB, b);
    if (wanted == flags)
        return;
    flags = wanted;
    RefreshLayout(true);
}

// Changes the book's font 0 in place. Every view of the book is laid out again, whichever sheet it
// shows and whether or not it keeps in step.
void CWBView::SetBookFont(const char* face, BYTE charset, WORD height) {
    if (m_book == nullptr)
        return;
    CWBFont* font = m_book->GetFont(0);
    if (font == nullptr)
        return;
    font->SetName(face);
    font->SetCharset(charset);
    font->SetHeight(height);
    for (int i = 0; i < m_book->GetViewCount(); ++i) {
        CWBView& view = *m_book->GetView(i);
        // The mark comes before EnsureLayout, so that the layout is prepared anew with the changed
        // font.
        view.MarkLayoutUnprepared();
        view.EnsureLayout();
        view.RefreshLayout(true);
    }
}

// Brings the system colours into the palette, the sheets' stored records and this view's own copy
// of its record. SetModified is not called, as a new system colour is no edit.
void CWBView::ApplySystemColors() {
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    if (m_book != nullptr) {
        CWSPalette& palette = m_book->GetPalette();
        palette.SetColor(0, GetSysColor(COLOR_WINDOWTEXT));
        palette.SetColor(1, window);
        for (int i = 0; i < m_book->GetSheetCount(); ++i) {
            CWBSheetWindow& stored = m_book->GetSheet(i)->GetSheetWindow();
            if ((stored.optionsB & CWBSheetWindow::kAutoBackground) != 0)
                stored.background = window;
            // A stored black stays black.
            if (stored.outside != 0)
                stored.outside = face;
        }
    }
    if ((m_sheetWindow.optionsB & CWBSheetWindow::kAutoBackground) != 0)
        m_sheetWindow.background = window;
    // In the view's own copy the kAutoOutside bit decides, not the test for black used on the
    // stored records.
    if ((m_sheetWindow.optionsB & CWBSheetWindow::kAutoOutside) != 0)
        m_sheetWindow.outside = face;
    Invalidate(nullptr);
}
