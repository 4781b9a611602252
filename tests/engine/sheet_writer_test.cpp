// The sheet's records as written for Excel 97 (type 11) and native (type
// 12) streams: record choice and fields, which records each type gets, and
// the round trip through the loader, which reads what the writer wrote.
#include "biff_test_support.h"
#include "engine/core/biff/native_codes.h"
#include "engine/core/biff/record_writer.h"
#include "engine/core/biff/sst_writer.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/palette.h"
#include "engine/core/formula/keywords.h"
#include "engine/core/model/error_values.h"
#include "engine/core/model/fmla_cell.h"
#include "formula_stand_ins.h"

#include <algorithm>
#include <cstring>

// Inside the helpers' namespace rather than a using-directive, which
// would reach the files compiled after this one in a unity batch.
namespace biff_test {

namespace {

constexpr int kExcel = 11;
constexpr int kNative = 12;

// Low byte first, so the bytes 7E 02 give 0x027E. The casts stop a byte above 0x7F from turning
// negative. Both bytes must lie inside the string, as nothing here checks it.
int U16At(const std::string& s, size_t at) {
    return static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8);
}
DWORD U32At(const std::string& s, size_t at) {
    return static_cast<DWORD>(U16At(s, at)) | (static_cast<DWORD>(U16At(s, at + 2)) << 16);
}
double F64At(const std::string& s, size_t at) {
    double d = 0;
    std::memcpy(&d, s.data() + at, 8);
    return d;
}

struct Record {
    int number;
    std::string body;
};

// Records of either form; CONTINUE records are kept as they are.
std::vector<Record> Records(const std::string& stream, bool native) {
    // Each pass cuts one record off and moves past its head and body, so even an empty body moves
    // on and the loop ends. The stream must hold whole records, because lengths are used as read.
    std::vector<Record> records;
    for (size_t at = 0; at < stream.size();) {
        if (!native) {
            const size_t length = static_cast<size_t>(U16At(stream, at + 2));
            records.push_back({U16At(stream, at), stream.substr(at + 4, length)});
            at += 4 + length;
            continue;
        }
        // A native record starts with a one-byte code, and NativeCode gives its number and length.
        // With a fixed length the body begins at once. Otherwise a length byte follows, and 255
        // there means that a two-byte length comes next: a body of 300 bytes has the head code,
        // FF, 2C, 01 and starts at offset 4.
        const CWBNativeCode& code = NativeCode(static_cast<BYTE>(stream[at]));
        size_t length = code.length;
        size_t head = 1;
        if (code.length == kNativeVariable) {
            length = static_cast<unsigned char>(stream[at + 1]);
            head = 2;
            if (length == 255) {
                length = static_cast<size_t>(U16At(stream, at + 2));
                head = 4;
            }
        }
        // The number comes from the code table, so tests look for the same numbers in both forms.
        records.push_back({code.number, stream.substr(at + head, length)});
        at += head + length;
    }
    return records;
}

std::vector<Record> Only(const std::vector<Record>& records, int number) {
    std::vector<Record> found;
    for (const Record& r : records)
        if (r.number == number)
            found.push_back(r);
    return found;
}

bool Has(const std::vector<Record>& records, int number) {
    return !Only(records, number).empty();
}

} // namespace

