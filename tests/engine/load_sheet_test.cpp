// Sheet records: cell values, formulas and shared formulas, rows and
// columns, window settings, merged areas and the 1904 date system.
#include "biff_test_support.h"
#include "engine/core/biff/book_reader.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"
#include "engine/core/formula/tokens.h"
#include "engine/core/framework/codepage_set.h"
#include "engine/core/model/error_values.h"
#include "engine/core/model/fmla_cell.h"

#include <cmath>

// Inside the helpers' namespace rather than a using-directive, which
// would reach the files compiled after this one in a unity batch.
namespace biff_test {

namespace {
// Prefixes the body with row, column and format index, a word each, so callers pass just what
// follows them; a blank cell passes an empty string. Records holding several cells carry one
// format per cell and are built with Rec instead.
std::string Cell(int number, int row, int col, int format, const std::string& rest) {
    return Rec(number, U16(row) + U16(col) + U16(format) + rest);
}
// The body after the cell prefix is an eight-byte cached result, an option word, four zero bytes,
// then the token length and the tokens. Option 0x08 marks a member of a shared formula. A text
// result cannot go through cached, which is written as a double, so such a record has to be built
// with Cell.
std::string Formula(int row, int col, const std::string& tokens, int option = 0,
                    double cached = 0) {
    return Cell(0x0006, row, col, 15,
                F64(cached) + U16(option) + U32(0) + U16(static_cast<int>(tokens.size())) + tokens);
}
} // namespace

// The accessors look at sheet 0 of m_book, so they may be used only after a load that succeeded.
class LoadSheetTest : public LoadTestBase {
protected:
    // Looks the sheet up on each call rather than keeping a reference, because some tests load
    // several books in turn.
    CWBSheet& Sheet() { return *m_book->GetSheet(0); }
    // A missing cell is reported with EXPECT_NE, since the ASSERT macros cannot be used in a
    // function that returns a value. The test then goes on with an empty value instead of
    // following a null pointer.
    const CWBValue& ValueAt(LONG row, LONG col) {
        const CWBCell* cell = Sheet().GetCell(row, col);
        EXPECT_NE(cell, nullptr) << row << "," << col;
        // Static, because the function returns a reference that has to outlive the call.
        static CWBValue empty;
        return cell != nullptr ? cell->Value() : empty;
    }
};

// The two low bits of an RK number choose its form: bit 1 means a signed integer in the upper 30
// bits, otherwise those bits are the top of a double; bit 0 asks for the hundredth.
TEST(LoadRkTest, DecodesBothFormsAndTheHundredth) {
    struct Case {
        DWORD rk;
        double expected;
    };
    // 130 is binary 10000010: bit 1 is set, so the value is 130 >> 2 = 32, and 131 adds the
    // hundredth. 0x40080000 has both low bits clear and is the upper half of the double 3.0.
    // 0xFFFFFFFE shifted right with its sign gives -1.
    const Case cases[] = {
        {130, 32},
        {131, 32 * 0.01}, // times the double 0.01, not divided by 100
        {0x40080000, 3},
        {0x40020000, 2.25},
        {0xFFFFFFFE, -1},         // the integer form keeps its sign
        {0x40590001, 100 * 0.01}, // 100.0 with the hundredth bit
        {0x1D6F3456, 123'456'789},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rk);
        // The comparison is exact, so a decoder that rounds differently in the last bit fails
        // here.
        EXPECT_EQ(CWBBookReader::DecodeRk(c.rk), c.expected);
    }
}

