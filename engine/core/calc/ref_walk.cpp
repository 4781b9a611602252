/*
 * Walks the references held by formula cells, drawing anchors, defined names and cell rules, and
 * rewrites them in place to follow an edit. WalkFormula loads the walk's state into members,
 * WalkTokens steps through the tokens, and AdjustToken decodes each reference into a Ref, has
 * AdjustCell or AdjustArea decide its fate, and writes the answer back. That answer is unchanged,
 * rewritten or lost; a lost reference becomes an error token of the same length. Since the state
 * lives in members, one walk object can handle only one formula at a time.
 */
#include "engine/core/calc/ref_walk.h"

#include "engine/core/book/book.h"
#include "engine/core/book/iterators.h"
#include "engine/core/book/name.h"
#include "engine/core/book/sheet.h"
#include "engine/core/calc/ref_walk_ext.h"
#include "engine/core/formats/cell_rule.h"
#include "engine/core/formula/tokens.h"
#include "engine/core/model/fmla_cell.h"

#include <algorithm>
#include <vector>

namespace {

// The column word holds two flags above an 8-bit column: 0xC003 is column 3 with row and column
// both relative. The row has a word of its own.
constexpr WORD kRelRowBit = 0x8000;
constexpr WORD kRelColBit = 0x4000;
constexpr WORD kColMask = 0x00FF;

// A cell part of a token: row word and column word.
void ReadPart(const BYTE* row, const BYTE* colWord, LONG* r, LONG* c, bool* relRow, bool* relCol) {
    const WORD w = ReadWord(colWord);
    *r = ReadWord(row);
    *c = w & kColMask;
    *relRow = (w & kRelRowBit) != 0;
    *relCol = (w & kRelColBit) != 0;
}
// Replaces the column but keeps the relative flags: 0xC003 written with column 5 becomes 0xC005.
// ReadPart must see the same flags on the next walk.
void WritePart(BYTE* row, BYTE* colWord, LONG r, LONG c) {
    WriteWord(row, static_cast<WORD>(r));
    WriteWord(colWord, static_cast<WORD>((ReadWord(colWord) & ~kColMask) | (c & kColMask)));
}
bool InRange(LONG value, LONG low, LONG high) {
    return value >= low && value <= high;
}

} // namespace

// In relative mode a relative part is an offset and not a place, so it has no sheet bounds to
// break. All other parts must lie on the sheet.
bool CWBRefWalk::IsValid(const Ref& ref) const {
    auto rowOk = [&](LONG r, bool rel) {
        return (m_relativeMode && rel) || InRange(r, 0, kWBMaxRow);
    };
    auto colOk = [&](LONG c, bool rel) {
        return (m_relativeMode && rel) || InRange(c, 0, kWBMaxCol);
    };
    return rowOk(ref.row1, ref.relRow1) && colOk(ref.col1, ref.relCol1) &&
           rowOk(ref.row2, ref.relRow2) && colOk(ref.col2, ref.relCol2);
}

// Treats the Ref as one cell and sets both corners alike. The Ref is changed even when the answer
// is kLost, so callers write it back only on kRewritten. An absolute row 2 that moves by -3 lands
// on -1 and is lost.
int CWBRefWalk::MoveCell(Ref& ref, LONG dr, LONG dc) const {
    const LONG row = MovePart(ref.row1, ref.relRow1, dr);
    const LONG col = MovePart(ref.col1, ref.relCol1, dc);
    if (row == ref.row1 && col == ref.col1)
        return kUnchanged;
    ref.row1 = ref.row2 = row;
    ref.col1 = ref.col2 = col;
    return IsValid(ref) ? kRewritten : kLost;
}

// Tests one corner. In relative mode a relative part counts as inside, so only the absolute parts
// can put the corner outside.
bool CWBRefWalk::CellIn(const Ref& ref, bool first, const CWBRange& rect) const {
    const LONG r = first ? ref.row1 : ref.row2;
    const LONG c = first ? ref.col1 : ref.col2;
    const bool relRow = m_relativeMode && (first ? ref.relRow1 : ref.relRow2);
    const bool relCol = m_relativeMode && (first ? ref.relCol1 : ref.relCol2);
    return (relRow || InRange(r, rect.row1, rect.row2)) &&
           (relCol || InRange(c, rect.col1, rect.col2));
}

bool CWBRefWalk::AreaIn(const Ref& ref, const CWBRange& rect) const {
    return CellIn(ref, true, rect) && CellIn(ref, false, rect);
}

// rect limits the formula cells only: objects are walked for the whole of each sheet in the span,
// and names and rules for the whole book.
void CWBRefWalk::Walk(int firstSheet, int lastSheet, const CWBRange& rect, bool names,
                      bool objects) {
    firstSheet = std::max(firstSheet, 0);
    // Callers may pass a span wider than the book, as WalkBook does. If nothing is left of the
    // span, the loop does not run, but names are still walked.
    lastSheet = std::min(lastSheet, m_book.GetSheetCount() - 1);
    // Shared by all sheets of this walk, so the views are updated at most once however many
    // objects move.
    bool viewsUpdated = false;
    for (int index = firstSheet; index <= lastSheet; ++index) {
        CWBSheet* sheet = m_book.GetSheet(index);
        if (sheet == nullptr)
            continue;
        WalkCells(*sheet, index, rect);
        if (objects)
            WalkObjects(*sheet, index, &viewsUpdated);
    }
    if (names)
        WalkNamesAndRules();
}

