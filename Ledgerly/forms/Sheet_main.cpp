#include "Ledgerly/forms/Sheet_main.h"

#include "Sundry/TraceLog.h"
#include "engine/GRX.h"

#include <cstdint>

static_assert(CSheet_main::kTextBufferSize == GRX_TEXT_BUFFER_SIZE);

namespace {

// Reads an engine text result through a buffer of the engine's size,
// released to the length the engine wrote.
template <class Export> CString ReadEngineText(Export call) {
    CString text;
    char* buffer = text.GetBufferSetLength(CSheet_main::kTextBufferSize);
    buffer[0] = '\0';
    call(buffer);
    text.ReleaseBuffer();
    return text;
}

} // namespace

BOOL CSheet_main::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                         HWND parent, UINT id, void*) {
    m_hWnd = ::CreateWS(className, windowName, style, rect, parent, id, nullptr);
    return m_hWnd != nullptr;
}

void CSheet_main::Release() {
    if (!m_hWnd)
        return;
    sundry::SaveLog("CSheet_main::Release", "starting");
    ::ReleaseVars(m_hWnd);
    sundry::SaveLog("CSheet_main::Release", "starting release heap");
    ::ReleaseMem(m_hWnd);
    sundry::SaveLog("CSheet_main::Release", "starting release window");
    ::ReleaseWS(m_hWnd);
    m_hWnd = nullptr;
    sundry::SaveLog("CSheet_main::Release", "end");
}

double CSheet_main::GetCellValue(long sheet, long row, long col) const {
    return ::GetCellValue(m_hWnd, sheet, row, col, nullptr);
}

CString CSheet_main::GetCellText(long sheet, long row, long col) const {
    return ReadEngineText([&](char* buffer) { ::GetCellValue(m_hWnd, sheet, row, col, buffer); });
}

CString CSheet_main::GetCellFormula(long sheet, long row, long col) const {
    return ReadEngineText([&](char* buffer) { ::GetCellFormula(m_hWnd, sheet, row, col, buffer); });
}

void CSheet_main::SetCellValue(long sheet, long row, long col, double value) {
    if (GetCellFormula(sheet, row, col).IsEmpty())
        ::SetCellValue(m_hWnd, sheet, row, col, value, nullptr);
}

void CSheet_main::SetCellText(long sheet, long row, long col, const CString& text) {
    if (GetCellFormula(sheet, row, col).IsEmpty())
        ::SetCellEditText(m_hWnd, sheet, row, col, text);
}

void CSheet_main::SetCellFormula(long sheet, long row, long col, const CString& formula) {
    // Entered formulas keep the "=" they were typed with; the engine takes
    // a formula's text without it.
    const bool typed = !formula.IsEmpty() && formula[0] == '=';
    ::SetCellFormula(m_hWnd, sheet, row, col, typed ? formula.Mid(1) : formula);
}

void CSheet_main::SetCellValueText(long sheet, long row, long col, const CString& text) {
    ::SetCellValue(m_hWnd, sheet, row, col, 0, text);
}

void CSheet_main::LoadBin(HGLOBAL block, unsigned reservedBytes) {
    ::LoadBin(m_hWnd, static_cast<long>(reinterpret_cast<std::intptr_t>(block)), reservedBytes);
}

long CSheet_main::GetCount() const {
    return ::GetCount(m_hWnd);
}

long CSheet_main::GetIndex() const {
    return ::GetIndex(m_hWnd);
}

void CSheet_main::Recal() {
    ::Recal(m_hWnd);
}

long CSheet_main::SaveDataFile(const CString& path, int valuesOnly) {
    return ::SaveDataFile(m_hWnd, path, valuesOnly);
}

long CSheet_main::GetTpRow() const {
    return ::GetTpRow(m_hWnd);
}

long CSheet_main::GetLfCol() const {
    return ::GetLfCol(m_hWnd);
}

void CSheet_main::TpToCell(long x, long y, long* row, long* col) const {
    ::TpToCell(m_hWnd, x, y, row, col);
}

long CSheet_main::GetEndRow() const {
    return ::GetEndRow(m_hWnd);
}

long CSheet_main::GetEndCol() const {
    return ::GetEndCol(m_hWnd);
}

long CSheet_main::GetStatRows() const {
    return ::GetStatRows(m_hWnd);
}

long CSheet_main::GetStatCols() const {
    return ::GetStatCols(m_hWnd);
}

void CSheet_main::GetJointRange(long row, long col, long* row1, long* col1, long* row2,
                                long* col2) const {
    ::GetJointRange(m_hWnd, row, col, *row1, *col1, *row2, *col2);
}

DWORD CSheet_main::GetFtColor() const {
    return ::GetFtColor(m_hWnd);
}

void CSheet_main::GetPatStyle(int* pattern, DWORD* fg, DWORD* bg) const {
    ::GetPatStyle(m_hWnd, pattern, fg, bg);
}

