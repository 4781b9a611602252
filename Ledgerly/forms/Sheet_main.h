// CSheet_main: the program's handle on one engine worksheet window. It holds
// the window's handle (it is not a toolkit window itself) and turns each call
// into the one engine export of the same purpose, with that handle first;
// text results come back as CString. Every cell the program reads or writes
// goes through one of these, and the program reaches the engine's worksheet
// exports here and nowhere else.
#pragma once

#include "platform/cstring.h"
#include "platform/gdi/gdi_types.h"
#include "platform/types.h"
#include "platform/wx/controls/class_shapes.h"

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
    // The toolkit window the worksheet window is a child of (the details
    // view); null without one, as on the headless backend.
    CWnd* GetParentWnd() const;

    // Cells. A sheet below 1 is the sheet the window shows.
    double GetCellValue(long sheet, long row, long col) const;
    double GetCellValue(long row, long col) const { return GetCellValue(0, row, col); }
    CString GetCellText(long sheet, long row, long col) const;
    CString GetCellText(long row, long col) const { return GetCellText(0, row, col); }
    // "" when the cell holds no formula.
    CString GetCellFormula(long sheet, long row, long col) const;
    CString GetCellFormula(long row, long col) const { return GetCellFormula(0, row, col); }
    // The value setters leave a cell that holds a formula as it is; the text
    // setter enters the text as a user types it, so "=" starts a formula and
    // numbers and dates are read as such (a cell with the text format "@"
    // keeps the text).
    void SetCellValue(long sheet, long row, long col, double value);
    void SetCellText(long sheet, long row, long col, const CString& text);
    void SetCellText(long row, long col, const CString& text) { SetCellText(0, row, col, text); }
    // The formula's text, with or without a leading "=".
    void SetCellFormula(long sheet, long row, long col, const CString& formula);
    // Stores the text as a text constant, unparsed, whatever the cell held
    // (a formula too).
    void SetCellValueText(long sheet, long row, long col, const CString& text);

    // Sheets and workbook.
    // Replaces the workbook by the one in a movable memory block (the block
    // stays the caller's), after skipping reservedBytes of it.
    void LoadBin(HGLOBAL block, unsigned reservedBytes);
    long GetCount() const;
    // The sheet the window shows.
    long GetIndex() const;
    void SetIndex(long sheet);
    CString GetWSName(int sheet) const;
    // Whether the sheet is in the multi-sheet selection, whose every sheet
    // the writes through sheet 0 and the range operations reach.
    BOOL GetSelectedWS(long sheet) const;
    void SetSelectedWS(long sheet, int selected);
    CString GetTName() const;
    // Recalculates the workbook; the window reports event 1029 when done.
    void Recal();
    // The workbook as an Excel 97 file (valuesOnly: the shown sheet's values
    // as tabbed text); the engine's error, 0 when saved.
    long SaveDataFile(const CString& path, int valuesOnly);
    // The active cell's text as it would be edited.
    CString GetText() const;

    // The active cell's setting text (its number-format code), and a
    // setting applied to the selection.
    CString GetCellSetting() const;
    void SetCellSetting(CString text);

    // Ranges, selection and view of the sheet the window shows.
    // Clear type 1 clears everything, 2 formats, 3 values.
    void ClrRge(long row1, long col1, long row2, long col2, long clearType);
    // The index-th range of the selection (0: the current one); all four
    // zero past the last one.
    void GetSel(int index, long* row1, long* col1, long* row2, long* col2) const;
    void SetSel(long row1, long col1, long row2, long col2);
    // The range's rectangle in pixels of the window's client area.
    RECT CellsToRct(long row1, long col1, long row2, long col2) const;
    // 1 when the range shows wholly, 2 partly, 0 not at all.
    short GetCellsVisible(long row1, long col1, long row2, long col2) const;
    // The first visible column or row; the window scrolls to it.
    void SetLfCol(long col);
    void SetTpRow(long row);
    long GetTpRow() const;
    long GetLfCol() const;
    // The cell under a point given in twips of the window's client area.
    void TpToCell(long x, long y, long* row, long* col) const;
    // The last used row and column, and the frozen rows and columns.
    long GetEndRow() const;
    long GetEndCol() const;
    long GetStatRows() const;
    long GetStatCols() const;
    // The merged range that holds the cell (the cell itself when it is not
    // merged).
    void GetJointRange(long row, long col, long* row1, long* col1, long* row2, long* col2) const;

    // The active cell's font colour (-1 without a window), and the fill
    // pattern with its colours; the fill of the selection.
    DWORD GetFtColor() const;
    // The font colour of the selection.
    void SetFtColor(DWORD colour);
    // The selection's font bold (1) or not (0).
    void SetFtBold(int bold);
    void GetPatStyle(int* pattern, DWORD* fg, DWORD* bg) const;
    void SetPatStyle(int pattern, DWORD fg, DWORD bg);
    // The active cell's border styles (0 none), protection and alignment
    // (horizontal 1 general to 7, word wrap 0 or 1).
    void GetBrdStyle(int* left, int* right, int* top, int* bottom) const;
    void GetProt(int* locked, int* hidden) const;
    void GetAlign(int* horizontal, int* wordWrap) const;

    // Sheets added and named, and the view's number that CopyCells takes as
    // its source workbook.
    void InsertWS(long sheet, long count);
    void SetWSName(int sheet, const CString& name);
    long GetWS() const;
    // Copies a range of another worksheet window (its GetWS number) into
    // the sheet of this one; a single destination cell takes the source's
    // size.
    void CopyCells(long dstSheet, long dstRow1, long dstCol1, long dstRow2, long dstCol2,
                   long srcWS, long srcSheet, long srcRow1, long srcCol1, long srcRow2,
                   long srcCol2);
    // Row height (row > 0) or column width of the sheet shown; the width of
    // a column in twips; the frozen rows and columns; the largest row and
    // column; hidden rows.
    long GetCellSize(long row, long col) const;
    void SetCellSize(long row, long col, int size);
    int GetColWidthTp(long col) const;
    void SetColWidthTp(long col, short twips);
    void SetStatRows(long count);
    void SetStatCols(long count);
    long GetMxRow() const;
    void SetMxRow(long rows);
    long GetMxCol() const;
    void SetMxCol(long cols);
    void SetRowColHid(long first, long last, int hidden, int rows);
    int GetRowHid(long row) const;
    // The engine's free memory back to the system.
    void ReleaseMem();

    // Drawing objects: a picture placed over cell coordinates (its id, -1
    // when not placed); one selected by id; the selection deleted.
    long InsertImg(float x1, float y1, float x2, float y2, HENHMETAFILE picture, long mapMode,
                   long extentX, long extentY);
    void SelItem(long id);
    void DelItem(long clearType);

    // A search kept in the window: the matches of findWhat in a range, one
    // by one (FALSE when there is none left); ReleaseSrch frees it.
    void NewSearch(const CString& findWhat, long sheet, long row1, long col1, long row2, long col2,
                   short flags);
    BOOL SearchNext(long* row, long* col);
    void ReleaseSrch();

    // Display options of the window.
    void SetShowLines(int show);
    // The colour of the area around the sheet.
    void SetBkColor(COLORREF colour);
    // The zoom of the window's sheets, 10 to 400 percent.
    void SetZoom(int percent);
    // The sheet-switch mode (0 to 2) and the scroll bars (0 off, 1 on, 2
    // automatic).
    void SetShowSwitch(long mode);
    void SetShowScrlHori(long mode);
    void SetShowScrlVert(long mode);
    void SetScrlToEnd(int on);
    // Repainting off or on; on repaints the whole view.
    void SetRept(int on);

    // Page setup of the sheet the window shows; margins in inches.
    void SetPrnStyle(int style);
    void SetPrnLeftMargin(double inches);
    void SetPrnTopMargin(double inches);
    void SetPrnRightMargin(double inches);
    void SetPrnBottomMargin(double inches);
    void SetPrnHdrMargin(double inches);
    void SetPrnFtMargin(double inches);
    // Margins at once; a negative one is left as it is.
    void SetPrnMargin(double left, double top, double right, double bottom);
    // Header and footer in the engine's code language ("&L", "&C", "&R",
    // "&B", "&&"); the print area ("" for none); scale or fit; colour off.
    void SetPrnHder(const CString& text);
    void SetPrnFter(const CString& text);
    void SetPrnCells(const CString& range);
    void SetPrnScal(int percent);
    void SetPrnFit(int fit);
    void SetPrnNoColor(int blackAndWhite);
    // The diagonal text of the printed pages ("" for none).
    void SetWatermk(const CString& text);
    void SetShowZero(int show);
    // The engine's print dialog: 1 confirmed, 2 cancelled, else its error.
    long PrintDlgA();
    // Prints the shown sheet, or the selected sheets (wholeBook 0).
    void PrintWS(int showDialog);
    void PrintWSEx(int showDialog, int wholeBook);

private:
    HWND m_hWnd = nullptr;
};
