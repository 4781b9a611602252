// CSheet_main: the program's handle on one engine worksheet window. It holds
// the window's handle (it is not a toolkit window itself) and turns each call
// into the one engine export of the same purpose, with that handle first;
// text results come back as CString. Every cell the program reads or writes
// goes through one of these, and the program reaches the engine's worksheet
// exports here and nowhere else.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"

class CSheet_main {
public:
    // The engine's longest text result, its terminating zero included.
    static constexpr int kTextBufferSize = 16384;
    // The window class the program gives its worksheet windows.
    static constexpr const char* kClassName = "GRX_CTRL";
    // In-cell editors take this background (light yellow); they apply it
    // themselves, as the worksheet window would colour its edit children.
    static constexpr COLORREF kEditorBackground = 0xCCFFFF;

    CSheet_main() = default;
    ~CSheet_main() = default;
    CSheet_main(const CSheet_main&) = delete;
    CSheet_main& operator=(const CSheet_main&) = delete;

    // Makes the worksheet window as a child of parent (a toolkit window's
    // handle, or a headless window's) with the control id; the creation
    // context is not used. TRUE when a handle came back.
    BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, HWND parent,
                UINT id, void* context = nullptr);
    // Releases the engine's variables, heaps and window, logging each step;
    // does nothing without a handle, so it may be called twice.
    void Release();
    HWND GetSafeHwnd() const { return m_hWnd; }

    // Cells. A sheet below 1 is the sheet the window shows.
    double GetCellValue(long sheet, long row, long col) const;
    double GetCellValue(long row, long col) const { return GetCellValue(0, row, col); }
    CString GetCellText(long sheet, long row, long col) const;
    CString GetCellText(long row, long col) const { return GetCellText(0, row, col); }
    // "" when the cell holds no formula.
    CString GetCellFormula(long sheet, long row, long col) const;
    CString GetCellFormula(long row, long col) const { return GetCellFormula(0, row, col); }
    // The value setters leave a cell that holds a formula as it is; the text
    // setter hands the text over as typed input.
    void SetCellValue(long sheet, long row, long col, double value);
    void SetCellText(long sheet, long row, long col, const CString& text);
    void SetCellText(long row, long col, const CString& text) { SetCellText(0, row, col, text); }
    void SetCellFormula(long sheet, long row, long col, const CString& formula);

    // Sheets and workbook.
    void SetIndex(long sheet);
    CString GetWSName(int sheet) const;
    void SetSelectedWS(long sheet, int selected);
    CString GetTName() const;
    // The active cell's text as it would be edited.
    CString GetText() const;

    // The range, view, cell-setting and page-setup wrappers (ClrRge, GetSel,
    // SetSel, CellsToRct, GetCellsVisible, SetLfCol, SetTpRow, the cell
    // setting and the print margins) come with the engine exports they call.

private:
    HWND m_hWnd = nullptr;
};