TEST_F(LoadSheetTest, ValueRecordsMakeTheirCells) {
    // The 0x00BD record covers row 1 from column 2, with a format and an RK number for each cell,
    // and ends with its last column, 3. The 0x00BE record does the same for blanks, with formats
    // alone. In the 0x0205 records the second byte tells an error code (1) from a boolean (0).
    std::string records =
        Cell(0x027E, 0, 0, 15, U32(131)) + Cell(0x0203, 0, 1, 16, F64(-2.5)) +
        Rec(0x00BD, U16(1) + U16(2) + U16(17) + U32(130) + U16(18) + U32(0x40080000) + U16(3)) +
        Rec(0x00BE, U16(2) + U16(0) + U16(19) + U16(20) + U16(1)) +
        Cell(0x0205, 3, 0, 15, U8(1) + U8(0)) + Cell(0x0205, 3, 1, 15, U8(7) + U8(1)) +
        Cell(0x0205, 3, 2, 15, U8(99) + U8(1)) + Cell(0x0201, 4, 4, 16, "") +
        Cell(0x0204, 5, 0, 15, U16(3) + Chars(u"abc", false));
    ASSERT_EQ(LoadBytes(Book("", {{"S", records}})), WBERR_NONE);
    EXPECT_EQ(ValueAt(0, 0).GetNumber(), 32 * 0.01);
    EXPECT_EQ(ValueAt(0, 1).GetNumber(), -2.5);
    EXPECT_EQ(ValueAt(1, 2).GetNumber(), 32);
    EXPECT_EQ(ValueAt(1, 3).GetNumber(), 3);
    // The second cell of the run must take its own format, 18, and not the 17 that opens the
    // record.
    EXPECT_EQ(Sheet().GetCell(1, 3)->GetFormat(), 18);
    EXPECT_TRUE(ValueAt(2, 0).IsEmpty());
    EXPECT_EQ(Sheet().GetCell(2, 1)->GetFormat(), 20);
    EXPECT_TRUE(ValueAt(3, 0).IsBool());
    EXPECT_EQ(ValueAt(3, 1).GetError(), WBVAL_DIV0);
    EXPECT_EQ(ValueAt(3, 2).GetError(), WBVAL_NA); // an unknown code
    EXPECT_TRUE(ValueAt(4, 4).IsEmpty());
    EXPECT_EQ(Sheet().GetCellValueText(5, 0), "abc");
    // Plain values leave nothing to calculate; compare the 1904 test, where the load does set this
    // flag.
    EXPECT_FALSE(m_book->HasFlags(CWBBook::kRecalcPending));
}

TEST_F(LoadSheetTest, ArrayPartsAreEmptyAndSharedFormulasGetTheirOwnTokens) {
    // =B<row>+1 shared over A1:A3, anchored at A1; C1 part of an array.
    const std::string exp = U8(0x01) + U16(0) + U16(0);
    // Nine bytes: a relative reference (0x2C), the integer 1 and an addition. In the reference the
    // row word is an offset of 0, and 0xC001 holds the two relative flags in its top bits and the
    // column offset 1 in its low byte.
    const std::string shared = U8(0x2C) + U16(0) + U16(0xC001) + U8(0x1E) + U16(1) + U8(0x03);
    // The shared formula's record has to come straight after its anchor A1, whose own tokens
    // merely point to A1. It names rows 0 to 2 and columns 0 to 0. A2 and A3 point to the same
    // anchor. C1 also holds a pointer token, but without option 0x08, which makes it an array
    // part.
    std::string records =
        Formula(0, 0, exp, 0x08) +
        Rec(0x04BC, U16(0) + U16(2) + U8(0) + U8(0) + U16(0) +
                        U16(static_cast<int>(shared.size())) + shared) +
        Formula(1, 0, exp, 0x08) + Formula(2, 0, exp, 0x08) +
        Cell(0x0006, 0, 2, 17, F64(0) + U16(0) + U32(0) + U16(5) + U8(0x01) + U16(0) + U16(2));
    ASSERT_EQ(LoadBytes(Book("", {{"S", records}})), WBERR_NONE);
    for (LONG row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const CWBCell* cell = Sheet().GetCell(row, 0);
        ASSERT_TRUE(cell != nullptr && cell->IsFormula());
        const CWBFormula& formula = static_cast<const CWBFmlaCell*>(cell)->Formula();
        // The offset reference and the plain one have the same size, so the conversion keeps the
        // length at nine bytes.
        ASSERT_EQ(formula.length, shared.size());
        EXPECT_EQ(BaseCode(formula.Tokens()[0]), ptgRef);
        // The offset is resolved against the cell that owns the tokens: A3 gets row 2 + 0 = 2 and
        // column 0 + 1 = 1, which is B3. The mask on the next check drops the relative flags from
        // the column word.
        EXPECT_EQ(ReadWord(formula.Tokens() + 1), row);
        EXPECT_EQ(ReadWord(formula.Tokens() + 3) & 0xFF, 1);
    }
    const CWBCell* arrayPart = Sheet().GetCell(0, 2);
    ASSERT_NE(arrayPart, nullptr);
    // The array part becomes a plain cell, yet it keeps the format of its record.
    EXPECT_FALSE(arrayPart->IsFormula());
    EXPECT_EQ(arrayPart->GetFormat(), 17);

    // A shared cell whose anchor holds no formula, and an anchor without
    // its SHRFMLA, are wrong files.
    EXPECT_EQ(LoadBytes(Book("", {{"S", Formula(1, 0, exp, 0x08)}})), WBERR_FILE_WRONG);
    EXPECT_EQ(LoadBytes(Book("", {{"S", Formula(0, 0, exp, 0x08)}})), WBERR_FILE_WRONG);
}

