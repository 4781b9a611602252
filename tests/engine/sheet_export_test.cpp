#include "sheet_test_support.h"

#include "engine/core/files/ws_mem_file.h"
#include "engine/core/formats/font.h"

#include <string>

namespace {
class SheetExportTest : public SheetTest {
protected:
    template <class Write> std::string Exported(Write write) {
        CWSMemFile file;
        write(file);
        std::string bytes(static_cast<size_t>(file.GetDataSize()), '\0');
        file.Seek(0, WSFILE_BEGIN);
        if (!bytes.empty())
            file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
    std::string Text(const CWBRange& range, bool valuesOnly, bool quoted) {
        return Exported([&](CWSFile& f) { sheet->ExportText(range, valuesOnly, f, quoted); });
    }
    std::string Html(const CWBRange& range, bool fragment, bool dataOnly) {
        return Exported([&](CWSFile& f) { sheet->ExportHtml(fragment, range, dataOnly, f); });
    }
    using SheetTest::Text;
};

const CWBRange kWholeSheet{0, 0, kWBMaxRow, kWBMaxCol};

TEST_F(SheetExportTest, TextShowsDisplayedOrPlainValues) {
    Number(1, 1, 1.5, NumberFormat(2)); // 0.00
    const CWBRange b2c3{1, 1, 2, 2};
    EXPECT_EQ(Text(b2c3, false, false), "1.50\t\r\n\t\r\n");
    EXPECT_EQ(Text(b2c3, true, false), "1.5\t\r\n\t\r\n");
}

TEST_F(SheetExportTest, TextGoesIntoAMovableBlockForTheClipboard) {
    Text(0, 0, "a");
    Number(0, 1, 2);
    HGLOBAL block = sheet->ExportTextToGlobal({0, 0, 0, 1}, true, false);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 6u);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(block)), "a\t2\r\n");
    GlobalUnlock(block);
    GlobalFree(block);
}

TEST_F(SheetExportTest, QuotedTextMarksEverythingButNumbersAndTruthValues) {
    Number(0, 0, 2.25, NumberFormat(2));
    sheet->CreateCell(0, 1)->Value().SetBool(true);
    Text(0, 2, "say \"hi\"");
    EXPECT_EQ(Text({0, 0, 0, 2}, false, true), "2.25\t1\t\"say \"hi\"\"\r\n");
}

TEST_F(SheetExportTest, WholeRowsAndColumnsShrinkToWhatIsStored) {
    Number(2, 3, 1);
    Number(5, 1, 2);
    // The used range: rows 3-6, columns B-D.
    EXPECT_EQ(Text(kWholeSheet, true, false), "\t\t1\r\n\t\t\r\n\t\t\r\n2\t\t\r\n");
    EXPECT_EQ(Text({2, 0, 3, kWBMaxCol}, true, false),
              "\t\t\t1\r\n\t\t\t\r\n"); // rows 3-4: up to D
    EXPECT_EQ(Text({0, 1, kWBMaxRow, 1}, true, false),
              "\r\n\r\n\r\n\r\n\r\n2\r\n"); // column B: down to row 6
    EXPECT_EQ(Text({0, 7, kWBMaxRow, 7}, true, false), "");
}

TEST_F(SheetExportTest, HtmlOfAnEmptySheetIsTheFrameAndAnEmptyTable) {
    sheet->SetName("Q<1>", false, false);
    EXPECT_EQ(Html(kWholeSheet, false, false),
              "<HTML>\r\n<HEAD>\r\n<TITLE>\r\nQ&lt;1&gt;\r\n</TITLE>\r\n</HEAD>\r\n<BODY>\r\n"
              "<TABLE border>\r\n</TABLE>\r\n</BODY>\r\n</HTML>\r\n");
    EXPECT_EQ(Html(kWholeSheet, true, false), "<TABLE border>\r\n</TABLE>\r\n");
}

TEST_F(SheetExportTest, HtmlCellsCarryAlignmentFillAndFontTags) {
    CWBFont font;
    font.Set(200, true, true, false, true, false, false, 10, "Courier New", 0);
    const WORD fontIndex = static_cast<WORD>(Book().GetFontTable().AddUnique(font));
    const WORD styled = FormatLike15([&](CWBCellFormat& f) {
        f.SetFont(fontIndex);
        f.SetHAlign(3);
        f.SetVAlign(0);
        f.SetPattern(1, 10, 9);
    });
    Text(0, 0, "<b>", styled);
    Number(0, 1, 7);
    EXPECT_EQ(Html({0, 0, 0, 2}, true, false),
              "<TABLE border>\r\n<TR>\r\n"
              "<TD ALIGN=\"right\" BGCOLOR=#FF0000 VALIGN=\"top\">\r\n"
              "<B><FONT COLOR=#FF0000><I><S><TT>&lt;b&gt;</TT></S></I></FONT></B></TD>\r\n"
              "<TD ALIGN=\"right\" VALIGN=\"bottom\">\r\n<FONT COLOR=#000000>7</FONT></TD>\r\n"
              "<TD ALIGN=\"left\">\r\n</TD>\r\n"
              "</TR>\r\n</TABLE>\r\n");
    EXPECT_EQ(Html({0, 0, 0, 0}, true, true),
              "<TABLE border>\r\n<TR>\r\n<TD>\r\n&lt;b&gt;</TD>\r\n</TR>\r\n</TABLE>\r\n");
}
} // namespace
