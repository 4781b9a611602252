#include "VexaExt/lists/ListTablePrinter.h"

#include "platform/gdi.h"
#include "platform/printing.h"

#include <algorithm>

namespace vexaext {
namespace {

constexpr const char* kFace = "Arial";
constexpr UINT kOneLine = DT_SINGLELINE | DT_NOPREFIX;

} // namespace

bool PrintListTable(const ListPrintSource& list, const CString& title) {
    if (list.RowCount() <= 0)
        return false;
    HDC dc = ChoosePrinterDC(PD_ALLPAGES, 1, 1);
    if (!dc)
        return false;
    bool printed = false;
    {
        ListTablePrinter printer(dc);
        printed = printer.Print(list, title);
    }
    DeleteDC(dc);
    return printed;
}

ListTablePrinter::ListTablePrinter(HDC dc)
    : m_dc(dc), m_titleFont(CreatePointSizeFont(dc, 18, kFace)),
      m_headerFont(CreatePointSizeFont(dc, 12, kFace)),
      m_dataFont(CreatePointSizeFont(dc, 10, kFace)) {}

ListTablePrinter::~ListTablePrinter() {
    DeleteObject(m_titleFont);
    DeleteObject(m_headerFont);
    DeleteObject(m_dataFont);
}

SIZE ListTablePrinter::Measure(HFONT font, const CString& text) {
    HGDIOBJ previous = SelectObject(m_dc, font);
    GetTextExtentPoint32(m_dc, text, text.GetLength(), &m_lastExtent);
    SelectObject(m_dc, previous);
    return m_lastExtent;
}

int ListTablePrinter::ColumnWidth(const ListPrintSource& list, int column) {
    // Header and cells are measured alike in device units, so a long cell
    // widens its column on a printer of any resolution.
    int widest = Measure(m_headerFont, list.HeaderText(column)).cx;
    for (int row = 0; row < list.RowCount(); ++row) {
        CString text = list.CellText(row, column);
        if (text.IsEmpty())
            text = "E";
        widest = std::max(widest, static_cast<int>(Measure(m_dataFont, text).cx));
    }
    return widest + 90;
}

bool ListTablePrinter::Print(const ListPrintSource& list, const CString& title) {
    DOCINFOA info{};
    info.cbSize = sizeof info;
    info.lpszDocName = title;
    if (StartDoc(m_dc, &info) <= 0)
        return false;
    StartPage(m_dc);
    m_pages = 1;
    m_pageHeight = GetDeviceCaps(m_dc, VERTRES);
    m_y = kTop;
    HGDIOBJ previousBrush = SelectObject(m_dc, GetStockObject(NULL_BRUSH));
    HGDIOBJ previousFont = GetCurrentObject(m_dc, OBJ_FONT);
    SetBkMode(m_dc, TRANSPARENT);
    PrintHeading(list, title);
    PrintRows(list);
    SelectObject(m_dc, previousFont);
    SelectObject(m_dc, previousBrush);
    EndPage(m_dc);
    EndDoc(m_dc);
    return true;
}

RECT ListTablePrinter::DrawCell(int x, int width, const CString& text, UINT format, bool shaded) {
    const int height = m_lastExtent.cy;
    RECT outer{x, m_y, x + width + 2 * kMargin, m_y + height + 4 * kMargin};
    Rectangle(m_dc, outer.left, outer.top, outer.right, outer.bottom);
    if (shaded) {
        const RECT inside{outer.left + 2, outer.top + 2, outer.right - 2, outer.bottom - 2};
        HBRUSH grey = CreateSolidBrush(kHeaderFill);
        FillRect(m_dc, &inside, grey);
        DeleteObject(grey);
    }
    RECT textArea{x + kMargin, m_y + kMargin, x + kMargin + width, m_y + height + 2 * kMargin};
    CString copy = text;
    DrawText(m_dc, copy, copy.GetLength(), &textArea, format | kOneLine);
    return outer;
}

void ListTablePrinter::PrintHeading(const ListPrintSource& list, const CString& title) {
    const int headingHeight =
        kTop + 3 * kMargin + Measure(m_titleFont, "Width").cy + Measure(m_headerFont, "Width").cy;
    m_y = headingHeight + 3 * kMargin;
    SetTextColor(m_dc, kHeaderTextColour);
    m_columnWidths.clear();
    int x = kLeft;
    int bottom = m_y;
    for (int column = 0; column < list.ColumnCount(); ++column) {
        m_columnWidths.push_back(ColumnWidth(list, column));
        SelectObject(m_dc, m_headerFont);
        const RECT outer =
            DrawCell(x, m_columnWidths.back(), list.HeaderText(column), DT_CENTER, true);
        x = outer.right + kMargin;
        bottom = outer.bottom;
    }
    m_y = bottom + 2 * kMargin;
    Rectangle(m_dc, kLeft, kTop, x, headingHeight);
    SetTextColor(m_dc, kTitleColour);
    SelectObject(m_dc, m_titleFont);
    const int titleHeight = Measure(m_titleFont, title).cy;
    RECT titleArea{kLeft, 150 + kMargin, x, 150 + kMargin + titleHeight};
    CString copy = title;
    DrawText(m_dc, copy, copy.GetLength(), &titleArea, DT_CENTER | kOneLine);
}

void ListTablePrinter::PrintRows(const ListPrintSource& list) {
    SelectObject(m_dc, m_dataFont);
    SetTextColor(m_dc, RGB(0, 0, 0));
    for (int row = 0; row < list.RowCount(); ++row) {
        if (m_pageHeight < m_y + 4 * kMargin + m_lastExtent.cy)
            NewPage();
        int x = kLeft;
        int bottom = m_y;
        for (int column = 0; column < static_cast<int>(m_columnWidths.size()); ++column) {
            const RECT outer =
                DrawCell(x, m_columnWidths[column], list.CellText(row, column), DT_LEFT, false);
            x = outer.right + kMargin;
            bottom = outer.bottom;
        }
        m_y = bottom + 2 * kMargin;
    }
}

void ListTablePrinter::NewPage() {
    EndPage(m_dc);
    StartPage(m_dc);
    ++m_pages;
    m_y = kTop;
}

} // namespace vexaext