TEST_F(LoadSheetTest, FormulasKeepTheirCachedResults) {
    const std::string tokens = U8(0x17) + U8(2) + U8(0) + "hi"; // ="hi"
    // The 0xFFFF in the last two bytes says that the result is no number, and the zero first byte
    // that it is text, which follows in the 0x0207 record. The explicit length is needed because
    // the literal contains zero bytes.
    const std::string textResult = std::string("\x00\x00\x00\x00\x00\x00\xFF\xFF", 8);
    std::string records =
        Cell(0x0006, 0, 0, 15,
             textResult + U16(0) + U32(0) + U16(static_cast<int>(tokens.size())) + tokens) +
        Rec(0x0207, U16(2) + Chars(u"hi", false)) + Formula(1, 0, U8(0x1E) + U16(7), 0, 7);
    // NOW() makes its formula volatile, and so does an add-in call.
    records += Formula(2, 0, U8(0x21) + U16(74));
    // One argument, the integer 1, goes to a function with a variable argument count (0x42), here
    // the add-in function number.
    records += Formula(3, 0, U8(0x1E) + U16(1) + U8(0x42) + U8(1) + U16(kFuncAddIn));
    ASSERT_EQ(LoadBytes(Book("", {{"S", records}})), WBERR_NONE);
    EXPECT_EQ(Sheet().GetCellValueText(0, 0), "hi");
    EXPECT_EQ(ValueAt(1, 0).GetNumber(), 7);
    const auto* now = static_cast<const CWBFmlaCell*>(Sheet().GetCell(2, 0));
    EXPECT_NE(now->GetCalcFlags() & CWBFmlaCell::kVolatile, 0);
    const auto* addIn = static_cast<const CWBFmlaCell*>(Sheet().GetCell(3, 0));
    ASSERT_NE(addIn, nullptr);
    EXPECT_NE(addIn->GetCalcFlags() & CWBFmlaCell::kVolatile, 0);
    // Checked after a load that made formula cells; both flags concern the calculation chain.
    EXPECT_TRUE(m_book->HasFlags(CWBBook::kChainChanged | CWBBook::kChainRebuild));

    // Tokens that do not walk: a string longer than its record.
    EXPECT_EQ(LoadBytes(Book("", {{"S", Formula(0, 0, U8(0x17) + U8(50) + U8(0) + "x")}})),
              WBERR_FILE_WRONG);
}