void CSheet_main::GetBrdStyle(int* left, int* right, int* top, int* bottom) const {
    DWORD colours[4] = {};
    int shade = 0;
    ::GetBrdStyle(m_hWnd, left, right, top, bottom, &colours[0], &colours[1], &colours[2],
                  &colours[3], &shade);
}

void CSheet_main::GetProt(int* locked, int* hidden) const {
    ::GetProt(m_hWnd, locked, hidden);
}

void CSheet_main::GetAlign(int* horizontal, int* wordWrap) const {
    int vertical = 0, orientation = 0;
    ::GetAlign(m_hWnd, horizontal, &vertical, &orientation, wordWrap);
}

void CSheet_main::SetFtColor(DWORD colour) {
    ::SetFtColor(m_hWnd, colour);
}

void CSheet_main::SetFtBold(int bold) {
    ::SetFtBold(m_hWnd, bold);
}

void CSheet_main::SetPatStyle(int pattern, DWORD fg, DWORD bg) {
    ::SetPatStyle(m_hWnd, pattern, fg, bg);
}

void CSheet_main::NewSearch(const CString& findWhat, long sheet, long row1, long col1, long row2,
                            long col2, short flags) {
    ::NewSearch(m_hWnd, findWhat, sheet, row1, col1, row2, col2, flags);
}

BOOL CSheet_main::SearchNext(long* row, long* col) {
    return ::SearchNext(m_hWnd, *row, *col);
}

void CSheet_main::ReleaseSrch() {
    ::ReleaseSrch(m_hWnd);
}

void CSheet_main::SetShowLines(int show) {
    ::SetShowLines(m_hWnd, show);
}

void CSheet_main::SetBkColor(COLORREF colour) {
    ::SetBkColor(m_hWnd, colour);
}

void CSheet_main::SetZoom(int percent) {
    ::SetZoom(m_hWnd, percent);
}

void CSheet_main::SetShowSwitch(long mode) {
    ::SetShowSwitch(m_hWnd, mode);
}

void CSheet_main::SetShowScrlHori(long mode) {
    ::SetShowScrlHori(m_hWnd, mode);
}

void CSheet_main::SetShowScrlVert(long mode) {
    ::SetShowScrlVert(m_hWnd, mode);
}

void CSheet_main::SetScrlToEnd(int on) {
    ::SetScrlToEnd(m_hWnd, on);
}

void CSheet_main::SetRept(int on) {
    ::SetRept(m_hWnd, on);
}

void CSheet_main::SetIndex(long sheet) {
    ::SetIndex(m_hWnd, sheet);
}

CString CSheet_main::GetWSName(int sheet) const {
    return ReadEngineText([&](char* buffer) { ::GetWSName(m_hWnd, sheet, buffer); });
}

BOOL CSheet_main::GetSelectedWS(long sheet) const {
    return ::GetSelectedWS(m_hWnd, sheet) != 0;
}

void CSheet_main::SetSelectedWS(long sheet, int selected) {
    ::SetSelectedWS(m_hWnd, sheet, selected);
}

CString CSheet_main::GetTName() const {
    return ReadEngineText([&](char* buffer) { ::GetTName(m_hWnd, buffer); });
}

CString CSheet_main::GetText() const {
    return ReadEngineText([&](char* buffer) { ::GetText(m_hWnd, buffer); });
}

CString CSheet_main::GetCellSetting() const {
    return ReadEngineText([&](char* buffer) { ::GetCellSetting(m_hWnd, buffer); });
}

// The engine's parameter is not const: it gets this call's own copy.
void CSheet_main::SetCellSetting(CString text) {
    ::SetCellSetting(m_hWnd, text.GetBuffer());
}

void CSheet_main::ClrRge(long row1, long col1, long row2, long col2, long clearType) {
    ::ClrRge(m_hWnd, row1, col1, row2, col2, clearType);
}

void CSheet_main::GetSel(int index, long* row1, long* col1, long* row2, long* col2) const {
    ::GetSel(m_hWnd, index, row1, col1, row2, col2);
}

void CSheet_main::SetSel(long row1, long col1, long row2, long col2) {
    ::SetSel(m_hWnd, row1, col1, row2, col2);
}

RECT CSheet_main::CellsToRct(long row1, long col1, long row2, long col2) const {
    return ::CellsToRct(m_hWnd, row1, col1, row2, col2);
}

short CSheet_main::GetCellsVisible(long row1, long col1, long row2, long col2) const {
    return ::GetCellsVisible(m_hWnd, row1, col1, row2, col2);
}

void CSheet_main::SetLfCol(long col) {
    ::SetLfCol(m_hWnd, col);
}

void CSheet_main::SetTpRow(long row) {
    ::SetTpRow(m_hWnd, row);
}

void CSheet_main::SetPrnStyle(int style) {
    ::SetPrnStyle(m_hWnd, style);
}

// The engine leaves a margin given as a negative value as it is.
void CSheet_main::SetPrnLeftMargin(double inches) {
    ::SetPrnMargin(m_hWnd, inches, -1, -1, -1);
}

void CSheet_main::SetPrnTopMargin(double inches) {
    ::SetPrnMargin(m_hWnd, -1, inches, -1, -1);
}

