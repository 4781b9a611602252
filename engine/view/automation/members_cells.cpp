// Members on cell contents: numbers, texts, formulas, truth values and
// kinds of the active cell, of a cell of the current sheet (RC) or of any
// sheet (SRC).
#include "engine/view/automation/member_binding.h"
#include "engine/view/iface_cells.h"

std::optional<HRESULT> InvokeCellMember(MemberContext& c) {
    switch (c.member.id) {
    case 7:
        return Property(c, GetTxt, SetTxt);
    case 8:
        return Property(c, GetNumber, SetNumber);
    case 9:
        return Property(c, GetFormula, SetFormula);
    case 61:
        return Property(c, GetEditText, SetEditText);
    case 65:
        return CallOp(c, GetFormattedText);
    case 89:
        return Property(c, GetBool, SetBool);
    case 95:
        return CallOp(c, GetValueType);
    case 256:
        return CallOp(c, FormatCellRef);
    case 274:
        return Property(c, GetEditTextRC, SetEditTextRC);
    case 275:
        return CallOp(c, GetFormattedTextRC);
    case 276:
        return Property(c, GetFormulaRC, SetFormulaRC);
    case 278:
        return Property(c, GetBoolRC, SetBoolRC);
    case 279:
        return Property(c, GetNumRC, SetNumRC);
    case 281:
        return Property(c, GetTxtRC, SetTxtRC);
    case 282:
        return CallOp(c, GetValueTypeRC);
    case 1315:
        return Property(c, GetEditTextSRC, SetEditTextSRC);
    case 1316:
        return CallOp(c, GetFormattedTextSRC);
    case 1317:
        return Property(c, GetFormulaSRC, SetFormulaSRC);
    case 1318:
        return Property(c, GetBoolSRC, SetBoolSRC);
    case 1319:
        return Property(c, GetNumSRC, SetNumSRC);
    case 1320:
        return Property(c, GetTxtSRC, SetTxtSRC);
    case 1321:
        return CallOp(c, GetValueTypeSRC);
    case 1326:
        return Property(c, GetFormulaLocal, SetFormulaLocal);
    case 1327:
        return Property(c, GetFormulaLocalRC, SetFormulaLocalRC);
    case 1328:
        return Property(c, GetFormulaLocalSRC, SetFormulaLocalSRC);
    default:
        return std::nullopt;
    }
}
