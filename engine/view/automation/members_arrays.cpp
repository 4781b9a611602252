// Members that take arrays: a check of an array of shorts, a range filled
// from or read into a two-dimensional array of values, and point lists
// from two arrays.
#include "engine/core/automation/bstr_text.h"
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/view/automation/members.h"
#include "engine/view/automation/wb_dispatch.h"
#include "engine/view/iface_entry.h"
#include "engine/view/window_view.h"

#include <vector>

namespace {
constexpr WBError kErrElementNotStored = 1;
constexpr WBError kErrWrongArray = 46;
constexpr size_t kShortTableSize = 256;
constexpr int kElementTextCapacity = 256;

// An array of VARIANTs with the given number of dimensions, or null.
SAFEARRAY* VariantArray(const VARIANT& value, UINT dims) {
    if (value.vt != (VT_ARRAY | VT_VARIANT) || value.parray == nullptr ||
        SafeArrayGetDim(value.parray) != dims)
        return nullptr;
    return value.parray;
}

struct Bounds {
    LONG low = 0;
    LONG high = -1;
};

Bounds DimensionBounds(SAFEARRAY* array, UINT dim) {
    Bounds b;
    SafeArrayGetLBound(array, dim, &b.low);
    SafeArrayGetUBound(array, dim, &b.high);
    return b;
}

// The check of an array of shorts: a short alone passes; a vector passes
// when its elements fit the table.
WBError CheckShortArray(const VARIANT& value) {
    if (value.vt == VT_I2)
        return WBERR_NONE;
    if (value.vt != (VT_ARRAY | VT_I2) || value.parray == nullptr ||
        SafeArrayGetDim(value.parray) != 1)
        return WBERR_INVALID_PARAMETER;
    Bounds b = DimensionBounds(value.parray, 1);
    SHORT table[kShortTableSize];
    size_t filled = 0;
    for (long long i = b.low; i <= b.high; ++i) {
        if (filled == kShortTableSize)
            return WBERR_INVALID_PARAMETER;
        LONG index = static_cast<LONG>(i);
        if (FAILED(SafeArrayGetElement(value.parray, &index, &table[filled])))
            return WBERR_INVALID_PARAMETER;
        ++filled;
    }
    return WBERR_NONE;
}

// One cell from one element: the element as text, stored as text or
// entered as typed.
WBError PutCell(CWBWindowView* view, CWBSheet& sheet, SAFEARRAY* array, const LONG* index, LONG row,
                LONG col, bool asText) {
    VARIANT element;
    VariantInit(&element);
    VARIANT text;
    VariantInit(&text);
    WBError error = WBERR_NONE;
    if (FAILED(SafeArrayGetElement(array, index, &element)) ||
        FAILED(VariantChangeType(&text, &element, 0, VT_BSTR))) {
        error = WBERR_INVALID_PARAMETER;
    } else {
        std::string ansi = BstrToAnsi(text.bstrVal);
        if (asText)
            sheet.SetCellText(row, col, ansi.c_str());
        else
            error = sheet.EnterCellText(view, row, col, ansi.c_str());
    }
    VariantClear(&text);
    VariantClear(&element);
    return error;
}

// One element from one cell: its raw value or its displayed text, within
// 255 bytes.
WBError GetCell(CWBSheet& sheet, SAFEARRAY* array, const LONG* index, LONG row, LONG col,
                bool rawValue) {
    std::string text = rawValue ? sheet.GetCellValueText(row, col, true)
                                : sheet.GetCellDisplayText(row, col, true);
    char buffer[kElementTextCapacity];
    if (WBError error = CopyToBuffer(text, buffer, sizeof buffer); error != WBERR_NONE)
        return error;
    VARIANT element;
    VariantInit(&element);
    element.vt = VT_BSTR;
    element.bstrVal = AnsiToBstr(buffer);
    HRESULT hr =
        element.bstrVal != nullptr ? SafeArrayPutElement(array, index, &element) : E_OUTOFMEMORY;
    VariantClear(&element);
    return SUCCEEDED(hr) ? WBERR_NONE : kErrElementNotStored;
}

// A range and a two-dimensional array walked together: each ends where the
// smaller of the two ends. Rows and columns count in 32 bits.
WBError WalkRange(MemberContext& c, bool intoRange) {
    LONG sheetNumber = c.args[0].lVal;
    LONG row1 = c.args[1].lVal;
    LONG col1 = c.args[2].lVal;
    LONG row2 = c.args[3].lVal;
    LONG col2 = c.args[4].lVal;
    bool flag = c.args[5].boolVal != 0;
    SAFEARRAY* array = VariantArray(c.args[6], 2);
    if (array == nullptr)
        return kErrWrongArray;
    Bounds rows = DimensionBounds(array, 1);
    Bounds cols = DimensionBounds(array, 2);
    if (WBError error = ToView(c.view); error != WBERR_NONE)
        return error;
    if (WBError error = CheckRange(row1, col1, row2, col2); error != WBERR_NONE)
        return error;
    if (WBError error = CheckSheet(c.view, sheetNumber); error != WBERR_NONE)
        return error;
    CWBSheet* sheet = c.view->GetBook()->GetSheet(sheetNumber);
    if (sheet == nullptr)
        return WBERR_INVALID_PARAMETER;
    LONG index[2];
    for (long long i = rows.low, row = row1; i <= rows.high && row <= row2; ++i, ++row) {
        for (long long j = cols.low, col = col1; j <= cols.high && col <= col2; ++j, ++col) {
            index[0] = static_cast<LONG>(i);
            index[1] = static_cast<LONG>(j);
            WBError error = intoRange
                                ? PutCell(c.view, *sheet, array, index, static_cast<LONG>(row),
                                          static_cast<LONG>(col), flag)
                                : GetCell(*sheet, array, index, static_cast<LONG>(row),
                                          static_cast<LONG>(col), flag);
            if (error != WBERR_NONE)
                return error;
        }
    }
    return WBERR_NONE;
}

// Two equal one-dimensional arrays of values that read as 32-bit numbers:
// the points of a shape, which no drawing object takes yet.
WBError CheckPointLists(const VARIANT& xs, const VARIANT& ys) {
    SAFEARRAY* x = VariantArray(xs, 1);
    SAFEARRAY* y = VariantArray(ys, 1);
    if (x == nullptr || y == nullptr)
        return kErrWrongArray;
    Bounds bx = DimensionBounds(x, 1);
    Bounds by = DimensionBounds(y, 1);
    if (static_cast<long long>(bx.high) - bx.low != static_cast<long long>(by.high) - by.low)
        return WBERR_INVALID_PARAMETER;
    std::vector<POINT> points;
    for (long long k = 0; k <= static_cast<long long>(bx.high) - bx.low; ++k) {
        LONG ix = static_cast<LONG>(bx.low + k);
        LONG iy = static_cast<LONG>(by.low + k);
        VARIANT ex, ey;
        VariantInit(&ex);
        VariantInit(&ey);
        bool ok = SUCCEEDED(SafeArrayGetElement(x, &ix, &ex)) &&
                  SUCCEEDED(SafeArrayGetElement(y, &iy, &ey)) &&
                  SUCCEEDED(VariantChangeType(&ex, &ex, 0, VT_I4)) &&
                  SUCCEEDED(VariantChangeType(&ey, &ey, 0, VT_I4));
        if (ok)
            points.push_back({ex.lVal, ey.lVal});
        VariantClear(&ex);
        VariantClear(&ey);
        if (!ok)
            return WBERR_INVALID_PARAMETER;
    }
    return WBERR_NONE;
}
} // namespace

std::optional<HRESULT> InvokeArrayMember(MemberContext& c) {
    switch (c.member.id) {
    case 266:
        return c.dispatch.RaiseError(CheckShortArray(c.args[5]));
    case 1332:
        return c.dispatch.RaiseError(WalkRange(c, true));
    case 1333:
        return c.dispatch.RaiseError(WalkRange(c, false));
    case 1345:
        return c.dispatch.RaiseError(CheckPointLists(c.args[5], c.args[6]));
    case 1346:
        return c.dispatch.RaiseError(CheckPointLists(c.args[1], c.args[2]));
    default:
        return std::nullopt;
    }
}
