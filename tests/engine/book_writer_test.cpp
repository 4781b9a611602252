// The book's record stream: the globals in order with their fields, the
// links and names, the shared strings' frame and the sheet positions.
#include "book_writer_support.h"

#include "engine/core/biff/book_reader.h"
#include "engine/core/biff/formula_writer.h"
#include "engine/core/biff/globals_writer.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/formats/palette.h"
#include "engine/core/formula/formula_block.h"
#include "engine/core/formula/tokens.h"
#include "engine/core/framework/errors.h"

// Inside the helpers' namespace rather than a using-directive, which
// would reach the files compiled after this one in a unity batch.
namespace book_writer_test {

namespace {

class BookWriterTest : public BookWriterBase {};

std::vector<int> Numbers(const std::vector<Record>& records) {
    std::vector<int> numbers;
    for (const Record& r : records)
        numbers.push_back(r.number);
    return numbers;
}

TEST_F(BookWriterTest, ExcelGlobalsComeInTheirOrder) {
    const std::vector<Record> globals = Globals(Written(11));
    std::vector<int> numbers = Numbers(globals);
    // Runs of fonts, formats and cell formats fold into one entry each.
    std::vector<int> folded;
    for (int n : numbers)
        if (folded.empty() || folded.back() != n || (n != 0x0031 && n != 0x041E && n != 0x00E0))
            folded.push_back(n);
    const std::vector<int> expected = {0x0809, 0x005C, 0x0042, 0x0019, 0x0013, 0x003D, 0x0022,
                                       0x000E, 0x0031, 0x041E, 0x00E0, 0x0293, 0x0293, 0x0293,
                                       0x0293, 0x0293, 0x0293, 0x0092, 0x0085, 0x0085, 0x0085,
                                       0x008C, 0x00FC, 0x00FF, 0x000A};
    EXPECT_EQ(folded, expected);
}

TEST_F(BookWriterTest, FixedRecordsHoldTheirBytes) {
    const std::vector<Record> globals = Globals(Written(11));
    struct Case {
        int number;
        std::string body;
    } cases[] = {
        {0x0809, "00 06 05 00 D3 10 CC 07 00 00 00 00 06 00 00 00"},
        {0x0042, "B0 04"},
        {0x0019, "00 00"},
        {0x0013, "00 00"},
        {0x0022, "00 00"},
        {0x008C, "01 00 01 00"},
    };
    for (const Case& c : cases) {
        std::vector<Record> found = OfNumber(globals, c.number);
        ASSERT_EQ(found.size(), 1u) << std::hex << c.number;
        EXPECT_EQ(Hex(found[0].body), c.body) << std::hex << c.number;
    }
    const std::string access = OfNumber(globals, 0x005C).at(0).body;
    EXPECT_EQ(access, std::string(3, '\0') + std::string(109, ' '));
}

TEST_F(BookWriterTest, NativeStreamStartsWithItsShortBof) {
    const std::string stream = Stream(12);
    EXPECT_EQ(Hex(stream.substr(0, 9)), "09 00 06 05 00 06 00 00 00");
    const std::vector<Record> globals = Globals(Records(stream, true));
    ASSERT_GE(globals.size(), 4u);
    EXPECT_EQ(globals[1].number, 0x7EEE);
    EXPECT_EQ(U16At(globals[1].body, 0), 1553);
    EXPECT_EQ(globals[2].number, 0x7EEF);
    EXPECT_EQ(globals[2].body.size(), 20u);
    EXPECT_EQ(globals[3].number, 0x003D);
    const std::vector<int> numbers = Numbers(globals);
    // Excel's own header records stay out of the native form.
    for (int number : {0x005C, 0x0042, 0x0019, 0x0013, 0x0022, 0x0293, 0x00FC, 0x00FF, 0x0012,
                       0x0055, 0x000F, 0x00AB})
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), number), 0) << std::hex << number;
}

TEST_F(BookWriterTest, ExcelStreamHoldsNoPrivateRecords) {
    for (const Record& r : Written(11))
        EXPECT_TRUE(r.number < 0x7EEC || r.number > 0x7EF8) << std::hex << r.number;
}

