// Members on the workbook and its sheets: counts, names, calculation,
// protection, custom lists, defined names and the palette.
#include "engine/view/automation/member_binding.h"
#include "engine/view/iface_sheets.h"

namespace {
using View = CWBWindowView*;

// One entry is a run of length 1, so colour serves as a one-element array.
WBError GetPaletteEntry(View view, LONG index, COLORREF* colour) {
    return GetPaletteEntries(view, index, 1, colour);
}
WBError SetPaletteEntry(View view, LONG index, LONG colour) {
    // The local copy gives the range call an address to read from; the cast keeps the number's 32
    // bits.
    COLORREF value = static_cast<COLORREF>(colour);
    return SetPaletteEntries(view, index, 1, &value);
}

// The iteration settings one at a time: the others are read and written
// back with the changed one.
struct Iteration {
    int on = 0;
    int maximum = 0;
    double change = 0;
    WBError Read(View view) { return GetIteration(view, &on, &maximum, &change); }
    WBError Write(View view) { return SetIteration(view, on, maximum, change); }
};
// Field picks the setting at compile time; on a failed read, value is left untouched and the error
// goes back to the caller.
template <auto Field, class T> WBError GetIterationValue(View view, T* value) {
    Iteration it;
    WBError error = it.Read(view);
    if (error == WBERR_NONE)
        *value = it.*Field;
    return error;
}
template <auto Field, class T> WBError SetIterationValue(View view, T value) {
    Iteration it;
    WBError error = it.Read(view);
    if (error != WBERR_NONE)
        return error;
    it.*Field = value;
    return it.Write(view);
}

// The start switch is only ever set: its get answers off.
WBError GetStartCalc(View, int* on) {
    *on = 0;
    // Success is needed here, since the binder hands the 0 to the caller only when the operation
    // reports no error.
    return WBERR_NONE;
}
} // namespace

// Answers one book member, or nullopt for an id outside this family. Arguments are bound by
// position from each operation's parameter types, so changing a signature here also changes which
// script argument feeds which parameter.
std::optional<HRESULT> InvokeBookMember(MemberContext& c) {
    switch (c.member.id) {
    case 34:
        return Property(c, GetAutoCalc, SetAutoCalc);
    case 50:
    case 94:
        return Property(c, GetBookName, SetBookName);
    case 68:
        return Property(c, GetProtected, SetProtected);
    case 85:
        return Property(c, GetSheetText, SetSheetText);
    case 101:
        return Property(c, GetModifiedFlag, SetModifiedFlag);
    case 105:
        return Property(c, GetNumSheets, SetNumSheets);
    case 106:
        return Property(c, GetSheet, SetSheet);
    case 107:
        return Property(c, GetCharUnits, SetCharUnits);
    case 130:
        return CallOp(c, RecalcIfNeeded);
    case 172:
        // The three outputs bind to arguments 0, 1 and 2, and are written back together only on
        // success.
        return CallOp(c, GetIteration);
    case 204:
        return CallOp(c, Recalc);
    case 219:
        return CallOp(c, SetIteration);
    case 245:
        return CallOp(c, InsertSheetsAtSelection);
    case 246:
        return CallOp(c, DeleteSelectedSheets);
    case 247:
        return CallOp(c, InsertSheets);
    case 248:
        return CallOp(c, DeleteSheets);
    case 260:
        return CallOp(c, GetNameCount);
    case 264:
        return CallOp(c, GetCustomListCount);
    case 267:
        return CallOp(c, RemoveCustomList);
    case 273:
        return Property(c, GetNameFormula, DefineName);
    case 285:
        return CallOp(c, GetNameAt);
    case 286:
        return Property(c, GetSheetName, SetSheetName);
    case 287:
        // Argument 0 is the index for both directions. A put's value comes last, as argument 1; a
        // get has no such argument, so the colour becomes the answer.
        return Property(c, GetPaletteEntry, SetPaletteEntry);
    case 295:
        return Property(c, GetCustomList, SetCustomList);
    case 299:
        return Property(c, GetBookFlag2000, SetBookFlag2000);
    case 1329:
        return Property(c, GetNameFormulaLocal, DefineNameLocal);
    case 1366:
        // The value type is spelled out because Property deduces its operation types from the
        // functions passed and cannot work out T itself.
        return Property(c, GetIterationValue<&Iteration::on, int>,
                        SetIterationValue<&Iteration::on, int>);
    case 1367:
        return Property(c, GetIterationValue<&Iteration::maximum, int>,
                        SetIterationValue<&Iteration::maximum, int>);
    case 1368:
        return Property(c, GetIterationValue<&Iteration::change, double>,
                        SetIterationValue<&Iteration::change, double>);
    case 1427:
        return Property(c, GetDirtyAllSheets, SetDirtyAllSheets);
    case 1503:
        return Property(c, GetStartCalc, SetStartCalc);
    default:
        return std::nullopt;
    }
}
