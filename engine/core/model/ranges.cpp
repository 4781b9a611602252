/*
 * Computes with cell positions, ranges, 3-D areas and object anchors. Both corners belong to a
 * range, so a single cell has equal corners and neighbouring pieces differ by 1. Intersect builds
 * on IsInvalid, and Subtract on Intersect.
 */
#include "engine/core/model/ranges.h"

#include <algorithm>
#include <utility>

void CWBCellPos::Clamp() {
    row = std::clamp(row, LONG{0}, kWBMaxRow);
    col = std::clamp(col, LONG{0}, kWBMaxCol);
}

void CWBRange::NormalizeRows() {
    if (row1 > row2)
        std::swap(row1, row2);
}

void CWBRange::NormalizeCols() {
    if (col1 > col2)
        std::swap(col1, col2);
}

bool CWBRange::IsInvalid() const {
    return !First().IsValid() || !Last().IsValid() || row2 < row1 || col2 < col1;
}

// The overlap runs from the larger first corner to the smaller last one. It is written even when
// the answer is false: rows 0 to 5 and 8 to 9 give the crossed pair 8 to 5, which IsInvalid
// rejects.
bool CWBRange::Intersect(const CWBRange& a, const CWBRange& b, CWBRange* result) {
    CWBRange overlap{std::max(a.row1, b.row1), std::max(a.col1, b.col1), std::min(a.row2, b.row2),
                     std::min(a.col2, b.col2)};
    if (result != nullptr)
        *result = overlap;
    return !overlap.IsInvalid();
}

CWBRange CWBRange::Union(const CWBRange& a, const CWBRange& b) {
    return {std::min(a.row1, b.row1), std::min(a.col1, b.col1), std::max(a.row2, b.row2),
            std::max(a.col2, b.col2)};
}

CWBRangePieces CWBRange::Subtract(const CWBRange& other) const {
    CWBRangePieces result;
    result.pieces[0] = *this;
    result.count = 1;
    CWBRange overlap;
    if (!Intersect(*this, other, &overlap))
        return result;

    // Piece 0 already holds the whole range and is cut down to the part above; without such a part
    // the count of 0 lets the next piece overwrite it. Left and right pieces span only the
    // overlap's rows, so no cell appears twice. Rows and columns 0 to 9 without 3 to 5 leave rows
    // 0 to 2, columns 0 to 2 and 6 to 9 of rows 3 to 5, and rows 6 to 9.
    if (row1 < overlap.row1)
        result.pieces[0].row2 = overlap.row1 - 1;
    else
        result.count = 0;
    if (col1 < overlap.col1)
        result.pieces[result.count++] = {overlap.row1, col1, overlap.row2, overlap.col1 - 1};
    if (col2 > overlap.col2)
        result.pieces[result.count++] = {overlap.row1, overlap.col2 + 1, overlap.row2, col2};
    if (row2 > overlap.row2)
        result.pieces[result.count++] = {overlap.row2 + 1, col1, row2, col2};
    return result;
}

// Nothing is clamped, so the moved range can lie outside the sheet.
void CWBRange::Offset(LONG rows, LONG cols) {
    if (!IsWholeColumns()) {
        row1 += rows;
        row2 += rows;
    }
    if (!IsWholeRows()) {
        col1 += cols;
        col2 += cols;
    }
}

void CWBRange::Grow(LONG rows, LONG cols) {
    row1 = std::max(row1 - rows, LONG{0});
    col1 = std::max(col1 - cols, LONG{0});
    row2 = std::min(row2 + rows, kWBMaxRow);
    col2 = std::min(col2 + cols, kWBMaxCol);
}

void CWBArea3D::Set(LONG s1, LONG r1, LONG c1, LONG s2, LONG r2, LONG c2) {
    sheet1 = s1;
    row1 = r1;
    col1 = c1;
    sheet2 = s2;
    row2 = r2;
    col2 = c2;
}

bool CWBArea3D::Contains(LONG sheet, LONG row, LONG col) const {
    return sheet >= sheet1 && sheet <= sheet2 && Range().Contains(row, col);
}

// With the rows in order, one limit at each end covers both.
bool CWBArea3D::AreRowsValid() const {
    return row1 >= 0 && row2 <= kWBMaxRow && row1 <= row2;
}

bool CWBArea3D::AreColsValid() const {
    return col1 >= 0 && col2 <= kWBMaxCol && col1 <= col2;
}

// Rows and columns are ordered independently, so the corners may end up as the other diagonal of
// the same rectangle.
void CWBObjAnchor::Normalize() {
    if (row1 > row2 || (row1 == row2 && rowFrac1 > rowFrac2)) {
        std::swap(row1, row2);
        std::swap(rowFrac1, rowFrac2);
    }
    if (col1 > col2 || (col1 == col2 && colFrac1 > colFrac2)) {
        std::swap(col1, col2);
        std::swap(colFrac1, colFrac2);
    }
}

CWBObjAnchor::FloatCoords CWBObjAnchor::ToFloat() const {
    // Row 2 with fraction 128 becomes 2.5, column 3 with fraction 256 becomes 3.25.
    return {row1 + rowFrac1 / 256.0, col1 + colFrac1 / 1024.0, row2 + rowFrac2 / 256.0,
            col2 + colFrac2 / 1024.0};
}

// Negative amounts move an edge outward.
void DeflateRectBy(RECT& rect, LONG left, LONG top, LONG right, LONG bottom) {
    rect.left += left;
    rect.top += top;
    rect.right -= right;
    rect.bottom -= bottom;
}

void InflateRectBy(RECT& rect, LONG amount) {
    rect.left -= amount;
    rect.top -= amount;
    rect.right += amount;
    rect.bottom += amount;
}
