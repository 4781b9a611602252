// A list printed as a bordered table: the title in a framed heading, a
// shaded header row, then one framed row per item, a new page whenever the
// next row would pass the printable height. Any list can be printed: it is
// read through ListPrintSource.
#pragma once

#include "platform/cstring.h"
#include "platform/gdi/gdi_types.h"

#include <vector>

namespace vexaext {

class ListPrintSource {
public:
    virtual ~ListPrintSource() = default;
    virtual int ColumnCount() const = 0; // the header's items
    virtual CString HeaderText(int column) const = 0;
    virtual int RowCount() const = 0;
    virtual CString CellText(int row, int column) const = 0;
};

// Asks for a printer (pages 1 to 1) and prints the table as one job named
// by the title. False without rows (nothing is asked) or when cancelled.
bool PrintListTable(const ListPrintSource& list, const CString& title);

// One print job on a printer DC that the caller owns.
class ListTablePrinter {
public:
    static constexpr int kTop = 130;
    static constexpr int kLeft = 50;
    static constexpr int kMargin = 5;
    static constexpr COLORREF kHeaderTextColour = RGB(114, 106, 16);
    static constexpr COLORREF kHeaderFill = RGB(220, 220, 220);
    static constexpr COLORREF kTitleColour = RGB(0, 0, 255);

    explicit ListTablePrinter(HDC dc);
    ~ListTablePrinter();
    ListTablePrinter(const ListTablePrinter&) = delete;
    ListTablePrinter& operator=(const ListTablePrinter&) = delete;

    // StartDoc ... EndDoc; false when the job cannot start.
    bool Print(const ListPrintSource& list, const CString& title);

    // A column's printed width in device units: the widest of its header
    // (header font) and its cells (data font; an empty cell counts as "E"),
    // plus 90.
    int ColumnWidth(const ListPrintSource& list, int column);
    const std::vector<int>& ColumnWidths() const { return m_columnWidths; }
    int Pages() const { return m_pages; }

private:
    SIZE Measure(HFONT font, const CString& text);
    void PrintHeading(const ListPrintSource& list, const CString& title);
    void PrintRows(const ListPrintSource& list);
    // One framed cell at x on the current line; answers its outer rectangle.
    RECT DrawCell(int x, int width, const CString& text, UINT format, bool shaded);
    void NewPage();

    HDC m_dc;
    HFONT m_titleFont;
    HFONT m_headerFont;
    HFONT m_dataFont;
    int m_pageHeight = 0;
    int m_y = kTop;
    // The extent measured last: its height is the height of the lines drawn
    // after it (the heading's from the column widths, the rows' from the
    // title).
    SIZE m_lastExtent{};
    std::vector<int> m_columnWidths;
    int m_pages = 0;
};

} // namespace vexaext
