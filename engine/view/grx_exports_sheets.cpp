// Exports: the sheets, the multi-sheet selection and the workbook.
#include "engine/view/grx_export_call.h"
#include "engine/view/iface_sheets.h"

extern "C" GRX_API long GetCount(HWND worksheet) {
    return WithView(worksheet, -1L, [](CWBWindowView* view) -> long {
        LONG count = 0;
        return GetNumSheets(view, &count) == WBERR_NONE ? count : -1;
    });
}

extern "C" GRX_API long GetIndex(HWND worksheet) {
    return WithView(worksheet, -1L, [](CWBWindowView* view) -> long {
        LONG sheet = 0;
        return GetSheet(view, &sheet) == WBERR_NONE ? sheet : -1;
    });
}

extern "C" GRX_API void SetIndex(HWND worksheet, long sheet) {
    WithView(worksheet, [&](CWBWindowView* view) { SetSheet(view, ToEngineLong(sheet)); });
}

extern "C" GRX_API void InsertWS(HWND worksheet, long sheet, long count) {
    WithView(worksheet, [&](CWBWindowView* view) {
        InsertSheets(view, ToEngineLong(sheet), ToEngineLong(count));
    });
}

extern "C" GRX_API void GetWSName(HWND worksheet, int sheet, char* name) {
    WithView(worksheet,
             [&](CWBWindowView* view) { GetSheetName(view, sheet, name, GRX_TEXT_BUFFER_SIZE); });
}

extern "C" GRX_API void SetWSName(HWND worksheet, int sheet, const char* name) {
    WithView(worksheet, [&](CWBWindowView* view) { SetSheetName(view, sheet, name); });
}

extern "C" GRX_API int GetSelectedWS(HWND worksheet, long sheet) {
    return WithControl(
        worksheet, 0, [&](CWBCtrl& control) { return control.GetSelectedWS(ToEngineLong(sheet)); });
}

extern "C" GRX_API void SetSelectedWS(HWND worksheet, long sheet, int selected) {
    WithControl(worksheet, [&](CWBCtrl& control) {
        control.SetSelectedWS(ToEngineLong(sheet), selected != 0);
    });
}

extern "C" GRX_API void GetTName(HWND worksheet, char* text) {
    WithView(worksheet,
             [&](CWBWindowView* view) { GetBookName(view, text, GRX_TEXT_BUFFER_SIZE); });
}

extern "C" GRX_API void SetTName(HWND worksheet, const char* text) {
    WithView(worksheet, [&](CWBWindowView* view) { SetBookName(view, text); });
}

extern "C" GRX_API void Recal(HWND worksheet) {
    WithView(worksheet, [](CWBWindowView* view) { Recalc(view); });
}

extern "C" GRX_API void SetAutCalc(HWND worksheet, int on) {
    WithView(worksheet, [&](CWBWindowView* view) { SetAutoCalc(view, on); });
}