void CSheet_main::SetPrnRightMargin(double inches) {
    ::SetPrnMargin(m_hWnd, -1, -1, inches, -1);
}

void CSheet_main::SetPrnBottomMargin(double inches) {
    ::SetPrnMargin(m_hWnd, -1, -1, -1, inches);
}

void CSheet_main::SetPrnHdrMargin(double inches) {
    ::SetPrnHdrMargin(m_hWnd, inches);
}

void CSheet_main::SetPrnFtMargin(double inches) {
    ::SetPrnFtMargin(m_hWnd, inches);
}

void CSheet_main::InsertWS(long sheet, long count) {
    ::InsertWS(m_hWnd, sheet, count);
}

void CSheet_main::SetWSName(int sheet, const CString& name) {
    ::SetWSName(m_hWnd, sheet, name);
}

long CSheet_main::GetWS() const {
    return ::GetWS(m_hWnd);
}

void CSheet_main::CopyCells(long dstSheet, long dstRow1, long dstCol1, long dstRow2, long dstCol2,
                            long srcWS, long srcSheet, long srcRow1, long srcCol1, long srcRow2,
                            long srcCol2) {
    ::CopyCells(m_hWnd, dstSheet, dstRow1, dstCol1, dstRow2, dstCol2, srcWS, srcSheet, srcRow1,
                srcCol1, srcRow2, srcCol2);
}

long CSheet_main::GetCellSize(long row, long col) const {
    return ::GetCellSize(m_hWnd, row, col);
}

void CSheet_main::SetCellSize(long row, long col, int size) {
    ::SetCellSize(m_hWnd, row, col, size);
}

int CSheet_main::GetColWidthTp(long col) const {
    return ::GetColWidthTp(m_hWnd, col);
}

void CSheet_main::SetColWidthTp(long col, short twips) {
    ::SetColWidthTp(m_hWnd, col, twips);
}

void CSheet_main::SetStatRows(long count) {
    ::SetStatRows(m_hWnd, count);
}

void CSheet_main::SetStatCols(long count) {
    ::SetStatCols(m_hWnd, count);
}

long CSheet_main::GetMxRow() const {
    return ::GetMxRow(m_hWnd);
}

void CSheet_main::SetMxRow(long rows) {
    ::SetMxRow(m_hWnd, rows);
}

long CSheet_main::GetMxCol() const {
    return ::GetMxCol(m_hWnd);
}

void CSheet_main::SetMxCol(long cols) {
    ::SetMxCol(m_hWnd, cols);
}

void CSheet_main::SetRowColHid(long first, long last, int hidden, int rows) {
    ::SetRowColHid(m_hWnd, first, last, hidden, rows);
}

int CSheet_main::GetRowHid(long row) const {
    return ::GetRowHid(m_hWnd, row);
}

void CSheet_main::ReleaseMem() {
    ::ReleaseMem(m_hWnd);
}

long CSheet_main::InsertImg(float x1, float y1, float x2, float y2, HENHMETAFILE picture,
                            long mapMode, long extentX, long extentY) {
    // The engine takes the picture's handle as a number.
    return ::InsertImg(m_hWnd, x1, y1, x2, y2,
                       static_cast<long>(reinterpret_cast<std::intptr_t>(picture)), mapMode,
                       extentX, extentY);
}

void CSheet_main::SelItem(long id) {
    ::SelItem(m_hWnd, id);
}

void CSheet_main::DelItem(long clearType) {
    ::DelItem(m_hWnd, clearType);
}

void CSheet_main::SetPrnMargin(double left, double top, double right, double bottom) {
    ::SetPrnMargin(m_hWnd, left, top, right, bottom);
}

void CSheet_main::SetPrnHder(const CString& text) {
    ::SetPrnHder(m_hWnd, text.GetString());
}

void CSheet_main::SetPrnFter(const CString& text) {
    ::SetPrnFter(m_hWnd, text.GetString());
}

void CSheet_main::SetPrnCells(const CString& range) {
    ::SetPrnCells(m_hWnd, range.GetString());
}

void CSheet_main::SetPrnScal(int percent) {
    ::SetPrnScal(m_hWnd, percent);
}

void CSheet_main::SetPrnFit(int fit) {
    ::SetPrnFit(m_hWnd, fit);
}

void CSheet_main::SetPrnNoColor(int blackAndWhite) {
    ::SetPrnNoColor(m_hWnd, blackAndWhite);
}

void CSheet_main::SetWatermk(const CString& text) {
    ::SetWatermk(m_hWnd, text.GetString());
}

void CSheet_main::SetShowZero(int show) {
    ::SetShowZero(m_hWnd, show);
}

long CSheet_main::PrintDlgA() {
    return ::PrintDlgA(m_hWnd);
}

void CSheet_main::PrintWS(int showDialog) {
    ::PrintWS(m_hWnd, showDialog);
}

void CSheet_main::PrintWSEx(int showDialog, int wholeBook) {
    ::PrintWSEx(m_hWnd, showDialog, wholeBook);
}
