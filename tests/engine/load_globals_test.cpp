// Workbook-level records: fonts, cell formats, sheets, shared strings and
// the faults that make a stream a wrong file.
#include "biff_test_support.h"
#include "engine/core/book/name.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"
#include "engine/core/framework/codepage_set.h"
#include "engine/core/functions/engine_context.h"
#include "engine/core/model/cell.h"

// Inside the helpers' namespace rather than a using-directive, which
// would reach the files compiled after this one in a unity batch.
namespace biff_test {

// Each test builds a stream with Book(globals, sheets), loads it through LoadBytes and reads the
// result from m_book. The order of the records in the globals matters, since fonts, cell formats
// and names are looked up by the index they land on.
class LoadGlobalsTest : public LoadTestBase {
protected:
    std::string CellText(int sheet, LONG row, LONG col) {
        return m_book->GetSheet(sheet)->GetCellValueText(row, col);
    }
};

// Arial and Symbol are given the same settings, so the differing charsets below, 228 and 2, come
// from the font name alone. Courier carries weight 700 and the flag bits 0x02 and 0x08, which come
// back as bold, italic and strike-out.
TEST_F(LoadGlobalsTest, FontsSkipIndexFourAndFoldTheirSettings) {
    std::string globals = Font(240, 400, 1, u"Arial") + Font(240, 400, 1, u"Symbol") +
                          Font(180, 700, 0, u"Courier", 10, 0x02 | 0x08);
    ASSERT_EQ(LoadBytes(Book(globals, {{"S", ""}})), WBERR_NONE);
    // Five fonts of the book land at 0-3 and 5; then the three above.
    EXPECT_TRUE(m_book->GetFont(1)->IsBold());
    EXPECT_EQ(std::string(m_book->GetFont(5)->GetName()), "Arial");
    EXPECT_EQ(m_book->GetFont(6)->GetCharset(), 228);
    EXPECT_EQ(m_book->GetFont(6)->GetHeight(), 240);
    EXPECT_EQ(m_book->GetFont(7)->GetCharset(), 2);
    const CWBFont& courier = *m_book->GetFont(8);
    EXPECT_TRUE(courier.IsBold());
    // The mask leaves other style bits out of the comparison.
    EXPECT_EQ(courier.GetStyle() & (CWBFont::kItalic | CWBFont::kStrikeOut),
              CWBFont::kItalic | CWBFont::kStrikeOut);
    EXPECT_EQ(courier.GetColour(), 10);
}

TEST_F(LoadGlobalsTest, CellFormatColoursAreFolded) {
    struct Case {
        int fore;
        WORD expected;
    };
    // The expected values fit keeping the low six bits and then turning 2 to 7 into 0: 127 gives
    // 63, 72 gives 8, 65 gives 1, while 66 gives 2 and so ends as 0, as 3 does.
    const Case cases[] = {{3, 0}, {8, 8}, {65, 1}, {66, 0}, {72, 8}, {127, 63}};
    std::string globals;
    for (const Case& c : cases)
        globals += Xf(5, 0, 2, c.fore, 9);
    ASSERT_EQ(LoadBytes(Book(globals, {{"S", ""}})), WBERR_NONE);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].fore);
        // The book's own 21 formats take indexes 0 to 20, so the first XF of the stream is at 21
        // and case i at 21 + i.
        const auto* format =
            static_cast<const CWBCellFormat*>(m_book->GetCellFormatTable().Get(21 + i));
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format->GetForeground(), cases[i].expected);
        EXPECT_EQ(format->GetBackground(), 9);
        EXPECT_EQ(format->GetFont(), 5);
    }
}

TEST_F(LoadGlobalsTest, StarNamesCountForTheProcess) {
    // The counter outlives a book, so it is set to 0 here; otherwise the numbers would depend on
    // which tests ran before.
    EngineContext().starSheetCounter = 0;
    SheetSpec first{"****", "", 0x10, true};
    SheetSpec second{"****", "", 0x10, true};
    ASSERT_EQ(LoadBytes(Book("", {first, second})), WBERR_NONE);
    EXPECT_EQ(m_book->GetSheet(0)->GetName(), "**01");
    EXPECT_EQ(m_book->GetSheet(1)->GetName(), "**02");
    SheetSpec shortName{"**", "", 0x10, true};
    // The counter is not reset between the loads, so this sheet gets 03 although it is the first
    // of its book. Two stars leave one star before the number, four leave two.
    ASSERT_EQ(LoadBytes(Book("", {shortName})), WBERR_NONE);
    EXPECT_EQ(m_book->GetSheet(0)->GetName(), "*03");
}