TEST_F(LoadSheetTest, RowsAndColumns) {
    // Bit 0x20 of the row options hides row 3, and bit 0 of the column options hides the columns.
    // The column range ends at 256, one past the last column, and is accepted: column 255 still
    // gets the width 3000.
    std::string records =
        Rec(0x0208, U16(3) + U16(0) + U16(0) + U16(500) + U16(0) + U16(0) + U16(0x00A1) + U16(16)) +
        Rec(0x007D, U16(2) + U16(256) + U16(3000) + U16(15) + U16(0x0201) + U16(0));
    ASSERT_EQ(LoadBytes(Book("", {{"S", records}})), WBERR_NONE);
    EXPECT_EQ(Sheet().GetRowInfo().GetSize(3), 500);
    EXPECT_TRUE(Sheet().GetRowInfo().IsHidden(3));
    EXPECT_EQ(Sheet().GetColInfo().GetSize(255), 3000);
    EXPECT_TRUE(Sheet().GetColInfo().IsHidden(2));
    EXPECT_FALSE(Sheet().GetColInfo().IsHidden(1));

    // The three damaged records: a row whose first column 5 lies after its end 2, a row that ends
    // at 257 where 256 is the limit, and a column range running from 5 back to 4.
    const std::string badRow =
        Rec(0x0208, U16(3) + U16(5) + U16(2) + U16(500) + U16(0) + U16(0) + U16(0) + U16(15));
    const std::string wideRow =
        Rec(0x0208, U16(3) + U16(0) + U16(257) + U16(500) + U16(0) + U16(0) + U16(0) + U16(15));
    const std::string badCols =
        Rec(0x007D, U16(5) + U16(4) + U16(3000) + U16(15) + U16(0) + U16(0));
    for (const std::string& bad : {badRow, wideRow, badCols})
        EXPECT_EQ(LoadBytes(Book("", {{"S", bad}})), WBERR_FILE_WRONG);
}

// Rows take the room their ROW record announces and the row table the
// room DIMENSIONS announces; a row given far more room than its cells use
// gives it back when the load ends.
TEST_F(LoadSheetTest, RowsAndTheRowTableTakeTheRoomAnnounced) {
    // colsEnd is the column after the last one, so 6 announces columns 0 to 5.
    auto row = [](int r, int colsEnd) {
        return Rec(0x0208, U16(r) + U16(0) + U16(colsEnd) + U16(255) + U16(0) + U16(0) +
                               U16(0x0100) + U16(15));
    };
    // DIMENSIONS announces 3000 rows and 200 columns. Row 0 announces six cells and gets six; row
    // 1 announces 200 and gets one.
    std::string records =
        Rec(0x0200, U32(0) + U32(3000) + U16(0) + U16(200) + U16(0)) + row(0, 6) + row(1, 200);
    for (int col = 0; col < 6; ++col)
        records += Cell(0x0203, 0, col, 15, F64(col));
    records += Cell(0x0203, 1, 0, 15, F64(1));
    ASSERT_EQ(LoadBytes(Book("", {{"S", records}})), WBERR_NONE);
    EXPECT_EQ(ValueAt(0, 5).GetNumber(), 5);
    EXPECT_EQ(ValueAt(1, 0).GetNumber(), 1);
    const CWBRow* exact = Sheet().GetRow(0);
    EXPECT_EQ(exact->GetSize(), 6);
    EXPECT_LE(exact->GetCapacity(), 7); // a block may hold one item more
    // The 200 places announced shrink to what one cell needs, again with one spare item allowed.
    const CWBRow* over = Sheet().GetRow(1);
    EXPECT_EQ(over->GetSize(), 1);
    EXPECT_LE(over->GetCapacity(), 2);
    // The row table is not cut down like the rows: it keeps its 3000 places although two rows are
    // in use.
    EXPECT_GE(Sheet().GetCapacity(), 3000);
}

