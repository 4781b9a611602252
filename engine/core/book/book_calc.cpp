// Recalculation's entry points and flag protocol, and automatic row
// heights. The chain itself (build and walk) is the calculation engine's.
#include "engine/core/book/book.h"

#include "engine/core/book/book_hold.h"
#include "engine/core/book/book_view_calls.h"
#include "engine/core/book/sheet.h"
#include "engine/core/calc/chain.h"
#include "engine/core/formats/cell_format.h"

#include <algorithm>
#include <vector>

void CWBBook::BeginCalc() {
    if (IsRelinkPending())
        ResolveBookLinks();
    m_flags |= kCalculating;
    NotifyViews(kEventCalcStart, 0, 0);
}

void CWBBook::EndCalc() {
    // Drawing objects that show cell values refresh with the view layer.
    for (CWBBook* later = m_nextBook; later != nullptr; later = later->m_nextBook)
        if (later->RefersToBook(this))
            later->m_flags |= kRecalcPending;
    NotifyViews(kEventCalcDone, 0, 0);
    m_flags &= static_cast<WORD>(~kCalculating);
}

bool CWBBook::BuildChain() {
    m_flags &= static_cast<WORD>(~kCircular);
    if (!TryBuildCalcChain(*this)) {
        // The next recalculation builds in full.
        m_flags |= kChainChanged | kChainRebuild;
        return false;
    }
    m_flags &= static_cast<WORD>(~(kChainChanged | kChainRebuild));
    return true;
}

WBError CWBBook::Recalc(int nameIndex) {
    if ((m_flags & kCalculating) != 0 || (m_flags & kCalcEnabled) == 0)
        return WBERR_NONE;
    // Hosts answer 1028 and 1029 and may release the book meanwhile.
    Hold hold(this);
    BeginCalc();
    // A partial chain would leave cells uncomputed or out of order: after a
    // failed build nothing is walked and the next call builds in full.
    bool built = true;
    if ((m_flags & (kChainChanged | kChainRebuild)) != 0 || nameIndex != -1)
        built = BuildChain();
    // Cleared before the walk and 1029: an edit made meanwhile stays
    // pending for the next recalculation.
    m_flags &= static_cast<WORD>(~kRecalcPending);
    if (built && !IsCalcChainEmpty(*this)) {
        InvalidateViews(1, 0, 0, nameIndex);
        m_iteration = 1;
        bool iterative =
            (m_flags & (kCircular | kIterationAllowed)) == (kCircular | kIterationAllowed) &&
            m_maxIterations > 1;
        WalkCalcChain(*this, iterative);
        int views = GetViewCount();
        InvalidateViews(0, views == 1 ? 1 : 0, 1, nameIndex);
        if (views > 1)
            InvalidateViews(0, 1, 0, nameIndex);
    }
    EndCalc();
    hold.Drop();
    return built ? WBERR_NONE : WBERR_MEMORY;
}

WBError CWBBook::RecalcIfNeeded(int autoOnly) {
    if ((m_flags & kRecalcPending) == 0)
        return WBERR_NONE;
    if (autoOnly != 0 && (m_flags & kAutoRecalc) == 0)
        return WBERR_NONE;
    return Recalc(-1);
}

namespace {
struct RowHeightWork {
    LONG first;
    LONG last;
    std::vector<LONG> rows; // existing rows of the run
};

// Measures the changed automatic runs of one sheet; true when a height
// changed.
bool ApplySheetRowHeights(CWBSheet& sheet, CWBView* view) {
    CWBRowColInfo& rows = sheet.GetRowInfo();
    std::vector<RowHeightWork> work;
    for (CWBRowColRun* run = rows.FindRun(0); run != nullptr; run = run->next) {
        if ((run->flags & CWBRowColRun::kChanged) == 0)
            continue;
        run->flags &= static_cast<WORD>(~CWBRowColRun::kChanged);
        if ((run->flags & CWBRowColRun::kAuto) == 0)
            continue;
        RowHeightWork item{run->first, run->last, {}};
        LONG last = std::min<LONG>(run->last, sheet.GetLastRow());
        for (LONG row = run->first; row <= last; ++row)
            if (sheet.GetRow(row) != nullptr)
                item.rows.push_back(row);
        work.push_back(std::move(item));
    }
    bool changed = false;
    WORD defaultHeight = rows.GetDefaultSize();
    for (const RowHeightWork& item : work) {
        if (item.rows.empty()) {
            CWBRowColRun* run = rows.FindRun(item.first);
            if (run != nullptr && run->size != defaultHeight) {
                rows.SetSize(nullptr, item.first, item.last, defaultHeight, true, true);
                changed = true;
            }
            continue;
        }
        for (LONG row : item.rows) {
            WORD height = MeasureRowHeight(view, sheet, row);
            bool useDefault = height == 0;
            if (useDefault)
                height = defaultHeight;
            if (height == rows.GetSize(row))
                continue;
            rows.SetSize(nullptr, row, row, height, true, useDefault);
            changed = true;
        }
    }
    // Setting a height splits runs that carry the mark along; the handled
    // spans are measured now.
    for (const RowHeightWork& item : work)
        for (CWBRowColRun* run = rows.FindRun(item.first);
             run != nullptr && run->first <= item.last; run = run->next)
            run->flags &= static_cast<WORD>(~CWBRowColRun::kChanged);
    return changed;
}
} // namespace

void CWBBook::ApplyAutoRowHeights() {
    RecalcIfNeeded(1);
    for (int i = m_cellFormats.GetSize() - 1; i >= 0; --i)
        if (auto* format = static_cast<CWBCellFormat*>(m_cellFormats.Get(i)))
            format->SetChangeMark(0);
    bool changed = false;
    for (int i = 0; i < GetSheetCount(); ++i) {
        CWBSheet* sheet = GetSheet(i);
        CWBRowColInfo& rows = sheet->GetRowInfo();
        if ((rows.GetPending() & CWBRowColInfo::kRowsChangedPending) == 0)
            continue;
        rows.ClearPending();
        CWBView* view = GetFirstView();
        ViewBeginMeasure(view);
        if (ApplySheetRowHeights(*sheet, view))
            changed = true;
        ViewEndMeasure(view);
    }
    if (changed)
        UpdateViews(0);
}
