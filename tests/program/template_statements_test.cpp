// One statement each: the template, loaded in mode 1 after the fillers are
// taken out (as the program's loader does), reads back what the statement
// declares.
#include "template_test_support.h"

#include "engine/core/book/book.h"
#include "engine/core/book/name.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/formats/palette.h"
#include "engine/core/model/cell.h"

#include <cctype>
#include <functional>

namespace {

using template_test::CompileText;
using template_test::FormatAt;
using template_test::LoadedCopy;
using template_test::OnePageSource;
using template_test::SourceFolder;

// Rows and columns in the checks are 1-based, as the source writes them.
const CWBCell* CellAt(CWBBook& book, int sheet, int row, int col) {
    return book.GetSheet(sheet)->GetCell(row - 1, col - 1);
}
const CWBFont& FontAt(CWBBook& book, int row, int col) {
    return *book.GetFont(FormatAt(book, 0, row, col).GetFont());
}
std::string TextAt(CWBBook& book, int sheet, int row, int col) {
    const CWBCell* cell = CellAt(book, sheet, row, col);
    return cell != nullptr && cell->Value().IsText() ? cell->Value().GetText() : "<none>";
}
std::string FormulaAt(CWBBook& book, int row, int col) {
    return book.GetSheet(0)->GetCellFormulaText(row - 1, col - 1, false);
}
std::string NumberFormatAt(CWBBook& book, int row, int col) {
    const auto* entry = static_cast<const CWBNumFmtElement*>(
        book.GetNumFmtTable().Get(FormatAt(book, 0, row, col).GetNumFmt()));
    return entry != nullptr ? entry->m_entry.format.CodeText(2).str() : "<none>";
}
CWBName* NameOf(CWBBook& book, const char16_t* text, WORD scope) {
    int index = 0;
    CWBName* name = book.FindName(text, scope, &index);
    return name != nullptr && name->GetScope() == scope ? name : nullptr;
}

struct StatementCase {
    const char* what;
    const char* body; // after "page 1"
    std::function<void(CWBBook&)> check;
};

const StatementCase kCases[] = {
    {"text in Windows-1252", "B2 \"Caf\xC3\xA9 \xE2\x82\xAC\\\"x\\\"\\ty\\nz\"",
     [](CWBBook& b) { EXPECT_EQ(TextAt(b, 0, 2, 2), "Caf\xE9 \x80\"x\"\ty\nz"); }},
    {"number", "C3 -12.5",
     [](CWBBook& b) {
         ASSERT_NE(CellAt(b, 0, 3, 3), nullptr);
         EXPECT_EQ(CellAt(b, 0, 3, 3)->Value().GetNumber(), -12.5);
     }},
    {"formula on the page", "B4 7\nD4 =B4*2+SUM(B1:B3)",
     [](CWBBook& b) {
         EXPECT_EQ(FormulaAt(b, 4, 4), "B4*2+SUM(B1:B3)");
         EXPECT_EQ(b.GetSheet(0)->GetCellNumber(3, 3, true), 14);
     }},
    {"input cell", "B5 input",
     [](CWBBook& b) {
         const CWBCellFormat& f = FormatAt(b, 0, 5, 2);
         EXPECT_TRUE(CellAt(b, 0, 5, 2)->Value().IsEmpty());
         EXPECT_EQ(f.GetPattern(), 1);
         EXPECT_EQ(b.GetPalette().GetColor(f.GetForeground()), 0xFFFFFFu);
         EXPECT_EQ(f.Borders().GetSide(CWBBorders::kBottom).style, 1);
         EXPECT_EQ(f.Borders().GetSide(CWBBorders::kTop).style, 0);
         EXPECT_FALSE(f.IsLocked());
     }},
    {"format only, named style", "B6 - @calc",
     [](CWBBook& b) {
         EXPECT_TRUE(CellAt(b, 0, 6, 2)->Value().IsEmpty());
         EXPECT_EQ(b.GetPalette().GetColor(FontAt(b, 6, 2).GetColour()), 0xFF0000u);
     }},
    {"style built on another", "B7 \"x\" @big",
     [](CWBBook& b) {
         const CWBFont& font = FontAt(b, 7, 2);
         EXPECT_EQ(font.GetHeight(), 280);
         EXPECT_TRUE(font.IsBold());
         EXPECT_EQ(b.GetPalette().GetColor(font.GetColour()), 0xF96F2Au);
     }},
    {"alignment, wrap and protection", "B8 \"x\" @boxed",
     [](CWBBook& b) {
         const CWBCellFormat& f = FormatAt(b, 0, 8, 2);
         EXPECT_EQ(f.GetHAlign(), 2);
         EXPECT_EQ(f.GetVAlign(), 0);
         EXPECT_TRUE(f.IsWrap());
         EXPECT_TRUE(f.IsHidden());
         for (int side :
              {CWBBorders::kTop, CWBBorders::kLeft, CWBBorders::kBottom, CWBBorders::kRight}) {
             EXPECT_EQ(f.Borders().GetSide(side).style, 2) << side;
             EXPECT_EQ(b.GetPalette().GetColor(f.Borders().GetSide(side).colour), 0x008000u)
                 << side;
         }
     }},
    {"column widths and hidden columns", "columns A-C 2.5, D 12 hidden",
     [](CWBBook& b) {
         CWBRowColInfo& cols = b.GetSheet(0)->GetColInfo();
         EXPECT_EQ(cols.GetSize(0), 640);
         EXPECT_EQ(cols.GetSize(2), 640);
         EXPECT_EQ(cols.GetSize(3), 3072);
         EXPECT_TRUE(cols.IsHidden(3));
         EXPECT_FALSE(cols.IsHidden(2));
     }},
    {"row heights and hidden rows", "rows 5-7 14, 40 hidden",
     [](CWBBook& b) {
         CWBRowColInfo& rows = b.GetSheet(0)->GetRowInfo();
         EXPECT_EQ(rows.GetSize(4), 280);
         EXPECT_EQ(rows.GetSize(6), 280);
         EXPECT_TRUE(rows.IsHidden(39));
         EXPECT_FALSE(rows.IsHidden(38));
     }},
    {"frozen panes", "freeze B5",
     [](CWBBook& b) {
         const CWBSheetWindow& w = b.GetSheet(0)->GetSheetWindow();
         EXPECT_EQ(w.frozenRows, 4);
         EXPECT_EQ(w.frozenCols, 1);
     }},
    {"grid lines and zoom", "gridlines off\nzoom 85",
     [](CWBBook& b) {
         const CWBSheetWindow& w = b.GetSheet(0)->GetSheetWindow();
         EXPECT_EQ(w.optionsA & CWBSheetWindow::kShowGridLines, 0);
         EXPECT_EQ(w.zoom, 85);
     }},
    {"page setup",
     "setup orientation=landscape paper=legal left=0.25 top=1 footer=0.2 fit=1x2 scale=80",
     [](CWBBook& b) {
         const PrintInfo& p = b.GetSheet(0)->GetPrintInfo();
         EXPECT_NE(p.flags & PrintInfo::kLandscape, 0);
         EXPECT_EQ(p.paperSize, 5);
         EXPECT_EQ(p.margins[PrintInfo::kLeft], 0.25);
         EXPECT_EQ(p.margins[PrintInfo::kTop], 1);
         EXPECT_EQ(p.margins[PrintInfo::kFooter], 0.2);
         EXPECT_EQ(p.margins[PrintInfo::kRight], 0.5);
         EXPECT_NE(p.flags & PrintInfo::kFitToPages, 0);
         EXPECT_EQ(p.pagesWide, 1);
         EXPECT_EQ(p.pagesTall, 2);
         EXPECT_EQ(p.scale, 80);
     }},
    // The core's print-area lookup ignores the built-in name: it is read
    // through the name table.
    {"print area", "setup print-area=A1:K60",
     [](CWBBook& b) {
         int index = 0;
         CWBName* name = b.FindName(u"Print_Area", 1, &index);
         ASSERT_NE(name, nullptr);
         EXPECT_TRUE(name->IsBuiltin());
         EXPECT_EQ(name->GetScope(), 1);
         std::vector<CWBRange> areas;
         ASSERT_TRUE(name->GetAreas(b, *b.GetSheet(0), areas));
         ASSERT_EQ(areas.size(), 1u);
         EXPECT_EQ(areas[0], (CWBRange{0, 0, 59, 10}));
     }},
    {"line columns", "linecolumns Q R",
     [](CWBBook& b) {
         EXPECT_EQ(TextAt(b, 0, 1, 17), "R");
         EXPECT_EQ(TextAt(b, 0, 1, 18), "n");
     }},
    {"page end", "endrow 60", [](CWBBook& b) { EXPECT_EQ(TextAt(b, 0, 60, 1), "R"); }},
    {"line items",
     "linecolumns Q R\nB9 input line 100 zero text asis multiline decimals 2 occurrence A9\nC9 - "
     "line 101",
     [](CWBBook& b) { EXPECT_EQ(TextAt(b, 0, 9, 18), "B,100#@^~**+A9|C,101"); }},
    {"raw mapping item", "linecolumns Q R\nC10 - map \"C,A10\"",
     [](CWBBook& b) { EXPECT_EQ(TextAt(b, 0, 10, 18), "C,A10"); }},
    // "R" and "N" cells are text: "063" keeps its zero.
    {"line code with a leading zero", "linecolumns Q R\nB12 - line 063",
     [](CWBBook& b) { EXPECT_EQ(TextAt(b, 0, 12, 18), "B,063"); }},
    {"directives before applied formulas",
     "linecolumns Q R\nB11 applied =S8_1!A1+1 @calc\nrow 11 r \"/F|%2C\"",
     [](CWBBook& b) {
         EXPECT_EQ(TextAt(b, 0, 11, 17), "/F|%2C|B,S8_1!A1+1");
         EXPECT_TRUE(CellAt(b, 0, 11, 2)->Value().IsEmpty());
         EXPECT_FALSE(CellAt(b, 0, 11, 2)->IsFormula());
     }},
    // The R text may begin with the row's printed line number, which
    // mapping items name as "D,R".
    {"row's line number", "linecolumns Q R\nrow 14 r \"063|/B\"\nD14 input map \"D,R\"",
     [](CWBBook& b) {
         EXPECT_EQ(TextAt(b, 0, 14, 17), "063|/B");
         EXPECT_EQ(TextAt(b, 0, 14, 18), "D,R");
     }},
    {"merged area", "A12 \"wide\"\nmerge A12:C12",
     [](CWBBook& b) {
         CWBRange area;
         ASSERT_TRUE(b.GetSheet(0)->GetMergeArea(11, 0, &area));
         EXPECT_EQ(area, (CWBRange{11, 0, 11, 2}));
     }},
    {"names of the page and of the book", "name RATE =0.15\nB13 =RATE*BASE",
     [](CWBBook& b) {
         ASSERT_NE(NameOf(b, u"RATE", 1), nullptr);
         ASSERT_NE(NameOf(b, u"BASE", 0), nullptr);
         EXPECT_DOUBLE_EQ(b.GetSheet(0)->GetCellNumber(12, 1, true), 15);
     }},
    {"the source line as a hidden name", "",
     [](CWBBook& b) {
         CWBName* source = NameOf(b, u"TemplateSource", 0);
         ASSERT_NE(source, nullptr);
         EXPECT_EQ(source->GetFlags() & 0x0001, 0x0001);
         EXPECT_EQ(source->GetFormulaText(b, b.GetSheet(0), 0, 0, true),
                   "\"T2 SCH 50 E \"\"24\"\"\"");
     }},
    {"repeated block", "repeat r=14..16 {\nB{r} ={r}*2 @calc\n}",
     [](CWBBook& b) {
         for (int row = 14; row <= 16; ++row)
             EXPECT_EQ(FormulaAt(b, row, 2), std::to_string(row) + "*2");
     }},
    {"filed as a date", "E17 =TEXT(TODAY(),\"yyyymmdd\") file-as-date",
     [](CWBBook& b) { EXPECT_EQ(TextAt(b, 0, 17, 5), "20250101"); }},
    {"range of input cells", "B18:D18 input @amount",
     [](CWBBook& b) {
         for (int col = 2; col <= 4; ++col) {
             EXPECT_FALSE(FormatAt(b, 0, 18, col).IsLocked()) << col;
             EXPECT_EQ(NumberFormatAt(b, 18, col), "#,##0") << col;
         }
     }},
};

class TemplateStatementTest : public ::testing::TestWithParam<StatementCase> {};

TEST_P(TemplateStatementTest, ReadsBackWhatTheStatementDeclares) {
    const StatementCase& c = GetParam();
    SourceFolder folder;
    const std::string source =
        "tpl 1\nform S50\nsource \"T2 SCH 50 E \\\"24\\\"\"\ninclude styles\n"
        "style big like calc-alt size=14 bold\n"
        "style boxed align=center valign=top wrap hidden borders=all:medium:green\n"
        "name BASE =100\n"
        "page 1\n" +
        std::string(c.body) + "\n";
    template_test::Compiled compiled = CompileText(folder, "forms/S50.tpl", source);
    ASSERT_TRUE(compiled.book) << compiled.diag.Text();
    tpl::BookRef loaded = LoadedCopy(*compiled.book);
    ASSERT_EQ(loaded->GetSheetCount(), 1);
    EXPECT_EQ(loaded->GetSheet(0)->GetName(), "S50");
    loaded->Recalc(-1);
    c.check(*loaded);
}

INSTANTIATE_TEST_SUITE_P(Cases, TemplateStatementTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StatementCase>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p != '\0'; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Pages take the forms list's names, and a form's formulas may name its
// own pages.
TEST(TemplateStatements, PagesAreNamedByTheFormsList) {
    SourceFolder folder;
    template_test::Compiled compiled = CompileText(
        folder, "forms/S8.tpl", "tpl 1\nform S8\npage 1\nA1 =S8_2!A1+1\npage 2\nA1 41\n");
    ASSERT_TRUE(compiled.book) << compiled.diag.Text();
    tpl::BookRef loaded = LoadedCopy(*compiled.book);
    ASSERT_EQ(loaded->GetSheetCount(), 2);
    EXPECT_EQ(loaded->GetSheet(0)->GetName(), "S8_1");
    EXPECT_EQ(loaded->GetSheet(1)->GetName(), "S8_2");
    loaded->Recalc(-1);
    EXPECT_EQ(loaded->GetSheet(0)->GetCellNumber(0, 0, true), 42);
}

// A four-digit form takes four-digit lines; the bar-code pages carry the
// names their source gives.
TEST(TemplateStatements, DigitsAndNamedPages) {
    SourceFolder folder;
    template_test::Compiled gifi = CompileText(
        folder, "forms/S100.tpl",
        "tpl 1\nform S100\ninclude styles\npage 1\nlinecolumns Q R\nB5 input line 1000\n");
    ASSERT_TRUE(gifi.book) << gifi.diag.Text();
    template_test::Compiled barcode = CompileText(
        folder, "barcode.tpl", "tpl 1\nform barcode\npage 1 \"Pictures\"\npage 2 \"Summary\"\n");
    ASSERT_TRUE(barcode.book) << barcode.diag.Text();
    EXPECT_EQ(barcode.book->GetSheet(0)->GetName(), "Pictures");
    EXPECT_EQ(barcode.book->GetSheet(1)->GetName(), "Summary");
}

} // namespace