TEST_F(LoadSheetTest, WindowPaneAndSelection) {
    // After the pane byte come the active cell, row 4 and column 2, the index of its area, the
    // number of areas and the single area, rows 4 to 6 and columns 2 to 3.
    const std::string selection =
        Rec(0x001D, U8(0) + U16(4) + U16(2) + U16(0) + U16(1) + U16(4) + U16(6) + U8(2) + U8(3));
    // The column position comes before the row position: one frozen column, two frozen rows, then
    // first visible row 10 and column 5.
    const std::string pane = Rec(0x0041, U16(1) + U16(2) + U16(10) + U16(5) + U16(0));
    // Not frozen: the pane is ignored.
    ASSERT_EQ(
        LoadBytes(Book("", {{"S", Rec(0x023E, U16(0x0006) + U16(0) + U16(0) + U32(8)) + pane}})),
        WBERR_NONE);
    EXPECT_EQ(Sheet().GetSheetWindow().frozenRows, 0);
    // The file gives the palette index 8; the window keeps it with 0x01000000 added.
    EXPECT_EQ(Sheet().GetSheetWindow().gridColour, 0x01000008u);
    // Frozen at row 2, column 1.
    ASSERT_EQ(LoadBytes(Book("", {{"S", Rec(0x023E, U16(0x020E) + U16(0) + U16(0) + U32(64)) +
                                            pane + selection}})),
              WBERR_NONE);
    const CWBSheetWindow& window = Sheet().GetSheetWindow();
    EXPECT_EQ(window.frozenRows, 2);
    EXPECT_EQ(window.frozenCols, 1);
    // The scroll position comes from the pane record, as the window record has zero for both.
    EXPECT_EQ(window.topRow, 10);
    EXPECT_EQ(window.leftCol, 5);
    EXPECT_NE(window.optionsA & 0x10, 0);
    EXPECT_EQ(window.Selection().GetActiveCell().row, 4);
    EXPECT_EQ(window.Selection().GetActiveCell().col, 2);
    // The window options 0x020E contain 0x0200, the bit for a selected sheet, besides the frozen
    // bit 0x08.
    EXPECT_TRUE(m_book->GetBookWindow().IsSheetSelected(0));
}