// Fills the first sheet, writes it for one type and cuts the stream into records to look at. The
// sheet's records are written alone, without the book's globals; RoundTrip adds those because the
// loader is given a whole book.
class SheetWriterTest : public LoadTestBase {
protected:
    CWBSheet& Sheet() { return *m_book->GetSheet(0); }
    void SetUp() override {
        LoadTestBase::SetUp();
        InitFormulaKeywords();
        m_book->InitDefaults();
    }
    CWBCell* Number(LONG row, LONG col, double x, WORD format = 15) {
        CWBCell* cell = Sheet().CreateCell(row, col);
        cell->SetFormat(format);
        cell->Value().SetNumber(x);
        return cell;
    }
    CWBCell* Text(LONG row, LONG col, const char* text, WORD format = 15) {
        CWBCell* cell = Sheet().CreateCell(row, col);
        cell->SetFormat(format);
        cell->SetText(text);
        return cell;
    }
    void AddMergedArea(const CWBRange& area) {
        CWBTable& areas = Sheet().MergedAreas();
        areas.Put(areas.AppendSlot(), new CWBMergedArea(area));
    }
    // The sheet's records; for Excel 97 the texts are numbered first.
    std::string Written(int type) {
        // The native form has no numbered texts: the writer gets a null table and puts each text
        // into its cell's record.
        CWBRecordWriter out(type == kNative);
        CWBSstWriter sst;
        if (type == kExcel)
            Sheet().AddTextsToSst(sst);
        Sheet().WriteRecords(nullptr, out, type == kExcel ? &sst : nullptr, type);
        out.Finish();
        // Kept for tests that look up text numbers and for RoundTrip. Each call replaces it, and a
        // native write leaves it empty.
        m_sst = sst;
        return out.Data();
    }
    std::vector<Record> WrittenRecords(int type) { return Records(Written(type), type == kNative); }
    // Loads the written sheet back into this book, inside a small book's
    // globals (five fonts, 21 formats and the shared strings).
    void RoundTrip() {
        // Must come first: Written fills m_sst, which the globals then write, and the cells refer
        // to texts by their number there.
        const std::string records = Written(kExcel);
        CWBRecordWriter globals(false);
        m_sst.Write(globals);
        globals.Finish();
        // A failed ASSERT leaves only this function; the calling test runs on with whatever the
        // load left.
        ASSERT_EQ(LoadBytes(Book(globals.Data(), {{"S", records}})), WBERR_NONE);
    }

    CWBSstWriter m_sst;
};