void CWBRefWalk::WalkBook() {
    Walk(0, CWBBook::kMaxSheets - 1, {0, 0, kWBMaxRow, kWBMaxCol}, true, true);
}

void CWBRefWalk::WalkCells(CWBSheet& sheet, int index, const CWBRange& rect) {
    CWBCellIter cells(&sheet, rect);
    for (CWBCell* cell = cells.First(); cell != nullptr; cell = cells.Next()) {
        if (!cell->IsFormula())
            continue;
        auto* formula = static_cast<CWBFmlaCell*>(cell);
        CWBFormula& tokens = formula->Formula();
        if (WalkFormula(tokens.Tokens(), tokens.length, index, cells.GetRow(), cells.GetCol(),
                        false)) {
            // The rewritten formula is worked out again at the next
            // recalculation, so a lost reference shows #REF! there.
            formula->SetCalcFlags(formula->GetCalcFlags() | CWBFmlaCell::kDirty |
                                  CWBFmlaCell::kAnalyse);
            m_book.SetFlags(CWBBook::kStructureChanged);
        }
        // Runs for every formula cell, whether or not its tokens changed.
        WalkRefList(*formula);
    }
}

void CWBRefWalk::WalkObjects(CWBSheet& sheet, int index, bool* viewsUpdated) {
    for (CWBDrawObj* object = sheet.GetObjList().GetHead(); object != nullptr;
         object = object->GetNext()) {
        CWBObjAnchor anchor = object->GetAnchor();
        Ref ref;
        ref.sheet1 = ref.sheet2 = index;
        ref.row1 = anchor.row1;
        ref.col1 = anchor.col1;
        ref.row2 = anchor.row2;
        ref.col2 = anchor.col2;
        // No WalkFormula call sets these for an object, so they are set here. An anchor holds
        // places, hence relative mode off, or the mode of an earlier formula would apply.
        m_sheet = index;
        m_relativeMode = false;
        // A lost anchor is skipped like an unchanged one, so the object keeps its old place and is
        // not deleted.
        if (AdjustArea(ref) != kRewritten)
            continue;
        anchor.row1 = ref.row1;
        anchor.col1 = ref.col1;
        anchor.row2 = ref.row2;
        anchor.col2 = ref.col2;
        object->SetAnchor(anchor);
        if (!*viewsUpdated) {
            *viewsUpdated = true;
            m_book.UpdateViews(0);
        }
    }
}

// Names and rules belong to no cell, so they are walked from sheet 0 and position 0, 0 in relative
// mode, where relative parts are offsets.
void CWBRefWalk::WalkNamesAndRules() {
    const int count = m_book.GetNameCount();
    // Name indexes start at 1, while the rule table below starts at 0 and may have empty entries.
    for (int index = 1; index <= count; ++index) {
        CWBFormula* formula = m_book.GetNameFormula(index);
        if (formula == nullptr || formula->length == 0)
            continue;
        // A rewritten name counts as changed for the next incremental
        // recalculation.
        if (WalkFormula(formula->Tokens(), formula->length, 0, 0, 0, true))
            m_book.MarkNameChanged(index);
    }
    CWBTable& rules = m_book.GetCellRuleTable();
    for (int index = 0; index < rules.GetSize(); ++index) {
        auto* rule = static_cast<CWBCellRule*>(rules.Get(index));
        if (rule == nullptr || !rule->HasFormula())
            continue;
        // This is a copy, unlike a name's tokens, which are edited in place. The rule sees the
        // change only through SetFormula.
        std::vector<BYTE> tokens = rule->GetFormulaTokens();
        if (WalkFormula(tokens.data(), static_cast<int>(tokens.size()), 0, 0, 0, true))
            rule->SetFormula(tokens.data(), static_cast<int>(tokens.size()));
    }
}

bool CWBRefWalk::WalkFormula(BYTE* tokens, int length, int sheet, LONG row, LONG col,
                             bool relativeMode) {
    m_tokens = tokens;
    m_length = length;
    m_sheet = sheet;
    m_row = row;
    m_col = col;
    m_relativeMode = relativeMode;
    m_changed = false;
    WalkTokens();
    return m_changed;
}

void CWBRefWalk::WalkTokens() {
    // The cursor steps on after the token was edited, which works because every edit keeps the
    // token's length. The cast only undoes the cursor's const; WalkFormula was given a writable
    // buffer.
    for (CWBTokenCursor t(m_tokens, m_length, m_row, m_col); !t.AtEnd(); t.Next())
        AdjustToken(const_cast<BYTE*>(t.pos));
}