TEST_F(BookWriterTest, BookWindowGoesIntoWindow1) {
    CWBBookWindow& window = book->GetBookWindow();
    window.x = 10;
    window.y = 20;
    window.width = 3000;
    window.height = 2000;
    window.flags = static_cast<WORD>((window.flags & ~3) | 2);
    window.tabMode = 1;
    window.activeSheet = 2;
    window.firstVisibleTab = 1;
    window.selectedCount = 1;
    window.tabRatio = 450;
    const std::string body = OfNumber(Written(11), 0x003D).at(0).body;
    EXPECT_EQ(Hex(body), "0A 00 14 00 B8 0B D0 07 3A 00 02 00 01 00 01 00 C2 01");
}

TEST_F(BookWriterTest, PrecisionFollowsTheFullPrecisionFlag) {
    book->SetFlags(CWBBook::kNoDirtyAll);
    EXPECT_EQ(Hex(OfNumber(Written(11), 0x000E).at(0).body), "01 00");
    book->ClearFlags(CWBBook::kNoDirtyAll);
    EXPECT_EQ(Hex(OfNumber(Written(11), 0x000E).at(0).body), "00 00");
}

TEST_F(BookWriterTest, FontsSkipIndexFourAndWriteLowColoursAutomatic) {
    CWBFont* font = book->GetFont(0);
    font->SetColour(3);
    font->SetStyleBit(CWBFont::kItalic, true);
    font->SetStyleBit(CWBFont::kUnderline, true);
    font->SetCharset(228);
    CWBFont* bold = book->GetFont(1);
    bold->SetColour(12);
    const int fonts = book->GetFontCount();
    for (int type : {11, 12}) {
        const std::vector<Record> records = OfNumber(Written(type), 0x0031);
        ASSERT_EQ(static_cast<int>(records.size()), fonts > 4 ? fonts - 1 : fonts) << type;
        const std::string& first = records[0].body;
        EXPECT_EQ(U16At(first, 2), 0x0002) << "italic only among the option bits";
        EXPECT_EQ(U16At(first, 4), 0x7FFF);
        EXPECT_EQ(static_cast<unsigned char>(first[10]), 1) << "underlined";
        EXPECT_EQ(static_cast<unsigned char>(first[12]), type == 11 ? 0 : 228);
        EXPECT_EQ(U16At(records[1].body, 4), 12);
        EXPECT_EQ(U16At(records[1].body, 6), book->GetFont(1)->IsBold() ? 700 : 400);
    }
}

TEST_F(BookWriterTest, FormatsFromSixtyFourAndRedefinedBuiltinsInFileForm) {
    CWBTable& formats = book->GetNumFmtTable();
    auto put = [&](int index, const char* code, int builtin) {
        if (formats.GetSize() <= index)
            formats.SetSize(index + 1);
        auto* element = new CWBNumFmtElement;
        ASSERT_TRUE(element->m_entry.format.Compile(code));
        element->m_entry.builtin = builtin;
        formats.Put(index, element);
    };
    put(64, "h:mm:ss", 0);
    put(65, "0.000", 1);
    put(42, "0.0", 0);
    put(5, "#,##0", 1);
    // Keep them in use, or they are dropped before writing.
    for (int i = 0; i < 4; ++i) {
        const int index[] = {64, 65, 42, 5};
        CWBCellFormat format;
        format.SetNumFmt(static_cast<WORD>(index[i]));
        book->GetSheet(0)->CreateCell(i, 0)->SetFormat(
            static_cast<WORD>(book->AddCellFormat(format)));
    }
    std::vector<std::pair<int, std::string>> written;
    for (const Record& r : OfNumber(Written(11), 0x041E)) {
        std::string code;
        for (size_t i = 5; i < r.body.size(); ++i)
            code += r.body[i];
        written.emplace_back(U16At(r.body, 0), code);
    }
    std::vector<std::pair<int, std::string>> expected = {{64, "h:mm:ss"}};
    for (int index : {6, 7, 8, 37, 38, 39, 40, 42, 41, 44, 43, 23, 24, 25, 26}) {
        const auto* element = static_cast<const CWBNumFmtElement*>(formats.Get(index));
        if (element != nullptr && element->m_entry.builtin == 0)
            expected.emplace_back(index, std::string(element->m_entry.format.ToText(2)));
    }
    EXPECT_EQ(written, expected);
}