TEST_F(SheetWriterTest, NumbersChooseRkNumberOrMulRk) {
    struct Case {
        double value;
        int record;
        DWORD rk; // for RK records
    };
    // An RK value keeps 30 bits and uses the lowest two as flags. 3 is the double
    // 0x4008000000000000, so its upper half is enough. 123,456,789 is 0x075BCD15; moved up two
    // bits, with flag 2 for an integer, it is 0x1D6F3456. Such integers end at 536,870,911, so
    // 1,000,000,000 needs a NUMBER record.
    const Case cases[] = {
        {3, 0x027E, 0x40080000},           // low 32 bits of the double are 0
        {123'456'789, 0x027E, 0x1D6F3456}, // integer form
        {2.25, 0x027E, 0x40020000},
        {-123'456'789, 0x027E, 0xE290CBAE}, // the integer form keeps its sign
        {1'000'000'000, 0x0203, 0},         // too large for the integer form
        {0.1, 0x0203, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Clear drops the last case's cell and InitDefaults sets the sheet up again, so just one
        // number is written.
        Sheet().Clear();
        m_book->InitDefaults();
        Number(4, 2, c.value, 17);
        const auto cells = WrittenRecords(kExcel);
        const auto found = Only(cells, c.record);
        ASSERT_EQ(found.size(), 1u);
        const std::string& body = found[0].body;
        EXPECT_EQ(U16At(body, 0), 4);
        EXPECT_EQ(U16At(body, 2), 2);
        EXPECT_EQ(U16At(body, 4), 17);
        if (c.record == 0x027E) {
            EXPECT_EQ(U32At(body, 6), c.rk);
        } else {
            EXPECT_EQ(F64At(body, 6), c.value);
        }
    }
}

TEST_F(SheetWriterTest, AdjacentNumbersJoinAndAGapSplits) {
    Number(0, 0, 1);
    Number(0, 1, 2);
    Number(0, 2, 3);
    Number(1, 0, 1);
    Number(1, 2, 3);
    const auto records = WrittenRecords(kExcel);
    const auto mulrk = Only(records, 0x00BD);
    ASSERT_EQ(mulrk.size(), 1u);
    EXPECT_EQ(U16At(mulrk[0].body, 0), 0);
    // Row and first column take 4 bytes, each of the three numbers 6 (format and RK) and the last
    // column 2: 24 in all, with the last column at offset 22.
    EXPECT_EQ(mulrk[0].body.size(), 4u + 3 * 6 + 2);
    EXPECT_EQ(U16At(mulrk[0].body, 22), 2); // the last column
    // In row 1 the empty column 1 parts the numbers, and a number alone gets a plain RK record.
    const auto rk = Only(records, 0x027E);
    ASSERT_EQ(rk.size(), 2u);
    EXPECT_EQ(U16At(rk[0].body, 2), 0);
    EXPECT_EQ(U16At(rk[1].body, 2), 2);
}

TEST_F(SheetWriterTest, ThousandHiddenRowsWriteThousandRowRecords) {
    // No row here has a cell: being hidden is enough to give a row its record.
    ASSERT_EQ(Sheet().SetRowHidden(0, 999, true), WBERR_NONE);
    for (int type : {kExcel, kNative}) {
        SCOPED_TRACE(type);
        const auto rows = Only(WrittenRecords(type), 0x0208);
        ASSERT_EQ(rows.size(), 1000u);
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(U16At(rows[i].body, 0), static_cast<int>(i));
            EXPECT_NE(U16At(rows[i].body, 12) & 0x20, 0);
            EXPECT_NE(U16At(rows[i].body, 12) & 0x100, 0);
        }
        // Excel 97 files keep no height for a hidden row.
        if (type == kExcel) {
            EXPECT_EQ(U16At(rows[0].body, 6), 0);
        }
    }
}

TEST_F(SheetWriterTest, RowRecordsCoverRowsWithCellsOrTheirOwnSettings) {
    Number(2, 3, 1);
    Number(2, 7, 1);
    ASSERT_EQ(Sheet().SetRowHeight(5, 5, 600, false, false), WBERR_NONE);
    // Row 2 has cells in columns 3 and 7, written as 3 and 8, one past the last. Row 5 has no
    // cells, only a height, so its end column is 0. Rows 3 and 4 have neither and get no record.
    const auto rows = Only(WrittenRecords(kExcel), 0x0208);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(U16At(rows[0].body, 0), 2);
    EXPECT_EQ(U16At(rows[0].body, 2), 3);
    EXPECT_EQ(U16At(rows[0].body, 4), 8);
    EXPECT_EQ(U16At(rows[1].body, 0), 5);
    EXPECT_EQ(U16At(rows[1].body, 4), 0);
    EXPECT_EQ(U16At(rows[1].body, 6), 600);
    EXPECT_NE(U16At(rows[1].body, 12) & 0x40, 0); // its own height
}

TEST_F(SheetWriterTest, SelectionKeepsTwoHundredRanges) {
    std::vector<CWBRange> ranges;
    for (LONG i = 0; i < 250; ++i)
        ranges.push_back({i * 2, 1, i * 2, 3});
    CWBSelection& selection = Sheet().GetSheetWindow().Selection();
    ASSERT_EQ(selection.SetRanges(250, ranges.data()), WBERR_NONE);
    // Range i covers row 2i, so the active range 2 is row 4 and holds the active cell {4, 2}.
    selection.SetActiveCell({4, 2}, 2);
    const auto found = Only(WrittenRecords(kExcel), 0x001D);
    ASSERT_EQ(found.size(), 1u);
    const std::string& body = found[0].body;
    EXPECT_EQ(static_cast<BYTE>(body[0]), 3);
    EXPECT_EQ(U16At(body, 1), 4);
    EXPECT_EQ(U16At(body, 3), 2);
    EXPECT_EQ(U16At(body, 5), 2);
    EXPECT_EQ(U16At(body, 7), 200);
    // Nine bytes of head, then 6 for each range: two rows of 2 bytes and two columns of 1. That is
    // 1,209 bytes for the 200 kept out of 250.
    EXPECT_EQ(body.size(), 9u + 200 * 6);

    // An active range beyond those kept: the first cell stands in.
    selection.SetActiveCell({440, 2}, 220);
    // Range 220 is row 440, which is not among the 200 kept. The record then drops the whole
    // selection for a single range at A1, with the active cell and index at 0 too.
    const std::string cut = Only(WrittenRecords(kExcel), 0x001D)[0].body;
    EXPECT_EQ(cut, std::string("\x03", 1) + U16(0) + U16(0) + U16(0) + U16(1) + U16(0) + U16(0) +
                       U8(0) + U8(0));
}

TEST_F(SheetWriterTest, EachTypeGetsOnlyItsOwnRecords) {
    Sheet().SetProtected(true);
    Number(0, 0, 1);
    const auto excel = WrittenRecords(kExcel);
    const auto native = WrittenRecords(kNative);
    for (int number : {0x0012, 0x0055, 0x000F, 0x00AB}) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(Has(excel, number));
        EXPECT_FALSE(Has(native, number));
    }
    for (const Record& r : excel)
        EXPECT_LT(r.number, 0x7EEC);
}