TEST_F(LoadSheetTest, SplitWindowsAndDamagedFrozenPanesChangeNothing) {
    // The two option words differ in bit 0x08 alone, which decides whether the pane's positions
    // count as rows and columns.
    const std::string unfrozen = Rec(0x023E, U16(0x0006) + U16(0) + U16(0) + U32(8));
    const std::string frozen = Rec(0x023E, U16(0x000E) + U16(0) + U16(0) + U32(8));
    struct Case {
        const char* what;
        std::string window;
        std::string pane;
    };
    // Columns end at 255, so a pane of 300 columns cannot be frozen, and 256 as first visible
    // column is one too many.
    const Case cases[] = {
        // Split positions in twips, first visible row 6 and column 300.
        {"a split window", unfrozen,
         Rec(0x0041, U16(12'540) + U16(2'000) + U16(6) + U16(300) + U16(3))},
        {"a frozen pane of 300 columns", frozen,
         Rec(0x0041, U16(300) + U16(2) + U16(6) + U16(5) + U16(0))},
        {"a frozen pane right of the last column", frozen,
         Rec(0x0041, U16(2) + U16(2) + U16(6) + U16(256) + U16(0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(LoadBytes(Book("", {{"S", Rec(0x0203, U16(0) + U16(0) + U16(15) + F64(7)) +
                                                c.window + c.pane}})),
                  WBERR_NONE);
        const CWBSheetWindow& window = Sheet().GetSheetWindow();
        // A pane that cannot be used is dropped whole: even its acceptable first row, 6, does not
        // reach the window, and the load still succeeds.
        EXPECT_EQ(window.frozenRows, 0);
        EXPECT_EQ(window.frozenCols, 0);
        EXPECT_EQ(window.topRow, 0);
        EXPECT_EQ(window.leftCol, 0);
        EXPECT_EQ(ValueAt(0, 0).GetNumber(), 7);
    }
}

TEST_F(LoadSheetTest, MergedAreasMarkCellsAndRows) {
    // The merge record counts two areas, each given as first row, last row, first column, last
    // column: A1:C2, then rows 5 and 6 over all 256 columns.
    std::string records = Cell(0x0203, 0, 0, 15, F64(1)) + Cell(0x0203, 5, 3, 15, F64(2)) +
                          Rec(0x00E5, U16(2) + U16(0) + U16(1) + U16(0) + U16(2) + U16(4) + U16(5) +
                                          U16(0) + U16(255));
    ASSERT_EQ(LoadBytes(Book("", {{"S", records}})), WBERR_NONE);
    EXPECT_EQ(Sheet().GetMergedAreaCount(), 2);
    // The merge index is the area's position in the record, starting at 0.
    EXPECT_EQ(Sheet().GetCell(0, 0)->GetMergeIndex(), 0);
    EXPECT_TRUE(m_book->GetCellFormat(Sheet().GetCell(0, 0))->IsMerged());
    EXPECT_EQ(Sheet().GetCell(5, 3)->GetMergeIndex(), 1);
    // The full-width area marks its rows as well as its cells; row 6, just below it, answers -1
    // for no area.
    EXPECT_EQ(Sheet().GetRowInfo().GetMergeIndex(4), 1);
    EXPECT_EQ(Sheet().GetRowInfo().GetMergeIndex(5), 1);
    EXPECT_EQ(Sheet().GetRowInfo().GetMergeIndex(6), -1);
}

TEST_F(LoadSheetTest, CyrillicLabelInAWesternFontGetsACyrillicFont) {
    // The first label is stored with 16-bit characters, the second with 8-bit ones.
    std::string records = Cell(0x0204, 0, 0, 15, U16(3) + Chars(u"\u0416\u0418\u0412", true)) +
                          Cell(0x0204, 1, 0, 15, U16(3) + Chars(u"abc", false));
    ASSERT_EQ(LoadBytes(Book("", {{"S", records}})), WBERR_NONE);
    const CWBCell* cyrillic = Sheet().GetCell(0, 0);
    const CWBCell* western = Sheet().GetCell(1, 0);
    EXPECT_EQ(western->GetFormat(), 15);
    // The western label keeps format 15, so the Cyrillic one must get a format of its own;
    // changing 15 in place would alter both cells.
    ASSERT_NE(cyrillic->GetFormat(), 15);
    const CWBFont* font = m_book->GetFont(m_book->GetCellFormat(cyrillic)->GetFont());
    EXPECT_EQ(CharsetToCodePage(font->GetCharset()), 1251u);
    // The text is held in code page 1251, one byte a letter: U+0416 becomes 0xC6.
    EXPECT_EQ(Sheet().GetCellValueText(0, 0), "\xC6\xC8\xC2");
    // The copy shares everything else with the old format.
    EXPECT_EQ(m_book->GetCellFormat(cyrillic)->GetNumFmt(),
              m_book->GetCellFormat(western)->GetNumFmt());
}

TEST_F(LoadSheetTest, Dates1904MoveToThe1900System) {
    // A date, a pure time and a plain number, in the 1904 system.
    std::string records = Cell(0x0203, 0, 0, 21, F64(45296 - 1462)) +
                          Cell(0x0203, 1, 0, 22, F64(0.5)) + Cell(0x0203, 2, 0, 15, F64(100)) +
                          Formula(3, 0, U8(0x1E) + U16(1), 0, 1);
    const std::string globals = Rec(0x0022, U16(1)) + Xf(0, 14) + Xf(0, 21);
    ASSERT_EQ(LoadBytes(Book(globals, {{"S", records}})), WBERR_NONE);
    EXPECT_EQ(ValueAt(0, 0).GetNumber(), 45296);
    // Neither the time nor the plain number 100 is shifted; moving them would turn 0.5 into
    // 1462.5.
    EXPECT_EQ(ValueAt(1, 0).GetNumber(), 0.5);
    EXPECT_EQ(ValueAt(2, 0).GetNumber(), 100);
    // The formula is loaded with a cached 1 but left dirty, and the book waits for a
    // recalculation.
    EXPECT_TRUE(m_book->HasFlags(CWBBook::kRecalcPending));
    const auto* formula = static_cast<const CWBFmlaCell*>(Sheet().GetCell(3, 0));
    EXPECT_NE(formula->GetCalcFlags() & CWBFmlaCell::kDirty, 0);
}

} // namespace biff_test
