// An Excel 97 or native save read back by the loader gives the same book: cells and
// what they show, formula texts, fonts, names, merged areas, rows and
// columns, page setup and window settings.
#include "book_writer_support.h"

#include "engine/core/book/name.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/model/row.h"

#include <algorithm>
#include <sstream>

namespace {

// What a sheet holds, as text, so that two books compare in one line each.
std::vector<std::string> Describe(CWBBook& book, CWBSheet& sheet) {
    std::vector<std::string> lines;
    for (LONG row = 0; row <= sheet.GetLastRow(); ++row) {
        const CWBRow* cells = sheet.GetRow(row);
        for (int col = 0; cells != nullptr && col < cells->GetSize(); ++col) {
            const CWBCell* cell = cells->GetCell(col);
            if (cell == nullptr)
                continue;
            const CWBFont* font = book.GetFont(book.GetCellFormat(cell)->GetFont());
            std::ostringstream line;
            line << row << "," << col << " type " << cell->Value().GetType() << " value ["
                 << sheet.GetCellValueText(row, col) << "] shows ["
                 << sheet.GetCellDisplayText(row, col) << "] formula ["
                 << (cell->IsFormula() ? sheet.GetCellFormulaText(row, col, false) : "")
                 << "] font " << font->GetName() << " " << font->GetHeight() << " "
                 << font->GetStyle();
            lines.push_back(line.str());
        }
    }
    for (int i = 0; i < sheet.GetMergedAreaCount(); ++i) {
        const CWBRange area = sheet.GetMergedArea(i);
        std::ostringstream line;
        line << "merged " << area.row1 << "," << area.col1 << ":" << area.row2 << "," << area.col2;
        lines.push_back(line.str());
    }
    for (LONG row = 0; row < 40; ++row) {
        std::ostringstream line;
        line << "row " << row << " hidden " << sheet.GetRowInfo().IsHidden(row);
        if (!sheet.GetRowInfo().IsHidden(row))
            line << " height " << sheet.GetRowInfo().GetSize(row);
        lines.push_back(line.str());
    }
    for (LONG col = 0; col < 12; ++col) {
        std::ostringstream line;
        line << "column " << col << " hidden " << sheet.GetColInfo().IsHidden(col);
        if (!sheet.GetColInfo().IsHidden(col))
            line << " width " << sheet.GetColInfo().GetSize(col);
        lines.push_back(line.str());
    }
    const PrintInfo& print = sheet.GetPrintInfo();
    std::ostringstream page;
    page << "page " << (print.flags & PrintInfo::kCopiedFlags) << " paper " << print.paperSize
         << " scale " << print.scale << " first " << print.firstPage << " fit " << print.pagesWide
         << "x" << print.pagesTall << " copies " << print.copies << " header ["
         << print.header.GetString() << "] footer [" << print.footer.GetString() << "] breaks "
         << print.rowBreaks.GetCount() << "/" << print.colBreaks.GetCount();
    for (double margin : print.margins)
        page << " " << margin;
    lines.push_back(page.str());
    const CWBSheetWindow& window = sheet.GetSheetWindow();
    std::ostringstream view;
    view << "window " << (window.optionsA & 0x01BF) << " top " << window.topRow << " left "
         << window.leftCol << " frozen " << window.frozenRows << "x" << window.frozenCols
         << " zoom " << window.zoom << " active " << window.Selection().GetActiveCell().row << ","
         << window.Selection().GetActiveCell().col << " ranges";
    for (const CWBRange& range : window.Selection().Ranges())
        view << " " << range.row1 << "," << range.col1 << ":" << range.row2 << "," << range.col2;
    lines.push_back(view.str());
    lines.push_back(std::string("protected ") + (sheet.IsProtected() ? "yes" : "no"));
    return lines;
}

std::vector<std::string> DescribeNames(CWBBook& book) {
    std::vector<std::string> lines;
    for (int i = 1; i <= book.GetNameCount(); ++i) {
        CWBName* name = book.GetName(i);
        if (name == nullptr)
            continue;
        lines.push_back(std::string(name->GetRawText().begin(), name->GetRawText().end()) + " = " +
                        name->GetFormulaText(book, book.GetSheet(0), 0, 0, true));
    }
    return lines;
}

class SaveRoundTripTest : public BookWriterBase {
protected:
    void Enter(int sheet, LONG row, LONG col, const char* text) {
        ASSERT_EQ(book->GetSheet(sheet)->EnterCellText(nullptr, row, col, text), WBERR_NONE)
            << text;
    }
};

TEST_F(SaveRoundTripTest, ExcelAndNativeSavesLoadBackAsTheSameBook) {
    ASSERT_EQ(book->GetSheet(1)->SetName("Data 2", false, false), WBERR_NONE);
    CWBSheet& first = *book->GetSheet(0);
    CWBSheet& second = *book->GetSheet(1);
    Enter(0, 0, 0, "3");
    Enter(0, 0, 1, "123456789");
    Enter(0, 0, 2, "1000000000");
    Enter(0, 0, 3, "2.25");
    Enter(0, 1, 0, "0.427083333333333");
    Enter(0, 1, 1, "2003/1/2");
    Enter(0, 1, 2, "12%");
    Enter(0, 2, 0, "caf\xE9 \x80 text");
    Enter(0, 2, 1, "TRUE");
    Enter(0, 2, 2, "#DIV/0!");
    Enter(0, 3, 0, "=A1*2+SUM(A1:D1)");
    Enter(0, 3, 1, "=IF(A1>2,\"big\",\"small\")");
    Enter(0, 3, 2, "='Data 2'!B2+Rate");
    Enter(0, 3, 3, "=A1/0");
    Enter(0, 3, 4, "=C3");
    Enter(1, 1, 1, "41");
    Enter(1, 2, 1, "=B2+1");
    CWBNameContext context{&first, 0, 0};
    ASSERT_EQ(book->DefineName(context, 0, u"Rate", "0.5", 0, true), WBERR_NONE);
    ASSERT_EQ(book->DefineName(context, 0, u"Area", "'Data 2'!$B$2:$B$3", 0, true), WBERR_NONE);
    // A custom format in the file's form: h:mm:ss.
    CWBTable& codes = book->GetNumFmtTable();
    if (codes.GetSize() <= 64)
        codes.SetSize(65);
    auto* code = new CWBNumFmtElement;
    ASSERT_TRUE(code->m_entry.format.Compile("h:mm:ss"));
    codes.Put(64, code);
    CWBCellFormat timeFormat;
    timeFormat.Assign(*book->GetCellFormat(first.GetCell(1, 0)));
    timeFormat.SetNumFmt(64);
    first.GetCell(1, 0)->SetFormat(static_cast<WORD>(book->AddCellFormat(timeFormat)));
    CWBFont font;
    font.Assign(*book->GetFont(0));
    font.SetStyleBit(CWBFont::kBold, true);
    font.SetHeight(280);
    font.SetName("Courier New");
    CWBCellFormat boldFormat;
    boldFormat.Assign(*book->GetCellFormat(first.GetCell(2, 0)));
    boldFormat.SetFont(static_cast<WORD>(book->GetFontTable().AddUnique(font)));
    first.GetCell(2, 0)->SetFormat(static_cast<WORD>(book->AddCellFormat(boldFormat)));
    CWBTable& areas = first.MergedAreas();
    areas.Put(areas.AppendSlot(), new CWBMergedArea({6, 0, 7, 2}));
    ASSERT_EQ(first.SetColWidth(1, 2, 4000, false), WBERR_NONE);
    ASSERT_EQ(first.SetColHidden(5, 5, true), WBERR_NONE);
    ASSERT_EQ(first.SetRowHidden(10, 12, true), WBERR_NONE);
    ASSERT_EQ(first.SetRowHeight(15, 15, 600, false, false), WBERR_NONE);
    PrintInfo& print = second.GetPrintInfo();
    print.SetHeader("&LLeft&RPage &P");
    print.flags = PrintInfo::kGridLines | PrintInfo::kRowHeadings | PrintInfo::kColHeadings |
                  PrintInfo::kCenterAcross | PrintInfo::kFitToPages | PrintInfo::kAutoFirstPage;
    print.pagesWide = 2;
    print.pagesTall = 3;
    print.copies = 2;
    print.margins[PrintInfo::kTop] = 1.5;
    print.rowBreaks.Insert(30);
    CWBSheetWindow& window = second.GetSheetWindow();
    window.optionsA |= 0x0010;
    window.frozenRows = 1;
    window.frozenCols = 1;
    window.topRow = 4;
    window.leftCol = 3;
    window.zoom = 75;
    const CWBRange selected{5, 4, 6, 5};
    ASSERT_EQ(window.Selection().SetRanges(1, &selected), WBERR_NONE);
    window.Selection().SetActiveCell({6, 5}, 0);
    second.SetProtected(true);
    book->Recalc(-1);

    std::vector<std::vector<std::string>> before;
    for (int s = 0; s < book->GetSheetCount(); ++s)
        before.push_back(Describe(*book, *book->GetSheet(s)));
    const std::vector<std::string> namesBefore = DescribeNames(*book);
    const std::string firstSheet = [&] {
        std::string all;
        for (const std::string& line : before[0])
            all += line + "\n";
        return all;
    }();
    // The description sees what the comparison is about.
    for (const char* seen :
         {"shows [10:15:00]", "formula [A1*2+SUM(A1:D1)]", "shows [big]", "Courier New 280",
          "merged 6,0:7,2", "row 11 hidden 1", "column 1 hidden 0 width 4000"})
        EXPECT_NE(firstSheet.find(seen), std::string::npos) << seen << "\n" << firstSheet;
    EXPECT_EQ(namesBefore.size(), 2u);

    for (int fileType : {CWBBook::kFileTypeExcel97, CWBBook::kFileTypeNative}) {
        SCOPED_TRACE(fileType);
        ASSERT_EQ(book->SaveFile(nullptr, nullptr, "round.out", fileType), WBERR_NONE);
        CWBBook* back = NewBook(false);
        back->AddRef();
        int type = -1;
        EXPECT_EQ(back->ReadFile("round.out", &type), WBERR_NONE);
        EXPECT_EQ(type, fileType);
        EXPECT_EQ(back->GetSheetCount(), book->GetSheetCount());
        for (int s = 0; s < std::min(back->GetSheetCount(), book->GetSheetCount()); ++s) {
            SCOPED_TRACE(s);
            EXPECT_EQ(back->GetSheet(s)->GetName(), book->GetSheet(s)->GetName());
            EXPECT_EQ(Describe(*back, *back->GetSheet(s)), before[static_cast<size_t>(s)]);
        }
        EXPECT_EQ(DescribeNames(*back), namesBefore);
        back->Release(0);
    }
}

} // namespace