TEST_F(SheetWriterTest, RecordsComeInTheirOrder) {
    Number(0, 0, 1);
    // The break, the width and the merged area are there to bring out 0x001B, 0x007D and 0x00E5.
    // No column break is set, so 0x001A is not expected.
    Sheet().GetPrintInfo().rowBreaks.Insert(10);
    ASSERT_EQ(Sheet().SetColWidth(2, 2, 3000, false), WBERR_NONE);
    AddMergedArea({3, 3, 4, 4});
    std::vector<int> order;
    for (const Record& r : WrittenRecords(kExcel))
        order.push_back(r.number);
    // The whole list is compared, so a record more, fewer or out of place fails.
    const std::vector<int> expected = {
        0x000D, 0x000C, 0x000F, 0x0011, 0x005F, 0x002A, 0x002B, 0x0010, 0x0225, 0x0081, 0x001B,
        0x0014, 0x0015, 0x0026, 0x0027, 0x0028, 0x0029, 0x0083, 0x0084, 0x00A1, 0x0012, 0x0055,
        0x0200, 0x007D, 0x0208, 0x027E, 0x023E, 0x001D, 0x00A0, 0x00AB, 0x0099, 0x00E5};
    EXPECT_EQ(order, expected);
}

TEST_F(SheetWriterTest, HiddenColumnsLoseTheirWidthOnlyInExcelFiles) {
    ASSERT_EQ(Sheet().SetColWidth(1, 2, 300, false), WBERR_NONE);
    ASSERT_EQ(Sheet().SetColHidden(1, 2, true), WBERR_NONE);
    struct Case {
        int type;
        int width;
    };
    for (const Case c : {Case{kExcel, 0}, Case{kNative, 300}}) {
        SCOPED_TRACE(c.type);
        const auto cols = Only(WrittenRecords(c.type), 0x007D);
        // Columns 1 and 2 share their settings and go into one record, first and last column at
        // offsets 0 and 2.
        ASSERT_EQ(cols.size(), 1u);
        const std::string& body = cols[0].body;
        EXPECT_EQ(U16At(body, 0), 1);
        EXPECT_EQ(U16At(body, 2), 2);
        EXPECT_EQ(U16At(body, 4), c.width);
        EXPECT_EQ(U16At(body, 8) & 0x0003, 0x0003);
        EXPECT_EQ(U16At(body, 10), 70);
    }
}

TEST_F(SheetWriterTest, TextsAreNumberedInExcelFilesAndWrittenWholeInNativeOnes) {
    Text(0, 0, "caf\xE9");
    Text(1, 0, "short");
    Text(2, 0, "caf\xE9");
    const auto excel = Only(WrittenRecords(kExcel), 0x00FD);
    ASSERT_EQ(excel.size(), 3u);
    // Texts are numbered by first use: the repeated one gets 0 again, while Total counts all three
    // uses. These checks must come before the native write below, which replaces m_sst.
    EXPECT_EQ(m_sst.Find(u"caf\u00E9"), 0);
    EXPECT_EQ(U32At(excel[0].body, 6), 0u);
    EXPECT_EQ(U32At(excel[1].body, 6), 1u);
    EXPECT_EQ(U32At(excel[2].body, 6), 0u);
    EXPECT_EQ(m_sst.Total(), 3u);

    const auto native = Only(WrittenRecords(kNative), 0x0204);
    ASSERT_EQ(native.size(), 3u);
    EXPECT_EQ(native[0].body.substr(6), U16(4) + Chars(u"caf\u00E9", false));
}

