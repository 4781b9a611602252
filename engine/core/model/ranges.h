// Sheet geometry: cell positions, rectangles of cells and their 3-D forms.
// Coordinates are 0-based: rows 0 to 65,535, columns 0 to 255. Whole
// columns are encoded as row2 == row1 + 65,535, whole rows as
// col2 == col1 + 255.
#pragma once

#include "engine/core/framework/errors.h"
#include "platform/types.h"

class CWBView;

constexpr LONG kWBMaxRow = 65'535;
constexpr LONG kWBMaxCol = 255;

struct CWBCellPos {
    LONG row = 0;
    LONG col = 0;

    bool operator==(const CWBCellPos&) const = default;
    void Offset(LONG rows, LONG cols) {
        row += rows;
        col += cols;
    }
    void Clamp(); // into the sheet
    bool IsRowValid() const { return row >= 0 && row <= kWBMaxRow; }
    bool IsColValid() const { return col >= 0 && col <= kWBMaxCol; }
    bool IsValid() const { return IsRowValid() && IsColValid(); }
};

struct CWBRangePieces;

struct CWBRange {
    LONG row1 = 0;
    LONG col1 = 0;
    LONG row2 = 0;
    LONG col2 = 0;

    bool operator==(const CWBRange&) const = default;

    void Set(LONG r1, LONG c1, LONG r2, LONG c2) {
        row1 = r1;
        col1 = c1;
        row2 = r2;
        col2 = c2;
    }
    void SetRows(LONG r1, LONG r2) {
        row1 = r1;
        row2 = r2;
    }
    void SetCols(LONG c1, LONG c2) {
        col1 = c1;
        col2 = c2;
    }
    void Set(const CWBCellPos& first, const CWBCellPos& last) {
        Set(first.row, first.col, last.row, last.col);
    }
    void Set(const CWBCellPos& cell) { Set(cell, cell); }
    CWBCellPos First() const { return {row1, col1}; }
    CWBCellPos Last() const { return {row2, col2}; }

    void Normalize() {
        NormalizeRows();
        NormalizeCols();
    }
    void NormalizeRows();
    void NormalizeCols();

    bool Contains(LONG row, LONG col) const {
        return row >= row1 && row <= row2 && col >= col1 && col <= col2;
    }
    bool Contains(const CWBCellPos& cell) const { return Contains(cell.row, cell.col); }
    bool Contains(const CWBRange& other) const {
        return Contains(other.First()) && Contains(other.Last());
    }

    bool IsWholeColumns() const { return row2 == row1 + kWBMaxRow; }
    bool IsWholeRows() const { return col2 == col1 + kWBMaxCol; }
    bool IsWholeSheet() const { return IsWholeColumns() && IsWholeRows(); }
    // A corner outside the sheet, or the corners out of order.
    bool IsInvalid() const;

    // The overlap of a and b; false when they do not overlap.
    static bool Intersect(const CWBRange& a, const CWBRange& b, CWBRange* result);
    bool Intersects(const CWBRange& other) const {
        CWBRange overlap;
        return Intersect(*this, other, &overlap);
    }
    // The bounding range of a and b.
    static CWBRange Union(const CWBRange& a, const CWBRange& b);
    // This range without other: up to four pieces (above, left, right,
    // below the overlap).
    CWBRangePieces Subtract(const CWBRange& other) const;

    // Rows do not move for whole columns, columns not for whole rows.
    void Offset(LONG rows, LONG cols);
    void OffsetBack(LONG rows, LONG cols) { Offset(-rows, -cols); }
    CWBRange Offsetted(LONG rows, LONG cols) const {
        CWBRange moved = *this;
        moved.Offset(rows, cols);
        return moved;
    }
    // Distance from other's first corner to this one's.
    CWBCellPos CornerOffset(const CWBRange& other) const {
        return {row1 - other.row1, col1 - other.col1};
    }
    // The first corner moves back, the second forward, clamped to the sheet.
    void Grow(LONG rows, LONG cols);
};

// The pieces that remain when one range is taken out of another.
struct CWBRangePieces {
    int count = 0;
    CWBRange pieces[4];

    const CWBRange* begin() const { return pieces; }
    const CWBRange* end() const { return pieces + count; }
    const CWBRange& operator[](int i) const { return pieces[i]; }
};

struct CWBCellRef3D {
    LONG row = 0;
    LONG col = 0;
    LONG sheet = 0;

    void Set(LONG sheetIndex, LONG r, LONG c) {
        sheet = sheetIndex;
        row = r;
        col = c;
    }
};

struct CWBArea3D {
    LONG row1 = 0;
    LONG col1 = 0;
    LONG sheet1 = 0;
    LONG row2 = 0;
    LONG col2 = 0;
    LONG sheet2 = 0;

    bool operator==(const CWBArea3D&) const = default;
    void Set(LONG s1, LONG r1, LONG c1, LONG s2, LONG r2, LONG c2);
    void Set(LONG s1, LONG s2, const CWBRange& range) {
        Set(s1, range.row1, range.col1, s2, range.row2, range.col2);
    }
    void SetSheets(LONG s1, LONG s2) {
        sheet1 = s1;
        sheet2 = s2;
    }
    CWBRange Range() const { return {row1, col1, row2, col2}; }
    bool Contains(LONG sheet, LONG row, LONG col) const;
    bool Contains(const CWBArea3D& other) const {
        return Contains(other.sheet1, other.row1, other.col1) &&
               Contains(other.sheet2, other.row2, other.col2);
    }
    bool AreRowsValid() const;
    bool AreColsValid() const;
    bool IsValid() const { return AreRowsValid() && AreColsValid(); }
};

// A drawing object's anchor: two cells with fractions (rows in 1/256 of a
// row, columns in 1/1,024 of a column).
struct CWBObjAnchor {
    LONG row1 = 0;
    LONG col1 = 0;
    LONG row2 = 0;
    LONG col2 = 0;
    WORD rowFrac1 = 0;
    WORD colFrac1 = 0;
    WORD rowFrac2 = 0;
    WORD colFrac2 = 0;

    // First corner first, the fractions moving with their cells; on equal
    // rows or columns the fractions alone are ordered.
    void Normalize();
    struct FloatCoords {
        double row1, col1, row2, col2;
    };
    FloatCoords ToFloat() const;
    // From float cell coordinates (x in columns, y in rows; any corner
    // order): 39 when the view has no screen layout, 2 outside the sheet or
    // for an object more than 20 inches wide or high at the view's zoom.
    // Unchanged on error.
    WBError SetFromCells(CWBView* view, float x1, float y1, float x2, float y2);
};

// Rectangle helpers on the platform's RECT.
void DeflateRectBy(RECT& rect, LONG left, LONG top, LONG right, LONG bottom);
void InflateRectBy(RECT& rect, LONG amount);
