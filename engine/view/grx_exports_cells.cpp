// Exports: cell contents. A sheet below 1 is the view's current sheet (the
// RC operations, writing every selected sheet); 1 or more names one sheet
// (the SRC operations).
#include "engine/view/grx_export_call.h"
#include "engine/view/iface_cells.h"

namespace {
bool IsCurrentSheet(LONG sheet) {
    return sheet < 1;
}
} // namespace

extern "C" GRX_API double GetCellValue(HWND worksheet, long sheet, long row, long col, char* text) {
    return WithView(worksheet, 0.0, [&](CWBWindowView* view) {
        const LONG s = ToEngineLong(sheet), r = ToEngineLong(row), c = ToEngineLong(col);
        if (text != nullptr) {
            if (IsCurrentSheet(s))
                GetTxtRC(view, r, c, text, GRX_TEXT_BUFFER_SIZE);
            else
                GetTxtSRC(view, s, r, c, text, GRX_TEXT_BUFFER_SIZE);
            return 0.0;
        }
        double value = 0;
        WBError error =
            IsCurrentSheet(s) ? GetNumRC(view, r, c, &value) : GetNumSRC(view, s, r, c, &value);
        return error == WBERR_NONE ? value : 0.0;
    });
}

extern "C" GRX_API void SetCellValue(HWND worksheet, long sheet, long row, long col, double value,
                                     const char* text) {
    WithView(worksheet, [&](CWBWindowView* view) {
        const LONG s = ToEngineLong(sheet), r = ToEngineLong(row), c = ToEngineLong(col);
        if (text != nullptr) {
            if (IsCurrentSheet(s))
                SetTxtRC(view, r, c, text);
            else
                SetTxtSRC(view, s, r, c, text);
        } else if (IsCurrentSheet(s)) {
            SetNumRC(view, r, c, value);
        } else {
            SetNumSRC(view, s, r, c, value);
        }
    });
}

extern "C" GRX_API void SetCellEditText(HWND worksheet, long sheet, long row, long col,
                                        const char* text) {
    WithView(worksheet, [&](CWBWindowView* view) {
        const LONG s = ToEngineLong(sheet), r = ToEngineLong(row), c = ToEngineLong(col);
        if (IsCurrentSheet(s))
            SetEditTextRC(view, r, c, text);
        else
            SetEditTextSRC(view, s, r, c, text);
    });
}

extern "C" GRX_API void GetCellFormula(HWND worksheet, long sheet, long row, long col, char* text) {
    WithView(worksheet, [&](CWBWindowView* view) {
        const LONG s = ToEngineLong(sheet), r = ToEngineLong(row), c = ToEngineLong(col);
        if (IsCurrentSheet(s))
            GetFormulaRC(view, r, c, text, GRX_TEXT_BUFFER_SIZE);
        else
            GetFormulaSRC(view, s, r, c, text, GRX_TEXT_BUFFER_SIZE);
    });
}

extern "C" GRX_API void SetCellFormula(HWND worksheet, long sheet, long row, long col,
                                       const char* formula) {
    WithView(worksheet, [&](CWBWindowView* view) {
        const LONG s = ToEngineLong(sheet), r = ToEngineLong(row), c = ToEngineLong(col);
        if (IsCurrentSheet(s))
            SetFormulaRC(view, r, c, formula);
        else
            SetFormulaSRC(view, s, r, c, formula);
    });
}

extern "C" GRX_API void GetText(HWND worksheet, char* text) {
    WithView(worksheet,
             [&](CWBWindowView* view) { GetFormattedText(view, text, GRX_TEXT_BUFFER_SIZE); });
}