TEST_F(SheetWriterTest, TextsTurnIntoUtf16ByTheirFontsCharacterSet) {
    struct Case {
        BYTE charset;
        const char* text;
        std::u16string wide;
    };
    const Case cases[] = {
        {0, "\x80uro", u"\u20ACuro"},       // 1252's euro sign
        {204, "\xC4\xE0", u"\u0414\u0430"}, // Cyrillic code page 1251
        {2, "\x80\xE0", u"\u0080\u00E0"},   // symbols: each byte as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.charset));
        CWBFont font;
        font.Assign(*m_book->GetFont(0));
        font.SetCharset(c.charset);
        // The charset reaches the text through two indices: the cell's format names a font, and
        // the font holds the charset.
        const WORD fontIndex = static_cast<WORD>(m_book->GetFontTable().AddUnique(font));
        CWBCellFormat format;
        format.Assign(*static_cast<const CWBCellFormat*>(m_book->GetCellFormatTable().Get(15)));
        format.SetFont(fontIndex);
        const WORD formatIndex = static_cast<WORD>(m_book->GetCellFormatTable().AddUnique(format));
        Sheet().Clear();
        m_book->InitDefaults();
        Text(0, 0, c.text, formatIndex);
        Number(0, 1, 1);
        // A text that begins with = and was set as text is still text, so it gets number 1. The
        // number cell before it adds nothing, which leaves two distinct texts.
        Text(1, 0, "=x");
        CWBSstWriter sst;
        Sheet().AddTextsToSst(sst);
        EXPECT_EQ(sst.Find(c.wide), 0);
        EXPECT_EQ(sst.Find(u"=x"), 1);
        EXPECT_EQ(sst.Distinct(), 2u);
    }
}

TEST_F(SheetWriterTest, TruthValuesAndErrorsGoIntoBoolErr) {
    Sheet().CreateCell(0, 0)->SetBool(true);
    Sheet().CreateCell(0, 1)->SetError(WBVAL_DIV0);
    Sheet().CreateCell(0, 2)->SetError(WBVAL_NA);
    const auto found = Only(WrittenRecords(kExcel), 0x0205);
    ASSERT_EQ(found.size(), 3u);
    // The first byte is the value and the second tells an error from a truth value: TRUE is 1, 0
    // and #N/A is 42, 1.
    EXPECT_EQ(found[0].body.substr(6), U8(1) + U8(0));
    EXPECT_EQ(found[1].body.substr(6), U8(7) + U8(1));
    EXPECT_EQ(found[2].body.substr(6), U8(42) + U8(1));
}

TEST_F(SheetWriterTest, AFormulaWithATextResultIsFollowedByString) {
    ASSERT_EQ(Sheet().SetCellFormula(0, 0, "\"ab\"&\"c\"", 0), WBERR_NONE);
    // The results are put in by hand after each formula is set; the writer takes what the cell
    // holds.
    Sheet().GetCell(0, 0)->SetText("abc");
    ASSERT_EQ(Sheet().SetCellFormula(0, 1, "1+2", 0), WBERR_NONE);
    Sheet().GetCell(0, 1)->Value().SetNumber(3);
    const auto records = WrittenRecords(kExcel);
    std::vector<int> order;
    for (const Record& r : records)
        if (r.number == 0x0006 || r.number == 0x0207)
            order.push_back(r.number);
    EXPECT_EQ(order, (std::vector<int>{0x0006, 0x0207, 0x0006}));
    const auto strings = Only(records, 0x0207);
    EXPECT_EQ(strings[0].body, U16(3) + Chars(u"abc", false));
    const auto formulas = Only(records, 0x0006);
    EXPECT_EQ(F64At(formulas[1].body, 6), 3.0);
    const std::string& text = formulas[0].body;
    // A number fills all eight bytes from offset 6. For a text they hold a 0 first and 0xFFFF
    // last, a pattern that as a double would be no number, and the text itself follows in STRING.
    EXPECT_EQ(static_cast<BYTE>(text[6]), 0); // a text result
    EXPECT_EQ(U16At(text, 12), 0xFFFF);
}