TEST_F(LoadGlobalsTest, RefusedBooksLeaveAnEmptyBook) {
    // A text cell in A1, so that a load refused late has something it must take back.
    const std::string label = Rec(0x0204, U16(0) + U16(0) + U16(15) + U16(1) + Chars(u"x", false));
    struct Case {
        const char* what;
        std::string bytes;
        WBError error;
    };
    // WBERR_NOT_SUPPORTED marks streams that are well formed but not taken, WBERR_FILE_WRONG those
    // that break the format. Several cases sit one past a limit: a body of 8225 bytes against
    // 8224, column 256 against 255, string index 1 in a table of one. "Same" and "same" count as
    // duplicates, so sheet names are compared without regard to case.
    const Case cases[] = {
        {"duplicate sheet names", Book("", {{"Same", label}, {"same", ""}}), WBERR_NOT_SUPPORTED},
        {"encrypted", Book(Rec(0x002F, U16(0)), {{"S", label}}), WBERR_NOT_SUPPORTED},
        {"password on a protected sheet", Book("", {{"S", label + Rec(0x0012, U16(1)) + Rec(0x0013, U16(0x1234))}}),
         WBERR_NOT_SUPPORTED},
        {"password in the globals", Book(Rec(0x0012, U16(1)) + Rec(0x0013, U16(0x1234)), {{"S", label}}),
         WBERR_NOT_SUPPORTED},
        {"whole-sheet merge", Book("", {{"S", label + Rec(0x00E5, U16(1) + U16(0) + U16(65535) + U16(0) + U16(255))}}),
         WBERR_NOT_SUPPORTED},
        {"record longer than 8224", Book(Rec(0x00FC, std::string(8225, '\0')), {{"S", label}}), WBERR_FILE_WRONG},
        {"EOF with a body", [&] {
             // The stream ends in the last sheet's EOF, four bytes of code and zero length. It is
             // cut off and replaced by an EOF with a one-byte body.
             std::string b = Book("", {{"S", label}});
             return b.substr(0, b.size() - 4) + Rec(0x000A, "x");
         }(), WBERR_FILE_WRONG},
        {"XF naming a missing font", Book(Xf(40, 0), {{"S", label}}), WBERR_FILE_WRONG},
        {"SST count beyond the bytes", Book(Rec(0x00FC, U32(1) + U32(0x80000000u)), {{"S", label}}), WBERR_FILE_WRONG},
        {"sheet position past the end", Book(Rec(0x0085, U32(0xFFFFFF) + U16(0) + U8(1) + Chars(u"S", false)), {}),
         WBERR_FILE_WRONG},
        {"string index beyond the table",
         Book(Rec(0x00FC, U32(1) + U32(1) + U16(1) + Chars(u"a", false)),
              {{"S", Rec(0x00FD, U16(0) + U16(0) + U16(15) + U32(1))}}),
         WBERR_FILE_WRONG},
        {"column above 255", Book("", {{"S", Rec(0x0203, U16(0) + U16(256) + U16(15) + F64(1))}}), WBERR_FILE_WRONG},
        {"cut inside a record", Book("", {{"S", label}}).substr(0, 300), WBERR_FILE_WRONG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadBytes(c.bytes), c.error);
        if (c.error != WBERR_NONE) {
            EXPECT_TRUE(IsEmptyBook());
        }
    }
}

TEST_F(LoadGlobalsTest, ProtectionWithoutPasswordLoads) {
    // The password record is present but holds 0, which means no password; with 0x1234 in its
    // place the same globals are refused above. The protection is given in the globals and yet
    // shows on the sheet.
    const std::string globals = Rec(0x0012, U16(1)) + Rec(0x0013, U16(0));
    ASSERT_EQ(LoadBytes(Book(globals, {{"S", ""}})), WBERR_NONE);
    EXPECT_TRUE(m_book->GetSheet(0)->IsProtected());
}