void CWBRefWalk::AdjustToken(BYTE* p) {
    BYTE* op = p + 1;
    const BYTE base = BaseCode(*p);
    // The offset tokens ptgRefN and ptgAreaN switch relative mode on for themselves alone. It must
    // be back before the next token, or a plain reference in a cell would be read as offsets.
    const bool savedMode = m_relativeMode;
    int result = kUnchanged;
    Ref ref;
    ref.sheet1 = ref.sheet2 = m_sheet;
    switch (base) {
    case ptgRef:
    case ptgRefN: {
        // Row word at 0, column word at 2.
        ReadPart(op, op + 2, &ref.row1, &ref.col1, &ref.relRow1, &ref.relCol1);
        // A relative part of ptgRefN is an offset: only absolute parts move.
        if (base == ptgRefN && ref.relRow1 && ref.relCol1)
            return;
        if (base == ptgRefN)
            m_relativeMode = true;
        ref.CollapseTo(true);
        result = AdjustCell(ref);
        m_relativeMode = savedMode;
        if (result == kRewritten)
            WritePart(op, op + 2, ref.row1, ref.col1);
        if (result == kLost)
            *p = ptgRefErr;
        break;
    }
    case ptgArea:
    case ptgAreaN: {
        // Both rows come before both columns: rows at 0 and 2, column words at 4 and 6. Each
        // corner's two words are therefore not next to each other.
        ReadPart(op, op + 4, &ref.row1, &ref.col1, &ref.relRow1, &ref.relCol1);
        ReadPart(op + 2, op + 6, &ref.row2, &ref.col2, &ref.relRow2, &ref.relCol2);
        if (base == ptgAreaN) {
            const bool fixed1 = !(ref.relRow1 && ref.relCol1); // some part absolute
            const bool fixed2 = !(ref.relRow2 && ref.relCol2);
            // With four relative parts there is nothing absolute to follow the edit. With absolute
            // parts in one corner only, as in $A$1:B2 with B2 relative, that corner moves as a
            // single cell and the other keeps its offsets.
            if (!fixed1 && !fixed2)
                return;
            m_relativeMode = true;
            if (!(fixed1 && fixed2)) {
                // One corner alone follows the edit.
                const bool first = fixed1;
                Ref corner = ref;
                // After this the chosen corner is in row1 and col1, whichever it was, so both
                // writes below take it from there.
                corner.CollapseTo(first);
                result = AdjustCell(corner);
                m_relativeMode = savedMode;
                if (result == kRewritten) {
                    if (first)
                        WritePart(op, op + 4, corner.row1, corner.col1);
                    else
                        WritePart(op + 2, op + 6, corner.row1, corner.col1);
                }
                // Losing the one fixed corner loses the whole area.
                if (result == kLost)
                    *p = ptgAreaErr;
                break;
            }
        }
        result = AdjustArea(ref);
        m_relativeMode = savedMode;
        if (result == kRewritten) {
            WritePart(op, op + 4, ref.row1, ref.col1);
            WritePart(op + 2, op + 6, ref.row2, ref.col2);
        }
        if (result == kLost)
            *p = ptgAreaErr;
        break;
    }
    case ptgRef3d:
    case ptgArea3d: {
        CWBBook* target = nullptr;
        if (!BookExtSheet(&m_book, ReadWord(op), &target, &ref.sheet1, &ref.sheet2))
            return;
        // References into other books are left alone unless m_adjustAllBooks is set. A negative
        // sheet is one that is gone, so there is nothing to adjust.
        if ((target != &m_book && !m_adjustAllBooks) || ref.sheet1 < 0 || ref.sheet2 < 0)
            return;
        // The sheet index takes the first two bytes, so each row and column word lies two bytes
        // further on than in the plain tokens.
        if (base == ptgRef3d) {
            ReadPart(op + 2, op + 4, &ref.row1, &ref.col1, &ref.relRow1, &ref.relCol1);
            ref.CollapseTo(true);
        } else {
            ReadPart(op + 2, op + 6, &ref.row1, &ref.col1, &ref.relRow1, &ref.relCol1);
            ReadPart(op + 4, op + 8, &ref.row2, &ref.col2, &ref.relRow2, &ref.relCol2);
        }
        // A single cell goes through AdjustArea as well, as an area of one cell on sheets sheet1
        // to sheet2.
        result = AdjustArea(ref);
        if (result == kRewritten) {
            if (base == ptgRef3d) {
                WritePart(op + 2, op + 4, ref.row1, ref.col1);
            } else {
                WritePart(op + 2, op + 6, ref.row1, ref.col1);
                WritePart(op + 4, op + 8, ref.row2, ref.col2);
            }
        }
        // The 3-D error codes lie 2 above their references, 0x3A to 0x3C and 0x3B to 0x3D, and
        // adding keeps the token's class bits.
        if (result == kLost)
            *p = static_cast<BYTE>(*p + 2);
        break;
    }
    // Error tokens end up here too, so a reference once lost is not touched by later walks.
    default:
        return;
    }
    // A lost reference counts as a change as well, so the owner of the formula is marked or stored
    // again.
    if (result != kUnchanged)
        m_changed = true;
}