TEST_F(SheetWriterTest, GridColourIsAPaletteIndexInExcelFiles) {
    CWBSheetWindow& window = Sheet().GetSheetWindow();
    struct Case {
        WORD options;
        COLORREF colour;
        int index;
    };
    // With 0x0040 set the colour value, here red, is passed over and 64 is written. Without it, a
    // value marked 0x01000000 gives its low part as the index, and a plain colour is matched
    // against the palette.
    const Case cases[] = {
        {0x0040, 0x000000FF, 64},                        // the default colour
        {0x0000, 0x01000000 | 12, 12},                   // a palette entry as it is
        {0x0000, m_book->GetPalette().GetColor(10), 10}, // the nearest entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        window.optionsA = static_cast<WORD>((window.optionsA & ~0x0040) | c.options);
        window.gridColour = c.colour;
        const std::string body = Only(WrittenRecords(kExcel), 0x023E)[0].body;
        ASSERT_EQ(body.size(), 18u);
        EXPECT_EQ(U16At(body, 6), c.index);
        EXPECT_EQ(U16At(body, 8), 0);
        EXPECT_EQ(U32At(Only(WrittenRecords(kNative), 0x023E)[0].body, 6), c.colour);
    }
}

TEST_F(SheetWriterTest, FrozenSheetsWriteAPane) {
    CWBSheetWindow& window = Sheet().GetSheetWindow();
    window.optionsA |= 0x0010;
    window.frozenRows = 2;
    window.frozenFirstRow = 0;
    window.topRow = 7;
    window.frozenCols = 0;
    window.leftCol = 3;
    const auto records = WrittenRecords(kExcel);
    const std::string window2 = Only(records, 0x023E)[0].body;
    EXPECT_EQ(U16At(window2, 0) & 0x0108, 0x0108);
    // The top row is frozenFirstRow, 0, and not topRow, 7, which goes into the pane record for the
    // rows that scroll.
    EXPECT_EQ(U16At(window2, 2), 0);
    EXPECT_EQ(U16At(window2, 4), 3);
    const auto pane = Only(records, 0x0041);
    ASSERT_EQ(pane.size(), 1u);
    // No columns and two rows are frozen, the lower part starts at row 7 and column 0, and pane 2,
    // the lower left, is active.
    EXPECT_EQ(pane[0].body, U16(0) + U16(2) + U16(7) + U16(0) + U16(2));
}

