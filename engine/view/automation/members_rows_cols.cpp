// Members on rows and columns: sizes and their fitting, hidden rows and
// columns, heading texts, frozen panes, the rows and columns shown and
// the extent of the used area.
#include "engine/view/automation/member_binding.h"
#include "engine/view/automation/member_values.h"
#include "engine/view/iface_rows_cols.h"

namespace {
using View = CWBWindowView*;

// The properties of one row or column change the span of that one alone,
// with the default flag off.
WBError SetOneColWidth(View view, LONG col, LONG width) {
    return SetColWidth(view, col, col, width, 0);
}
WBError SetOneColWidthTwips(View view, LONG col, LONG twips) {
    return SetColWidthTwips(view, col, col, twips, 0);
}
WBError SetOneRowHeight(View view, LONG row, LONG height) {
    return SetRowHeight(view, row, row, height, 0);
}
WBError SetOneColHidden(View view, LONG col, int hidden) {
    return SetColHidden(view, col, col, hidden);
}
WBError SetOneRowHidden(View view, LONG row, int hidden) {
    return SetRowHidden(view, row, row, hidden);
}
} // namespace

std::optional<HRESULT> InvokeRowColMember(MemberContext& c) {
    switch (c.member.id) {
    case 10:
        return Property(c, GetValueOf<GetFixedCols, 1>, SetValueOf<GetFixedCols, SetFixedCols, 1>);
    case 11:
        return Property(c, GetValueOf<GetFixedCols, 2>, SetValueOf<GetFixedCols, SetFixedCols, 2>);
    case 12:
        return Property(c, GetValueOf<GetFixedRows, 1>, SetValueOf<GetFixedRows, SetFixedRows, 1>);
    case 13:
        return Property(c, GetValueOf<GetFixedRows, 2>, SetValueOf<GetFixedRows, SetFixedRows, 2>);
    case 18:
        return Property(c, GetMaxCol, SetMaxCol);
    case 19:
        return Property(c, GetMaxRow, SetMaxRow);
    case 69:
        return Property(c, GetMinCol, SetMinCol);
    case 70:
        return Property(c, GetMinRow, SetMinRow);
    case 82:
        return Property(c, GetRowAuxValue, SetRowAuxValue);
    case 83:
        return Property(c, GetColAuxValue, SetColAuxValue);
    case 87:
        return CallOp(c, GetLastCol);
    case 88:
        return CallOp(c, GetLastRow);
    case 214:
        return CallOp(c, SetColWidth);
    case 215:
        return CallOp(c, AutoFitColumns);
    case 226:
        return CallOp(c, SetRowHeight);
    case 227:
        return CallOp(c, AutoFitRows);
    case 242:
        return CallOp(c, SetRowHidden);
    case 243:
        return CallOp(c, SetColHidden);
    case 244:
        return CallOp(c, SetColWidthTwips);
    case 272:
        return Property(c, GetColHeading, SetColHeading);
    case 277:
        return CallOp(c, GetRowLength);
    case 280:
        return Property(c, GetRowHeading, SetRowHeading);
    case 283:
        return Property(c, GetColWidth, SetOneColWidth);
    case 284:
        return Property(c, GetRowHeight, SetOneRowHeight);
    case 288:
        return Property(c, GetColWidthTwips, SetOneColWidthTwips);
    case 296:
        return Property(c, GetColHidden, SetOneColHidden);
    case 297:
        return Property(c, GetRowHidden, SetOneRowHidden);
    default:
        return std::nullopt;
    }
}