TEST_F(LoadGlobalsTest, SharedStringsAcrossContinueRecords) {
    // "ab" then 16-bit "\u0416z" split after its first character, the
    // continuation in 8-bit characters; then a string split on a
    // string boundary.
    std::string sst =
        Rec(0x00FC, U32(4) + U32(3) + U16(2) + Chars(u"ab", false) + U16(2) + U8(1) + U16(0x0416)) +
        Rec(0x003C, U8(0) + "z" + U16(3)) + Rec(0x003C, Chars(u"xyz", false));
    std::string cells;
    // Row i of column A takes string i of the table, so a string read with the wrong length would
    // also spoil the ones after it.
    for (int i = 0; i < 3; ++i)
        cells += Rec(0x00FD, U16(i) + U16(0) + U16(15) + U32(static_cast<std::uint32_t>(i)));
    ASSERT_EQ(LoadBytes(Book(sst, {{"S", cells}})), WBERR_NONE);
    EXPECT_EQ(CellText(0, 0, 0), "ab");
    EXPECT_EQ(CellText(0, 2, 0), "xyz");
    // The Cyrillic letter made the cell choose another code page.
    const CWBCell* cell = m_book->GetSheet(0)->GetCell(1, 0);
    // Stops the test here, since the cell is used for the format lookup below.
    ASSERT_NE(cell, nullptr);
    // The code page is reached from the cell through its format, that format's font and the font's
    // charset. The stream defines no font, so the load itself must supply one that fits the
    // letter.
    const CWBFont* font = m_book->GetFont(m_book->GetCellFormat(cell)->GetFont());
    UINT page = CharsetToCodePage(font->GetCharset());
    EXPECT_EQ(page, 1251u);

    // An empty continuation inside a string is a wrong file.
    std::string broken = Rec(0x00FC, U32(1) + U32(1) + U16(2) + U8(1) + U16(0x0416)) +
                         Rec(0x003C, "") + Rec(0x003C, U8(1) + U16(0x0417));
    // The string still lacks one of its two characters when the empty record comes. The third
    // record could supply it, but the load must not skip ahead to it.
    EXPECT_EQ(LoadBytes(Book(broken, {{"S", ""}})), WBERR_FILE_WRONG);
    // So is a record other than CONTINUE where the string goes on.
    std::string missing =
        Rec(0x00FC, U32(1) + U32(1) + U16(2) + U8(1) + U16(0x0416)) + Rec(0x0022, U16(0));
    EXPECT_EQ(LoadBytes(Book(missing, {{"S", ""}})), WBERR_FILE_WRONG);
}

TEST_F(LoadGlobalsTest, ChartSheetsLoadEmpty) {
    // The inner BOF and EOF are nested in the chart sheet's own pair, so that EOF does not end the
    // sheet.
    const std::string chartRecords = Rec(0x1001, U16(1)) + Bof(0x20) + Eof();
    ASSERT_EQ(LoadBytes(Book("", {{"Data", ""}, {"Chart", chartRecords, 0x20}})), WBERR_NONE);
    CWBSheet* chart = m_book->GetSheet(1);
    EXPECT_EQ(chart->GetName(), "Chart");
    // No record of the chart sheet describes a cell, so the text in A1 is put there by the load.
    const CWBCell* a1 = chart->GetCell(0, 0);
    ASSERT_NE(a1, nullptr);
    EXPECT_TRUE(a1->Value().IsText());
    EXPECT_EQ(chart->GetColInfo().GetSize(0), 10'240);
    // Its window shows A1 alone; the worksheet's keeps the whole sheet.
    EXPECT_EQ(chart->GetSheetWindow().lastCol, 0);
    // Last row and column are zero-based and inclusive: 0 and 0 mean A1 alone, 255 and 65,535 the
    // full sheet.
    EXPECT_EQ(chart->GetSheetWindow().lastRow, 0);
    EXPECT_EQ(m_book->GetSheet(0)->GetSheetWindow().lastCol, 255);
    EXPECT_EQ(m_book->GetSheet(0)->GetSheetWindow().lastRow, 65'535);
}

TEST_F(LoadGlobalsTest, UncalcedMakesTheBookPending) {
    // =1+2 as file tokens: ptgInt 1, ptgInt 2, ptgAdd.
    const std::string tokens = U8(0x1E) + U16(1) + U8(0x1E) + U16(2) + U8(0x03);
    const std::string formula = Rec(0x0006, U16(0) + U16(0) + U16(15) + F64(3) + U16(0) + U32(0) +
                                                U16(static_cast<int>(tokens.size())) + tokens);
    // A name whose formula is =1: its changed mark follows UNCALCED too.
    const std::string name = Rec(0x0018, U16(0) + U8(0) + U8(1) + U16(3) + U16(0) + U16(0) +
                                             U32(0) + Chars(u"N", false) + U8(0x1E) + U16(1));
    // The control load: the same name and formula without UNCALCED leave nothing pending, so the
    // marks checked after the second load come from that record alone.
    ASSERT_EQ(LoadBytes(Book(name, {{"S", formula}})), WBERR_NONE);
    EXPECT_FALSE(m_book->HasFlags(CWBBook::kRecalcPending));
    // The stream's only name is at index 1.
    EXPECT_FALSE(m_book->GetName(1)->IsChanged());
    ASSERT_EQ(LoadBytes(Book(Rec(0x005E, "") + name, {{"S", formula}})), WBERR_NONE);
    EXPECT_TRUE(m_book->HasFlags(CWBBook::kRecalcPending));
    // The flag on the book is not enough: the formula cell must itself be marked dirty.
    EXPECT_TRUE(m_book->GetSheet(0)->GetDirtyRanges().IsCellDirty(0, 0));
    EXPECT_TRUE(m_book->GetName(1)->IsChanged());
}

} // namespace biff_test