TEST_F(SheetWriterTest, WhatIsWrittenLoadsBackTheSame) {
    Number(0, 0, 3);
    Number(0, 1, 1e9, 16);
    Text(1, 0, "tail", 17);
    Sheet().CreateCell(1, 1)->SetBool(false);
    // A cell with a format and no value must come back too, empty and in format 18.
    Sheet().CreateCell(1, 2)->SetFormat(18);
    ASSERT_EQ(Sheet().SetCellFormula(2, 0, "A1*2+SUM(A1:B1)", 0), WBERR_NONE);
    Sheet().GetCell(2, 0)->Value().SetNumber(1e9 + 9);
    ASSERT_EQ(Sheet().SetCellFormula(2, 1, "\"x\"&A2", 0), WBERR_NONE);
    Sheet().GetCell(2, 1)->SetText("xtail");
    ASSERT_EQ(Sheet().SetColWidth(3, 4, 4000, false), WBERR_NONE);
    ASSERT_EQ(Sheet().SetRowHidden(6, 8, true), WBERR_NONE);
    ASSERT_EQ(Sheet().SetRowHeight(9, 9, 500, false, false), WBERR_NONE);
    Sheet().SetProtected(true);
    PrintInfo& print = Sheet().GetPrintInfo();
    print.SetHeader("Page &P");
    print.SetFooter("caf\xE9");
    print.margins[PrintInfo::kLeft] = 1.25;
    print.margins[PrintInfo::kFooter] = 0.75;
    print.flags = PrintInfo::kGridLines | PrintInfo::kCenterDown | PrintInfo::kLandscape |
                  PrintInfo::kFitToPages;
    print.paperSize = 5;
    print.scale = 80;
    print.pagesWide = 2;
    print.rowBreaks.Insert(20);
    print.colBreaks.Insert(4);
    CWBSheetWindow& window = Sheet().GetSheetWindow();
    window.optionsA = static_cast<WORD>((window.optionsA & ~0x0022) | 0x0001);
    window.topRow = 5;
    window.leftCol = 2;
    window.zoom = 150;
    const CWBRange selected[] = {{1, 1, 2, 3}, {10, 0, 12, 0}};
    ASSERT_EQ(window.Selection().SetRanges(2, selected), WBERR_NONE);
    window.Selection().SetActiveCell({11, 0}, 1);
    // At 8 bytes an area, 1,500 areas need 12,000 bytes, more than the 8,224 that one BIFF8 record
    // can hold, so two records are expected.
    for (LONG i = 0; i < 1'500; ++i)
        AddMergedArea({20 + i, 5, 20 + i, 6});
    EXPECT_EQ(Only(WrittenRecords(kExcel), 0x00E5).size(), 2u);

    const std::string texts[] = {Sheet().GetCellFormulaText(2, 0, false),
                                 Sheet().GetCellFormulaText(2, 1, false)};
    // Taken as copies before the load, because `print` and `window` refer into the sheet that
    // RoundTrip loads over and cannot give the old values afterwards.
    const WORD printFlags = print.flags;
    const PageBreaks rowBreaks = print.rowBreaks;
    const PageBreaks colBreaks = print.colBreaks;
    const WORD windowFlags = window.optionsA;
    RoundTrip();

    CWBSheet& back = Sheet();
    EXPECT_EQ(back.GetCell(0, 0)->Value().GetNumber(), 3);
    EXPECT_EQ(back.GetCell(0, 1)->Value().GetNumber(), 1e9);
    EXPECT_EQ(back.GetCell(0, 1)->GetFormat(), 16);
    EXPECT_EQ(back.GetCellValueText(1, 0), "tail");
    EXPECT_EQ(back.GetCell(1, 0)->GetFormat(), 17);
    EXPECT_TRUE(back.GetCell(1, 1)->Value().IsBool());
    EXPECT_TRUE(back.GetCell(1, 2)->Value().IsEmpty());
    EXPECT_EQ(back.GetCell(1, 2)->GetFormat(), 18);
    EXPECT_EQ(back.GetCellFormulaText(2, 0, false), texts[0]);
    EXPECT_EQ(back.GetCell(2, 0)->Value().GetNumber(), 1e9 + 9);
    EXPECT_EQ(back.GetCellFormulaText(2, 1, false), texts[1]);
    EXPECT_EQ(back.GetCellValueText(2, 1), "xtail");
    EXPECT_EQ(back.GetColInfo().GetSize(3), 4000);
    EXPECT_EQ(back.GetColInfo().GetSize(4), 4000);
    EXPECT_TRUE(back.GetRowInfo().IsHidden(7));
    // Row 9 follows the hidden rows 6 to 8 and has only its own height, so hiding must not run on
    // into it.
    EXPECT_FALSE(back.GetRowInfo().IsHidden(9));
    EXPECT_EQ(back.GetRowInfo().GetSize(9), 500);
    EXPECT_TRUE(back.IsProtected());
    const PrintInfo& p = back.GetPrintInfo();
    EXPECT_EQ(std::string(p.header), "Page &P");
    EXPECT_EQ(std::string(p.footer), "caf\xE9");
    EXPECT_EQ(p.margins[PrintInfo::kLeft], 1.25);
    EXPECT_EQ(p.margins[PrintInfo::kFooter], 0.75);
    EXPECT_EQ(p.flags & PrintInfo::kCopiedFlags, printFlags & PrintInfo::kCopiedFlags);
    EXPECT_EQ(p.paperSize, 5);
    EXPECT_EQ(p.scale, 80);
    EXPECT_EQ(p.pagesWide, 2);
    EXPECT_EQ(p.rowBreaks, rowBreaks);
    EXPECT_EQ(p.colBreaks, colBreaks);
    const CWBSheetWindow& w = back.GetSheetWindow();
    EXPECT_EQ(w.optionsA & 0x01FF, windowFlags & 0x01FF);
    EXPECT_EQ(w.topRow, 5);
    EXPECT_EQ(w.leftCol, 2);
    EXPECT_EQ(w.zoom, 150);
    ASSERT_EQ(w.Selection().Ranges().GetCount(), 2);
    EXPECT_EQ(w.Selection().Ranges()[1], selected[1]);
    EXPECT_EQ(w.Selection().GetActiveCell(), (CWBCellPos{11, 0}));
    EXPECT_EQ(w.Selection().GetCurrentIndex(), 1);
    ASSERT_EQ(back.GetMergedAreaCount(), 1'500);
    EXPECT_EQ(back.GetMergedArea(1'499), (CWBRange{1'519, 5, 1'519, 6}));
}

TEST_F(SheetWriterTest, SettingsRecordsHoldTheirFields) {
    m_book->SetFlags(CWBBook::kAutoRecalc | CWBBook::kIterationAllowed);
    m_book->ClearFlags(CWBBook::kRecalcBeforeSave);
    m_book->ClearOptions(CWBBook::kIncremental);
    m_book->SetMaxIterations(42);
    m_book->SetMaxChange(0.125);
    PrintInfo& print = Sheet().GetPrintInfo();
    // The four flags go to three records: the headings to 0x002A, fitting to pages to 0x0081 and
    // the other two to SETUP, checked at the end.
    print.flags = PrintInfo::kColHeadings | PrintInfo::kFitToPages | PrintInfo::kNoPrinterData |
                  PrintInfo::kBlackAndWhite;
    print.rowBreaks.Insert(12);
    print.colBreaks.Insert(3);
    Sheet().GetSheetWindow().zoom = 85;
    struct Case {
        int type;
        int number;
        std::string body;
    };
    // A row break at 12 is stored with the columns it spans, 0 to 255, and a column break at 3
    // with rows 0 to 0xFFFF. The empty header still gets a record, with no body. The zoom is a
    // fraction, 85 over 100.
    const Case cases[] = {
        {kExcel, 0x000D, U16(1)},
        {kNative, 0x000D, U16(3)}, // incremental recalculation off
        {kExcel, 0x000C, U16(42)},
        {kExcel, 0x0011, U16(1)},
        {kExcel, 0x005F, U16(0)},
        {kExcel, 0x0010, F64(0.125)},
        {kExcel, 0x002A, U16(1)},
        {kExcel, 0x002B, U16(0)},
        {kExcel, 0x0081, U16(0x05C1)},
        {kExcel, 0x001B, U16(1) + U16(12) + U16(0) + U16(255)},
        {kExcel, 0x001A, U16(1) + U16(3) + U16(0) + U16(0xFFFF)},
        {kExcel, 0x0014, ""},
        {kExcel, 0x00A0, U16(85) + U16(100)},
        {kNative, 0x00A0, U16(85) + U16(100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const auto found = Only(WrittenRecords(c.type), c.number);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].body, c.body);
    }
    // SETUP: portrait, no printer data, black and white, page numbers from
    // the first page.
    const std::string setup = Only(WrittenRecords(kExcel), 0x00A1)[0].body;
    ASSERT_EQ(setup.size(), 34u);
    // The bits stand in the order of the note above. kLandscape is not set, which gives 0x02.
    EXPECT_EQ(U16At(setup, 10), 0x02 | 0x04 | 0x08 | 0x80);
}

TEST_F(SheetWriterTest, WidthsHeldInTwipsGoIntoExcelFilesAsCharacterUnits) {
    ASSERT_EQ(Sheet().SetColWidth(2, 2, 1'440, false), WBERR_NONE);
    Sheet().SetStandardWidth(720);
    m_book->SetFlags(CWBBook::kCharUnits);
    // One inch is 96 pixels, 96 / 7 characters of 256 units.
    struct Case {
        int type;
        int width;
        int standard;
    };
    // 1,440 twips are one inch: 96 * 256 / 7 is 3,510.86, rounded to 3,511. Half of that, 48
    // pixels, gives 1,755.43 and so 1,755. The native file keeps the twips as they are.
    for (const Case c : {Case{kExcel, 3'511, 1'755}, Case{kNative, 1'440, 720}}) {
        SCOPED_TRACE(c.type);
        const auto records = WrittenRecords(c.type);
        EXPECT_EQ(U16At(Only(records, 0x007D)[0].body, 4), c.width);
        EXPECT_EQ(Only(records, 0x0099)[0].body, U16(c.standard));
    }
}

} // namespace biff_test
