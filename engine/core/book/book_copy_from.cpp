// CWBBook::CopyFrom: this book becomes a copy of another, as a snapshot
// needs it: settings, palette, name, shared tables, window and sheets.
#include "engine/core/book/book.h"

#include "engine/core/book/book_view_calls.h"
#include "engine/core/book/ext_book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/calc/chain.h"
#include "engine/core/formats/palette.h"
#include "engine/core/model/copy_context.h"
#include "engine/core/model/fmla_cell.h"

namespace {
// The copy keeps every index as it is: tables come across whole, so
// nothing is mapped and no formula is adjusted, whatever copy is under way.
class LocalCopyMarks {
public:
    LocalCopyMarks() {
        CopyContext().RaiseSameBook();
        CopyContext().RaiseSameSheet();
    }
    ~LocalCopyMarks() {
        CopyContext().LowerSameSheet();
        CopyContext().LowerSameBook();
    }
    LocalCopyMarks(const LocalCopyMarks&) = delete;
    LocalCopyMarks& operator=(const LocalCopyMarks&) = delete;
};

// Formula cells know their sheet and place; the copies get the new sheet.
void PlaceFormulaCells(CWBSheet& sheet) {
    for (LONG row = 0; row <= sheet.GetLastRow(); ++row) {
        const CWBRow* cells = sheet.GetRow(row);
        if (cells == nullptr)
            continue;
        for (int col = 0; col < cells->GetSize(); ++col) {
            CWBCell* cell = cells->GetCell(col);
            if (cell != nullptr && cell->IsFormula())
                static_cast<CWBFmlaCell*>(cell)->SetPlace(&sheet, row, col);
        }
    }
}

void CopyCustomLists(CWBCustomListTable& target, const CWBCustomListTable& source) {
    while (target.GetCount() > 0)
        target.Remove(target.GetCount() - 1);
    for (int i = 0; i < source.GetCount(); ++i)
        target.Append(source.GetText(i).c_str());
}
} // namespace

// Everything of one sheet, into a fresh sheet of this book at the same
// index. The sheet's cells refer to the book's tables by index, which the
// copy keeps.
static void CopySheet(CWBSheet& target, CWBSheet& source) {
    static_cast<CWBTable&>(target).CopyFrom(source);
    PlaceFormulaCells(target);
    target.SetName(source.GetName().c_str(), false, false);
    target.SetSheetState(source.GetSheetState());
    target.SetSheetText(source.GetSheetText().c_str());
    target.RowHeadings().CopyFrom(source.RowHeadings());
    target.ColHeadings().CopyFrom(source.ColHeadings());
    target.GetRowInfo().CopyFrom(source.GetRowInfo());
    target.GetColInfo().CopyFrom(source.GetColInfo());
    target.GetObjList().CopyFrom(source.GetObjList());
    target.GetSheetWindow() = source.GetSheetWindow();
    target.GetPrintInfo().CopyFrom(source.GetPrintInfo());
    target.MergedAreas().CopyFrom(source.MergedAreas());
    if (source.GetDefaultFormat(0) != CWBSheet::kNoDefaultFormat)
        target.EnsureDefaultFormat();
    if (source.IsProtected())
        target.SetProtected(true);
    target.GetDirtyRanges().CopyFrom(source.GetDirtyRanges());
}

void CWBBook::CopyFrom(const CWBBook& source) {
    if (&source == this)
        return;
    constexpr WORD kKept = kVisited | kCalculating | kCalcEnabled | kQuietDataLoss;
    constexpr WORD kTaken = kRecalcPending | kAutoRecalc | kRecalcBeforeSave | kIterationAllowed |
                            kCircular | kCharUnits | kEmptyPlainSave | kNoDirtyAll;
    m_flags = static_cast<WORD>((m_flags & kKept) | (source.m_flags & kTaken) | kChainChanged |
                                kChainRebuild);
    m_options = static_cast<WORD>((m_options & ~kIncremental) | (source.m_options & kIncremental));
    m_droppedOnLoad = source.m_droppedOnLoad;
    m_formulaReplacements = 0;
    m_maxIterations = source.m_maxIterations;
    m_maxChange = source.m_maxChange;

    LocalCopyMarks local;
    // The old sheets and their chain go; views let go of selected objects.
    DropCalcChain(*this);
    for (CWBView* view : m_views)
        ViewFreeObjectSelection(*view);
    if (source.m_palette)
        GetPalette().CopyFrom(*source.m_palette);
    else
        GetPalette().SetDefaults();
    m_name = source.m_name;
    m_fonts.CopyFrom(source.m_fonts);
    m_cellFormats.CopyFrom(source.m_cellFormats);
    m_numFmts.CopyFrom(source.m_numFmts);
    m_rules.CopyFrom(source.m_rules);
    m_ruleTexts.CopyFrom(source.m_ruleTexts);
    m_names.CopyFrom(source.m_names);
    m_extBooks.CopyFrom(source.m_extBooks);
    m_extSheets.CopyFrom(source.m_extSheets);
    // The own entry is this book; the others resolve again when links are
    // next resolved (a copy kept aside must not hold a book that closes).
    for (int i = 0; i < m_extBooks.GetSize(); ++i)
        if (CWBExtBook* entry = GetExtBook(i))
            entry->SetBook(entry->IsOwnBook() ? this : nullptr);
    SetRelinkPending();
    CopyCustomLists(m_customLists, source.m_customLists);
    m_watermark = source.m_watermark;
    m_bookWindow = source.m_bookWindow;

    // Views let go of the old sheets; UpdateViews shows them the new ones.
    for (CWBView* view : m_views)
        view->SetSheet(nullptr);
    SetSize(0, kExact);
    for (int i = 0; i < source.GetSheetCount(); ++i) {
        int slot = AppendSlot();
        auto* sheet = new CWBSheet(this, i);
        Put(slot, sheet);
        CopySheet(*sheet, *source.GetSheet(i));
    }
    m_flags = static_cast<WORD>((m_flags & ~kSetUp) | (source.m_flags & kSetUp));
    UpdateViews(1);
}