TEST_F(BookWriterTest, CellFormatFieldsAndNativeRuleWords) {
    CWBCellFormat format;
    format.Set(1, 2, true, true, false, true, 15, 3, true, 2, 0, false, CWBCellFormat::kFontGroup,
               4, 3, 45);
    format.Borders().Set(1, 2, 5, 0, 3, 40, 12, 9);
    format.SetRule(0);
    format.SetRuleText(0);
    const int index = book->AddCellFormat(format);
    book->GetSheet(0)->CreateCell(0, 0)->SetFormat(static_cast<WORD>(index));
    for (int type : {11, 12}) {
        const std::vector<Record> xfs = OfNumber(Written(type), 0x00E0);
        ASSERT_GT(static_cast<int>(xfs.size()), index);
        // font, format, locked+hidden+prefix with parent 15, right/wrap/
        // bottom, the font group, left thin/top medium/right thick, left
        // colour 64 (below 8), right 12, top 40, pattern 4, foreground 64,
        // background 45 as it is (a user colour keeps its palette index).
        std::string expected = "01 00 02 00 FB 00 2B 00 00 08 51 02 40 06 28 00 00 10 C0 16";
        if (type == 12)
            expected += " 00 00 00 00";
        EXPECT_EQ(Hex(xfs[static_cast<size_t>(index)].body), expected) << type;
    }
}

TEST_F(BookWriterTest, SixStylesInTheirOrder) {
    std::vector<std::string> bodies;
    for (const Record& r : OfNumber(Written(11), 0x0293))
        bodies.push_back(Hex(r.body));
    const std::vector<std::string> expected = {"10 80 03 FF", "11 80 06 FF", "12 80 04 FF",
                                               "13 80 07 FF", "00 80 00 FF", "14 80 05 FF"};
    EXPECT_EQ(bodies, expected);
}

// Excel 97 readers start from their own standard palette, which differs
// from the engine's: those files always carry the palette. A native stream
// carries it only when it differs from the engine's default.
TEST_F(BookWriterTest, PaletteInExcelFilesAndWhenItDiffersFromTheDefault) {
    EXPECT_TRUE(OfNumber(Written(12), 0x0092).empty());
    const std::vector<Record> standard = OfNumber(Written(11), 0x0092);
    ASSERT_EQ(standard.size(), 1u);
    EXPECT_EQ(Hex(standard[0].body.substr(2 + 40 * 4, 4)), "2A 6F F9 00"); // entry 48: 0xF96F2A
    book->GetPalette().SetEntry(63, 1, 2, 3);
    EXPECT_EQ(OfNumber(Written(12), 0x0092).size(), 1u);
    const std::vector<Record> palette = OfNumber(Written(11), 0x0092);
    ASSERT_EQ(palette.size(), 1u);
    const std::string& body = palette[0].body;
    ASSERT_EQ(body.size(), 2u + 56 * 4);
    EXPECT_EQ(U16At(body, 0), 56);
    EXPECT_EQ(Hex(body.substr(2 + 55 * 4)), "01 02 03 00");
    const COLORREF eighth = CWSPalette::BuiltinColours()[8];
    EXPECT_EQ(static_cast<unsigned char>(body[2]), GetRValue(eighth));
}

