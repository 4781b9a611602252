#include "sheet_test_support.h"

#include "engine/core/exchange/text_reader.h"
#include "engine/core/numfmt/num_fmt.h"

#include <string>

namespace {
class SheetImportTest : public SheetTest {
protected:
    WBError Import(const std::string& text, LONG row = 0, LONG col = 0,
                   bool useCellFormats = false) {
        rows = columns = -1;
        return sheet->ImportTextString(text.data(), text.size(), row, col, &rows, &columns,
                                       useCellFormats, -1, -1);
    }
    std::string At(LONG row, LONG col) { return sheet->GetCellValueText(row, col); }
    LONG rows = -1, columns = -1;
};

TEST_F(SheetImportTest, LinesAndFieldsFillTheArea) {
    struct Case {
        std::string text;
        LONG rows, columns;
        std::vector<std::string> a1a2a3b1;
    } cases[] = {
        {"a\tb\r\nc", 2, 2, {"a", "c", "", "b"}}, {"a\r\n", 1, 1, {"a", "", "", ""}},
        {"a\r\rb", 3, 1, {"a", "", "b", ""}},     {"a\n\nb\n", 3, 1, {"a", "", "b", ""}},
        {"\"x\"\t\"", 1, 2, {"x", "", "", "\""}}, {"", 0, 1, {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        sheet->ClearRange(0, 0, kWBMaxRow, kWBMaxCol, true, false, CWBSheet::kClearWholeCells,
                          false);
        ASSERT_EQ(Import(c.text), WBERR_NONE);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(At(0, 0), c.a1a2a3b1[0]);
        EXPECT_EQ(At(1, 0), c.a1a2a3b1[1]);
        EXPECT_EQ(At(2, 0), c.a1a2a3b1[2]);
        EXPECT_EQ(At(0, 1), c.a1a2a3b1[3]);
    }
}

TEST_F(SheetImportTest, FieldsBecomeValuesAsTyped) {
    ASSERT_EQ(Import("12.5\ttrue\t2003/1/2\t'x\tline"), WBERR_NONE);
    EXPECT_EQ(sheet->GetCellNumber(0, 0), 12.5);
    EXPECT_TRUE(sheet->GetCell(0, 1)->Value().IsBool());
    EXPECT_EQ(sheet->GetCellNumber(0, 2), 37623); // 2003-01-02
    const CWBCellFormat* dateFormat = sheet->GetCellFormatAt(0, 2);
    EXPECT_NE(dateFormat->GetNumFmt(), 0); // a date format, not General
    EXPECT_TRUE(sheet->GetCell(0, 4)->Value().IsText());
}

TEST_F(SheetImportTest, LimitsRefuseTheImport) {
    std::string lines(65'537, '\n');
    lines.insert(0, "a");
    EXPECT_EQ(Import(lines), WBERR_IMPORT_OFF_SHEET);
    EXPECT_EQ(sheet->GetCell(0, 0), nullptr); // nothing written
    EXPECT_EQ(Import("a\tb", 0, 255), WBERR_IMPORT_OFF_SHEET);
    EXPECT_EQ(Import(std::string(16'383, 'x')), WBERR_LONG_STRING);
    EXPECT_EQ(Import(std::string(16'382, 'x')), WBERR_NONE);
    EXPECT_EQ(At(0, 0).size(), 16'382u);
}

TEST_F(SheetImportTest, ALastRowOrColumnCutsTheArea) {
    LONG r = 0, c = 0;
    std::string text = "1\t2\t3\n4\t5\t6\n7\t8\t9";
    ASSERT_EQ(sheet->ImportTextString(text.data(), text.size(), 1, 1, &r, &c, false, 2, 2),
              WBERR_NONE);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(sheet->GetCellNumber(2, 2), 5);
    EXPECT_EQ(sheet->GetCell(1, 3), nullptr);
    EXPECT_EQ(sheet->GetCell(3, 1), nullptr);
}
} // namespace
