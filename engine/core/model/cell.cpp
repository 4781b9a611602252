/*
 * Creates, copies, deletes and serializes cell records, and rounds their numbers to what the
 * format shows. Where value and formula cells differ, the formula flag picks the branch, and the
 * cast to CWBFmlaCell relies on it. Copies take the value first and then the format index, which
 * the process-wide copy context may have to translate between books. SetNumber stores a number and
 * then passes it through RoundForFormat, which asks the model host for the format's digits.
 */
#include "engine/core/model/cell.h"

#include "engine/core/framework/allocators.h"
#include "engine/core/model/copy_context.h"
#include "engine/core/model/fmla_cell.h"
#include "engine/core/model/model_host.h"
#include "engine/core/model/table.h"

#include <charconv>
#include <cmath>
#include <cstring>

// Declared with the engine's allocators; a value cell's record gives its
// block size.
CWSPool& CellPool() {
    // Allocated once and never destroyed, so cells can still be freed while other static objects
    // are being torn down.
    static CWSPool& pool = *new CWSPool(sizeof(CWBCell), 1'024);
    return pool;
}

CWBCell* CWBCell::NewPooled(WORD format) {
    return ::new (CellPool().Alloc()) CWBCell(format);
}

// A destroying delete runs before any destructor, so the formula flag is still readable here. Each
// branch must therefore call the destructor itself, and only then give the block back to where it
// came from.
void CWBCell::operator delete(CWBCell* cell, std::destroying_delete_t) {
    if (cell->IsFormula()) {
        auto* formula = static_cast<CWBFmlaCell*>(cell);
        formula->~CWBFmlaCell();
        CWBFmlaCell::operator delete(formula);
        return;
    }
    cell->~CWBCell();
    CellPool().Free(cell);
}

// Value, format and flags are not copied. Keeping the token length lets a formula clone be the
// target of a later Assign, which demands equal lengths.
CWBCell* CWBCell::Clone() const {
    if (IsFormula())
        return CWBFmlaCell::New(static_cast<const CWBFmlaCell*>(this)->Formula().length);
    return NewPooled();
}

// The target's kind decides. A formula target casts the source unchecked, so the source must be a
// formula cell too; a value target takes just the value and format, even from a formula cell.
void CWBCell::Assign(const CWBCell& other) {
    if (IsFormula())
        static_cast<CWBFmlaCell*>(this)->Assign(static_cast<const CWBFmlaCell&>(other));
    else
        AssignValueAndFormat(other);
}

void CWBCell::AssignValueAndFormat(const CWBCell& source) {
    m_value.CopyFrom(source.m_value);
    const CWBCopyContext& context = CopyContext();
    WORD format = source.m_format;
    if (!context.IsSameBook()) {
        CWBTable* from = context.Source().cellFormats;
        CWBTable* to = context.Target().cellFormats;
        // Without both tables the index is taken over unmapped.
        if (from != nullptr && to != nullptr)
            format = static_cast<WORD>(to->MapIndexFrom(*from, format));
    }
    m_format = format;
}

void CWBCell::SetNumber(double number, const CWBBook* book) {
    m_value.SetNumber(number);
    RoundForFormat(book);
}

void CWBCell::ToResultBytes(BYTE out[8]) const {
    std::memset(out, 0, 8);
    switch (m_value.GetType()) {
    case WBV_NUMBER: {
        double number = m_value.GetNumber();
        std::memcpy(out, &number, 8);
        return;
    }
    case WBV_EMPTY:
        return; // the number 0
    case WBV_BOOL:
        out[0] = 1;
        out[2] = m_value.GetBool() ? 1 : 0;
        break;
    case WBV_ERROR:
        out[0] = 2;
        out[2] = ErrorValueToFileCode(m_value.GetError());
        break;
    default:
        out[0] = 0; // text: its own record follows
        break;
    }
    // On a little-endian machine these bytes hold a double's sign and top exponent bits. All ones
    // there make a NaN, so no finite number can be mistaken for a tagged result.
    out[6] = out[7] = 0xFF;
}

void CWBCell::SetFromResultBytes(const BYTE bytes[8]) {
    if (bytes[6] == 0xFF && bytes[7] == 0xFF) {
        switch (bytes[0]) {
        case 0:
        case 3:
            // A text's characters come with the next record; kind 3 is empty.
            if (bytes[0] == 3)
                m_value.SetText("");
            break;
        case 1:
            m_value.SetBool(bytes[2] != 0);
            break;
        case 2:
            m_value.SetErrorFromFile(bytes[2]);
            break;
        default:
            break;
        }
        return;
    }
    double number;
    std::memcpy(&number, bytes, 8);
    if (std::isfinite(number))
        m_value.SetNumber(number);
    else
        m_value.SetError(WBVAL_NUM);
}

double RoundToDecimals(double x, int decimals) {
    // Negative numbers are rounded by magnitude, so halves move away from zero: -2.5 to 0 decimals
    // gives -3, where a plain floor would give -2.
    if (x < 0)
        return -RoundToDecimals(-x, decimals);
    double scale = std::pow(10.0, decimals);
    // The factor lifts products that fall just short of a half: 1.005 * 100 is 100.49999999999999,
    // which would floor to 100, but nudged it reaches 101 and gives 1.01.
    double rounded = std::floor(x * scale * 1.000000000000000222 + 0.5) / scale;
    // When scaling overflows, x comes back unrounded.
    return std::isfinite(rounded) ? rounded : x;
}

namespace {
// Where a one-digit decimal conversion of x puts its decimal point (the
// count of digits before it; 0 for zero).
int DecimalPointOfOneDigit(double x) {
    if (x == 0 || !std::isfinite(x))
        return 0;
    char text[32];
    // One digit after rounding is enough to find the magnitude: 1234 becomes 1e+03 and gives 4,
    // 0.05 becomes 5e-02 and gives -1, and 9.6 rounds up to 1e+01 and gives 2.
    auto result =
        std::to_chars(text, text + sizeof text - 1, std::fabs(x), std::chars_format::scientific, 0);
    *result.ptr = '\0';
    const char* e = std::strchr(text, 'e');
    return e != nullptr ? std::atoi(e + 1) + 1 : 0;
}
} // namespace

void CWBCell::RoundForFormat(const CWBBook* book) {
    if (!m_value.IsNumber())
        return;
    CWBNumFmtDigits digits;
    if (!CWBModelHost::NumFmtDigits(book, m_format, &digits))
        return;
    double x = m_value.GetNumber();
    bool round = false;
    // For kind 7 the decimals depend on the number's size. With decimals 2 and exponentDigits 1,
    // the number 5 gives 2 + 1 - 1 = 2 and is rounded, while 50 gives 1 and is left alone.
    if (digits.kind == 1 || digits.kind == 2 || digits.kind == 5)
        round = digits.decimals == 2;
    else if (digits.kind == 7)
        round = digits.decimals + digits.exponentDigits - DecimalPointOfOneDigit(x) == 2;
    if (round)
        m_value.SetNumber(RoundToDecimals(x, 2));
}
