// The reference walk: visits the formulas of a book (cells, drawing-object
// anchors, defined names, cell rules) and lets a visitor rewrite each
// reference token when cells or sheets move. A reference that loses its
// data becomes the #REF! form of its token. The visitors are in
// ref_walk_range.h, ref_walk_move.h and ref_walk_sheets.h.
#pragma once

#include "engine/core/model/ranges.h"
#include "platform/types.h"

class CWBBook;
class CWBFmlaCell;
struct CWBFormula;
class CWBSheet;

class CWBRefWalk {
public:
    // What adjusting one cell or area did.
    enum Result : int { kUnchanged = 0, kRewritten = 1, kLost = 2 };

    // The reference at hand: sheets, corners and which parts are relative.
    struct Ref {
        int sheet1 = 0;
        int sheet2 = 0;
        LONG row1 = 0, col1 = 0, row2 = 0, col2 = 0;
        bool relRow1 = false, relCol1 = false, relRow2 = false, relCol2 = false;

        // Both corners become the first corner (or the last).
        void CollapseTo(bool first) {
            if (first) {
                row2 = row1, col2 = col1, relRow2 = relRow1, relCol2 = relCol1;
            } else {
                row1 = row2, col1 = col2, relRow1 = relRow2, relCol1 = relCol2;
            }
        }
        bool CoversWholeColumns() const { return row1 == 0 && row2 == kWBMaxRow; }
        bool CoversWholeRows() const { return col1 == 0 && col2 == kWBMaxCol; }
    };

    explicit CWBRefWalk(CWBBook& book) : m_book(book) {}
    virtual ~CWBRefWalk() = default;
    CWBRefWalk(const CWBRefWalk&) = delete;
    CWBRefWalk& operator=(const CWBRefWalk&) = delete;

    // The formula cells of the sheets first..last (clamped to those that
    // exist) inside rect, rows in order; with `objects` every drawing
    // object's anchor; with `names` every defined name's formula and every
    // cell rule's formula, in relative mode.
    void Walk(int firstSheet, int lastSheet, const CWBRange& rect, bool names, bool objects);
    // Every sheet, the whole sheet, names and objects.
    void WalkBook();
    // One formula at (sheet, row, col); true when a token was rewritten.
    bool WalkFormula(BYTE* tokens, int length, int sheet, LONG row, LONG col, bool relativeMode);

    CWBBook& GetBook() const { return m_book; }
    // 3-D references into other books are adjusted too.
    void SetAdjustAllBooks(bool on) { m_adjustAllBooks = on; }

protected:
    // The tokens of the formula at hand (set up by WalkFormula).
    virtual void WalkTokens();
    // The reference list the chain keeps for an incremental recalculation.
    virtual void WalkRefList(CWBFmlaCell& cell);
    virtual int AdjustCell(Ref& ref) = 0;
    virtual int AdjustArea(Ref& ref) = 0;

    // Moves a part by the shift unless it is relative and the walk is in
    // relative mode (a relative part of a name or rule is an offset).
    LONG MovePart(LONG value, bool relative, LONG shift) const {
        return m_relativeMode && relative ? value : value + shift;
    }
    // A one-cell reference moved by (dr, dc), then checked.
    int MoveCell(Ref& ref, LONG dr, LONG dc) const;
    // Whether the parts that count lie inside the sheet.
    bool IsValid(const Ref& ref) const;
    // Cell (row, col) of sheet s lies in rect: relative parts in relative
    // mode count as inside (they are offsets, not places).
    bool CellIn(const Ref& ref, bool first, const CWBRange& rect) const;
    bool AreaIn(const Ref& ref, const CWBRange& rect) const;

    CWBBook& m_book;
    BYTE* m_tokens = nullptr;
    int m_length = 0;
    int m_sheet = 0;
    LONG m_row = 0;
    LONG m_col = 0;
    bool m_relativeMode = false;
    bool m_changed = false;
    bool m_adjustAllBooks = false;

private:
    void WalkCells(CWBSheet& sheet, int index, const CWBRange& rect);
    void WalkObjects(CWBSheet& sheet, int index, bool* viewsUpdated);
    void WalkNamesAndRules();
    // The token at p; true when it was rewritten.
    void AdjustToken(BYTE* p);
};
