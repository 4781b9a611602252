#include "Ledgerly/forms/Sheet_main.h"

#include "Sundry/TraceLog.h"
#include "engine/GRX.h"

namespace {

#if !LEDGERLY_WORKSHEET_EXPORTS
// Until the engine exports its worksheet windows, these answer as its
// exports answer a handle that names no worksheet: no window, no values.
HWND CreateWS(LPCSTR, LPCSTR, DWORD, RECT*, HWND, UINT, LPCSTR) {
    return nullptr;
}
void ReleaseWS(HWND) {}
void ReleaseVars(HWND) {}
double GetCellValue(HWND, long, long, long, char*) {
    return 0.0;
}
void SetCellValue(HWND, long, long, long, double, const char*) {}
void GetCellFormula(HWND, long, long, long, char*) {}
void SetCellFormula(HWND, long, long, long, const char*) {}
void GetText(HWND, char*) {}
void SetIndex(HWND, long) {}
void GetWSName(HWND, int, char*) {}
void SetSelectedWS(HWND, long, int) {}
void GetTName(HWND, char*) {}
void ClrRge(HWND, long, long, long, long, long) {}
void SetSel(HWND, long, long, long, long) {}
void GetSel(HWND, int, long*, long*, long*, long*) {}
RECT CellsToRct(HWND, long, long, long, long) {
    return RECT{};
}
short GetCellsVisible(HWND, long, long, long, long) {
    return -1;
}
void SetLfCol(HWND, long) {}
void SetTpRow(HWND, long) {}
void GetCellSetting(HWND, char*) {}
void SetCellSetting(HWND, char*) {}
void SetPrnStyle(HWND, int) {}
void SetPrnMargin(HWND, double, double, double, double) {}
void SetPrnHdrMargin(HWND, double) {}
void SetPrnFtMargin(HWND, double) {}
#endif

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

// The margin export changes the margins it is given and keeps those passed
// as -1.
constexpr double kKeepMargin = -1;

} // namespace

BOOL CSheet_main::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                         HWND parent, UINT id, void*) {
    RECT place = rect;
    m_hWnd = ::CreateWS(className, windowName, style, &place, parent, id, nullptr);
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
        ::SetCellValue(m_hWnd, sheet, row, col, 0, text);
}

void CSheet_main::SetCellFormula(long sheet, long row, long col, const CString& formula) {
    ::SetCellFormula(m_hWnd, sheet, row, col, formula);
}

void CSheet_main::ClrRge(long row1, long col1, long row2, long col2, long clearType) {
    ::ClrRge(m_hWnd, row1, col1, row2, col2, clearType);
}

void CSheet_main::GetSel(int index, long& row1, long& col1, long& row2, long& col2) const {
    ::GetSel(m_hWnd, index, &row1, &col1, &row2, &col2);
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
void CSheet_main::SetIndex(long sheet) {
    ::SetIndex(m_hWnd, sheet);
}

CString CSheet_main::GetWSName(int sheet) const {
    return ReadEngineText([&](char* buffer) { ::GetWSName(m_hWnd, sheet, buffer); });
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

void CSheet_main::SetCellSetting(const CString& setting) {
    CString copy = setting; // the export takes a writable text
    ::SetCellSetting(m_hWnd, copy.GetBuffer());
    copy.ReleaseBuffer();
}

void CSheet_main::SetPrnStyle(int style) {
    ::SetPrnStyle(m_hWnd, style);
}
void CSheet_main::SetPrnLeftMargin(double x) {
    ::SetPrnMargin(m_hWnd, x, kKeepMargin, kKeepMargin, kKeepMargin);
}
void CSheet_main::SetPrnTopMargin(double x) {
    ::SetPrnMargin(m_hWnd, kKeepMargin, x, kKeepMargin, kKeepMargin);
}
void CSheet_main::SetPrnRightMargin(double x) {
    ::SetPrnMargin(m_hWnd, kKeepMargin, kKeepMargin, x, kKeepMargin);
}
void CSheet_main::SetPrnBottomMargin(double x) {
    ::SetPrnMargin(m_hWnd, kKeepMargin, kKeepMargin, kKeepMargin, x);
}
void CSheet_main::SetPrnHdrMargin(double x) {
    ::SetPrnHdrMargin(m_hWnd, x);
}
void CSheet_main::SetPrnFtMargin(double x) {
    ::SetPrnFtMargin(m_hWnd, x);
}