TEST_F(BookWriterTest, BoundSheetPositionsAreTheSheetsBofOffsets) {
    ASSERT_EQ(book->GetSheet(1)->SetName("Zweite", false, false), WBERR_NONE);
    book->GetSheet(2)->SetSheetState(1);
    const std::vector<Record> records = Written(11);
    std::vector<size_t> bofs;
    for (size_t i = 1; i < records.size(); ++i)
        if (records[i].number == 0x0809)
            bofs.push_back(records[i].position);
    const std::vector<Record> bound = OfNumber(records, 0x0085);
    ASSERT_EQ(bound.size(), 3u);
    ASSERT_EQ(bofs.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(U32At(bound[i].body, 0), bofs[i]) << i;
    EXPECT_EQ(Hex(bound[1].body.substr(4)), "00 00 06 00 5A 77 65 69 74 65");
    EXPECT_EQ(U16At(bound[2].body, 4), 0x0100);
    for (size_t offset : bofs)
        EXPECT_EQ(Hex(records.at(0).body.substr(0, 2)), "00 06") << offset;
}

TEST_F(BookWriterTest, SheetSubstreamsHaveWorksheetBofs) {
    const std::vector<Record> records = Written(11);
    int sheets = 0;
    for (size_t i = 1; i < records.size(); ++i)
        if (records[i].number == 0x0809) {
            ++sheets;
            EXPECT_EQ(U16At(records[i].body, 2), 0x0010);
            EXPECT_EQ(records[i].body.size(), 16u);
        }
    EXPECT_EQ(sheets, 3);
    EXPECT_EQ(records.back().number, 0x000A);
}

TEST_F(BookWriterTest, BookWithoutTextsWritesEmptySharedStrings) {
    const std::vector<Record> records = Written(11);
    EXPECT_EQ(Hex(OfNumber(records, 0x00FC).at(0).body), "00 00 00 00 00 00 00 00");
    EXPECT_EQ(Hex(OfNumber(records, 0x00FF).at(0).body), "08 00 00 00 00 00 00 00 00 00");
}

TEST_F(BookWriterTest, NamesCarryOptionBitsScopeAndFileTokens) {
    CWBNameContext context{book->GetSheet(0), 0, 0};
    ASSERT_EQ(book->DefineName(context, 0x0001 | 0x0080 | (3 << 9), u"Label", "\"abc\"", 2, true),
              WBERR_NONE);
    for (int type : {11, 12}) {
        const std::vector<Record> names = OfNumber(Written(type), 0x0018);
        ASSERT_EQ(names.size(), 1u);
        const std::string& body = names[0].body;
        const WORD option = static_cast<WORD>(U16At(body, 0));
        EXPECT_EQ(option & 0x0FFF, 0x0001 | (3 << 6)) << type;
        EXPECT_EQ((option & 0x8000) != 0, type == 12);
        EXPECT_EQ(static_cast<unsigned char>(body[3]), 5) << "name length";
        EXPECT_EQ(U16At(body, 8), 2) << "scope";
        // Name as an 8-bit string, then the string token in file form.
        EXPECT_EQ(body.substr(14, 6), std::string("\0Label", 6));
        EXPECT_EQ(Hex(body.substr(20)), "17 03 00 61 62 63");
        EXPECT_EQ(U16At(body, 4), 6) << "formula length";
    }
}

TEST_F(BookWriterTest, FormulaThatDoesNotFitWarnsAndEndsTheWrite) {
    std::vector<BYTE> tokens;
    for (int i = 0; i < 20; ++i) {
        tokens.push_back(ptgStr);
        tokens.push_back(255);
        tokens.insert(tokens.end(), 255, 0x80); // the euro sign: 16-bit in files
        if (i > 0)
            tokens.push_back(ptgConcat);
    }
    WarningView view;
    bool thrown = false;
    try {
        FormulaForFile(tokens.data(), static_cast<int>(tokens.size()), &view);
    } catch (const CWSFileException&) {
        thrown = true;
    }
    EXPECT_TRUE(thrown);
    ASSERT_EQ(view.warnings.size(), 1u);
    EXPECT_EQ(view.warnings[0], "Long formula.");
    // Within the limit the same tokens convert.
    const std::string file = FormulaForFile(tokens.data(), 257 + 3 * 258, nullptr).tokens;
    EXPECT_EQ(file.size(), 4u * 513 + 3); // code, count, option, 255 wide characters
}

TEST_F(BookWriterTest, BookNamesEncodeForSupBook) {
    struct Case {
        std::u16string path;
        std::u16string encoded;
    } cases[] = {
        {u"C:\\dir\\Book.xls", u"\x01\x01"
                               u"Cdir\x03"
                               u"Book.xls"},
        {u"\\\\server\\share\\b.xls", u"\x01\x01@server\x03share\x03"
                                      u"b.xls"},
        {u"\\top\\b.xls", u"\x01\x02top\x03"
                          u"b.xls"},
        {u"..\\up\\b.xls", u"\x01\x04up\x03"
                           u"b.xls"},
        {u"a\\..\\b.xls", u"\x01"
                          u"a\x03\x04"
                          u"b.xls"},
        {u"plain.xls", u"\x01plain.xls"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(biffw::EncodeBookName(c.path), c.encoded);
        EXPECT_EQ(DecodeBookName(biffw::EncodeBookName(c.path)), c.path);
    }
}

// A cell format whose font shows Cyrillic text (code page 1251).
WORD CyrillicFormat(CWBBook& book) {
    auto* font = new CWBFont;
    font->Set(200, false, false, false, false, false, false, CWBFont::kNoColour, "Arial", 204);
    CWBTable& fonts = book.GetFontTable();
    const int slot = fonts.AppendSlot();
    fonts.Put(slot, font);
    CWBCellFormat format;
    format.SetFont(static_cast<WORD>(slot));
    return static_cast<WORD>(book.AddCellFormat(format));
}

TEST_F(BookWriterTest, SharedStringBucketsFollowTheDistinctTexts) {
    struct Case {
        int distinct;
        int perBucket;
        int buckets;
    } cases[] = {{100, 15, 7}, {3, 8, 1}};
    for (const Case& c : cases) {
        CWBSheet* sheet = book->GetSheet(0);
        sheet->Clear();
        for (int i = 0; i < c.distinct; ++i) {
            const std::string text = "text " + std::to_string(i);
            sheet->CreateCell(i, 0)->SetText(text.c_str());
            sheet->CreateCell(i, 1)->SetText(text.c_str()); // counted twice, stored once
        }
        const std::vector<Record> records = Written(11);
        const std::string sst = OfNumber(records, 0x00FC).at(0).body;
        EXPECT_EQ(U32At(sst, 0), static_cast<DWORD>(2 * c.distinct));
        EXPECT_EQ(U32At(sst, 4), static_cast<DWORD>(c.distinct));
        const std::string ext = OfNumber(records, 0x00FF).at(0).body;
        EXPECT_EQ(U16At(ext, 0), c.perBucket) << c.distinct;
        EXPECT_EQ(ext.size(), 2u + 8u * static_cast<size_t>(c.buckets)) << c.distinct;
    }
}

TEST_F(BookWriterTest, LongFirstTextStartsInAContinueRecord) {
    std::string cyrillic;
    for (int i = 0; i < 5'000; ++i)
        cyrillic += static_cast<char>(0xC0 + i % 64);
    CWBCell* cell = book->GetSheet(0)->CreateCell(0, 0);
    cell->SetText(cyrillic.c_str());
    cell->SetFormat(CyrillicFormat(*book));
    const std::vector<Record> records = Written(11);
    size_t sst = 0;
    while (records[sst].number != 0x00FC)
        ++sst;
    EXPECT_EQ(Hex(records[sst].body), "01 00 00 00 01 00 00 00");
    const Record& first = records[sst + 1];
    const Record& second = records[sst + 2];
    ASSERT_EQ(first.number, 0x003C);
    ASSERT_EQ(first.body.size(), 8'223u);
    EXPECT_EQ(U16At(first.body, 0), 5'000);
    EXPECT_EQ(static_cast<unsigned char>(first.body[2]), 1);
    EXPECT_EQ(U16At(first.body, 3), 0x0410) << "А";
    ASSERT_EQ(second.number, 0x003C);
    EXPECT_EQ(second.body.size(), 1u + 2 * 890);
    EXPECT_EQ(static_cast<unsigned char>(second.body[0]), 1);
    const std::string ext = records[sst + 3].body;
    ASSERT_EQ(records[sst + 3].number, 0x00FF);
    EXPECT_EQ(U32At(ext, 2), first.position + 4);
    EXPECT_EQ(U16At(ext, 6), 4);
}

} // namespace

} // namespace book_writer_test
