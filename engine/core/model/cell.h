// CWBCell: a sheet's record of one non-empty cell holding a constant (a
// formula cell, fmla_cell.h, derives from it). Value cells are blocks of
// the cell pool, sized by sizeof.
//
// Cells are the most numerous records of a book, so they carry no virtual
// table: the formula flag tells the two kinds apart, and deleting, cloning
// and assigning dispatch on it.
#pragma once

#include "engine/core/model/value.h"
#include "platform/types.h"

#include <cstddef>
#include <new>

class CWBBook;
class CWBSheet;
class CWBCellRule;
class CWSString;

constexpr WORD kWBDefaultCellFormat = 15;
constexpr WORD kWBNoMerge = 0xFFFF;

class CWBCell {
public:
    enum Flags : BYTE {
        kFormula = 0x01,
        kRangeTested = 0x02,   // tested by range operations
        kChainPlaced = 0x04,   // the chain builder has placed the cell
        kChainVisiting = 0x08, // the chain builder is visiting it
        kRefreshPending = 0x10,
    };

    explicit CWBCell(WORD format = kWBDefaultCellFormat) noexcept : m_format(format) {}
    CWBCell(const CWBCell&) = delete;
    CWBCell& operator=(const CWBCell&) = delete;
    // A new cell from the cell pool (throws CWSMemoryException).
    static CWBCell* NewPooled(WORD format = kWBDefaultCellFormat);

    void Clear() { m_value.SetType(WBV_EMPTY); }
    // A new empty cell of the same kind: a pooled value cell, or a formula
    // cell of the same token length.
    CWBCell* Clone() const;
    // Copies the value; the format index is kept within one book and mapped
    // into the target book's cell formats otherwise (copy_context.h). A
    // formula cell copies its formula as well (the source is then a
    // formula cell of the same token length).
    void Assign(const CWBCell& other);

    bool HasValue() const { return !m_value.IsEmpty(); }
    bool IsFormula() const { return (m_flags & kFormula) != 0; }
    bool IsChainPlaced() const { return (m_flags & kChainPlaced) != 0; }
    void SetChainPlaced() { m_flags |= kChainPlaced; }
    bool IsChainVisiting() const { return (m_flags & kChainVisiting) != 0; }
    void SetChainVisiting() { m_flags |= kChainVisiting; }
    void ClearChainVisiting() { m_flags &= static_cast<BYTE>(~kChainVisiting); }
    bool IsUnplacedFormula() const { return IsFormula() && !IsChainPlaced(); }
    bool IsRefreshPending() const { return (m_flags & kRefreshPending) != 0; }
    void SetRefreshPending() { m_flags |= kRefreshPending; }
    void ClearRefreshPending() { m_flags &= static_cast<BYTE>(~kRefreshPending); }
    BYTE GetFlags() const { return m_flags; }

    WORD GetFormat() const { return m_format; }
    void SetFormat(WORD format) { m_format = format; }
    WORD GetMergeIndex() const { return m_mergeIndex; }
    void SetMergeIndex(WORD index) { m_mergeIndex = index; }

    CWBValue& Value() { return m_value; }
    const CWBValue& Value() const { return m_value; }
    void SetError(int code) { m_value.SetError(code); }
    void SetBool(bool value) { m_value.SetBool(value); }
    void SetText(const char* text) { m_value.SetText(text); } // throws
    void ValueText(CWSString& out) const { m_value.GetValueText(out); }
    // Makes the value a number rounded to the precision its format shows.
    void SetNumber(double number, const CWBBook* book);

    // The 8-byte cached result of a FORMULA record: a number as its double;
    // else bytes 6 and 7 are 0xFF and byte 0 the kind (0 text, 1 boolean,
    // 2 error) with the boolean or the error's file code in byte 2. An
    // empty value is the number 0.
    void ToResultBytes(BYTE out[8]) const;
    // The reverse. Kind 3 is an empty text; a double that is not finite is
    // error 6; other kinds leave the value as it is.
    void SetFromResultBytes(const BYTE bytes[8]);

    // Rounds a number to 2 decimals when the first section of the cell's
    // number format shows exactly 2 (kinds 1, 2, 5 and 7).
    void RoundForFormat(const CWBBook* book);

    // Value cells come from NewPooled only.
    static void* operator new(std::size_t size) = delete;
    // `delete cell` destroys the record of its kind and gives its block back
    // to the pool or to the formula-cell heap.
    static void operator delete(CWBCell* cell, std::destroying_delete_t);

protected:
    void AssignValueAndFormat(const CWBCell& other);

    // The value's payload, type and columns leave five bytes of padding at
    // its end; the fields after it live there (a value never copies itself
    // whole, only those), so a value cell is no larger than its value.
    [[no_unique_address]] CWBValue m_value;
    BYTE m_flags = 0;
    WORD m_mergeIndex = kWBNoMerge;
    WORD m_format;
};

static_assert(sizeof(CWBCell) == sizeof(CWBValue), "the cell fields live in the value's padding");

// Rounds x to `decimals` places half away from zero, as ROUND does: the
// scaled value is nudged by one unit in the last place before flooring.
double RoundToDecimals(double x, int decimals);
