// Dropping the shared-table entries that nothing uses, before a book is
// written: cell formats from 21 on, fonts from 6 on, and the indexes that
// point at them rewritten.
#include "engine/core/book/book.h"
#include "engine/core/book/book_formulas.h"

#include "engine/core/book/iterators.h"
#include "engine/core/book/name.h"
#include "engine/core/book/name_refs.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/cell_rule.h"
#include "engine/core/model/cell.h"
#include "engine/core/model/fmla_cell.h"

#include <algorithm>
#include <vector>

namespace {
// Below these the entries are the built-in ones every book keeps.
constexpr int kFirstDroppableFormat = 21;
constexpr int kFirstDroppableFont = 6;

template <class Visit> void ForEachCell(CWBSheet& sheet, Visit visit) {
    for (LONG row = 0; row <= sheet.GetLastRow(); ++row) {
        const CWBRow* cells = sheet.GetRow(row);
        if (cells == nullptr)
            continue;
        for (int col = 0; col < cells->GetSize(); ++col)
            if (CWBCell* cell = cells->GetCell(col))
                visit(*cell);
    }
}

template <class Visit> void ForEachRun(CWBRowColInfo& axis, Visit visit) {
    for (CWBRowColRun* run = axis.FindRun(0); run != nullptr; run = run->next)
        visit(*run);
}

CWBCellFormat* FormatAt(const CWBTable& formats, int index) {
    return static_cast<CWBCellFormat*>(formats.Get(index));
}

// After Renumber(start): the entries below start keep their index, so the
// marks read as the new index of every entry still in use.
void MarkKeptBelow(CWBTable& table, int start) {
    for (int i = 0; i < std::min(start, table.GetSize()); ++i)
        table.SetMark(i, i);
}

// Names without a definition of their own that are not built-in may go;
// every other name stays. True when there is such a name.
bool MarkNameCandidates(CWBBook& book) {
    CWBTable& names = book.GetNameTable();
    names.MarkFree(0);
    bool any = false;
    for (int i = 1; i <= book.GetNameCount(); ++i) {
        const CWBName* name = book.GetName(i);
        if (name != nullptr && (name->GetFormula() == nullptr && !name->IsBuiltin()))
            any = true;
        else
            names.SetMark(i - 1, CWBTable::kInUseMark);
    }
    return any;
}
} // namespace

void CWBBook::DropUnusedEntries() {
    const bool nameCandidates = MarkNameCandidates(*this);
    const bool extCandidates = nameCandidates || !m_extSheets.IsEmpty();
    if (extCandidates)
        m_extSheets.MarkFree(0);
    auto markRefs = [&](const BYTE* tokens, int length) {
        MarkNamesInUse(*this, tokens, length);
        MarkExtSheetsIn(tokens, length);
    };

    // The sheets' default-format slots cannot be rewritten from here: the
    // formats up to the highest slot keep their places.
    int firstFormat = kFirstDroppableFormat;
    for (int i = 0; i < GetSheetCount(); ++i) {
        WORD slot = GetSheet(i)->GetDefaultFormat(0);
        if (slot != CWBSheet::kNoDefaultFormat)
            firstFormat = std::max(firstFormat, slot + 1);
    }
    m_cellFormats.MarkFree(firstFormat);
    auto markFormat = [&](WORD index) { m_cellFormats.SetMark(index, CWBTable::kInUseMark); };
    for (int i = 0; i < GetSheetCount(); ++i) {
        CWBSheet& sheet = *GetSheet(i);
        ForEachCell(sheet, [&](CWBCell& cell) { markFormat(cell.GetFormat()); });
        ForEachRun(sheet.GetRowInfo(), [&](CWBRowColRun& run) { markFormat(run.format); });
        ForEachRun(sheet.GetColInfo(), [&](CWBRowColRun& run) { markFormat(run.format); });
    }
    for (int i = 0; i < m_cellFormats.GetSize(); ++i)
        if (const CWBCellFormat* format = FormatAt(m_cellFormats, i))
            markFormat(format->GetParent());
    bool formatsDropped = m_cellFormats.Renumber(firstFormat);
    MarkKeptBelow(m_cellFormats, firstFormat);
    RemapFormatIndexes(formatsDropped);

    if (extCandidates) {
        ForEachCellFormula(*this, markRefs);
        ForEachObjectFormula(*this, markRefs);
        ForEachTableFormula(*this, markRefs);
    }
    // Names first: their references into this book go through external
    // sheets, whose indexes are still the old ones here.
    if (nameCandidates && m_names.Renumber(0))
        RenumberNameRefs();
    m_names.RemoveFree();
    if (extCandidates && DropUnmarkedExtSheets()) {
        auto rewrite = [&](BYTE* tokens, int length) { RewriteExtSheetIndexes(tokens, length); };
        ForEachCellFormula(*this, rewrite);
        ForEachTableFormula(*this, rewrite);
    }
    FinishExtSheetDrop();
}

void CWBBook::RemapFormatIndexes(bool formatsDropped) {
    if (formatsDropped) {
        auto mapped = [&](WORD index) { return static_cast<WORD>(m_cellFormats.GetMark(index)); };
        for (int i = 0; i < m_cellFormats.GetSize(); ++i) {
            CWBCellFormat* format = FormatAt(m_cellFormats, i);
            if (format != nullptr && format->GetParent() != CWBCellFormat::kNoParent)
                format->SetParent(mapped(format->GetParent()));
        }
        for (int i = 0; i < GetSheetCount(); ++i) {
            CWBSheet& sheet = *GetSheet(i);
            ForEachCell(sheet, [&](CWBCell& cell) { cell.SetFormat(mapped(cell.GetFormat())); });
            ForEachRun(sheet.GetRowInfo(),
                       [&](CWBRowColRun& run) { run.format = mapped(run.format); });
            ForEachRun(sheet.GetColInfo(),
                       [&](CWBRowColRun& run) { run.format = mapped(run.format); });
        }
    }
    m_cellFormats.RemoveFree();

    m_fonts.MarkFree(kFirstDroppableFont);
    for (int i = 0; i < m_cellFormats.GetSize(); ++i)
        if (const CWBCellFormat* format = FormatAt(m_cellFormats, i))
            m_fonts.SetMark(format->GetFont(), CWBTable::kInUseMark);
    if (m_fonts.Renumber(kFirstDroppableFont)) {
        MarkKeptBelow(m_fonts, kFirstDroppableFont);
        for (int i = 0; i < m_cellFormats.GetSize(); ++i)
            if (CWBCellFormat* format = FormatAt(m_cellFormats, i))
                format->SetFont(static_cast<WORD>(m_fonts.GetMark(format->GetFont())));
    }
    m_fonts.RemoveFree();
}
