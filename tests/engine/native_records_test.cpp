// The native stream's private records: read from streams the test builds,
// written by the native writers and read back.
#include "biff_test_support.h"
#include "book_writer_support.h"
#include "native_stream_builder.h"

#include "engine/core/biff/native_writer.h"
#include "engine/core/book/obj_list.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/cell_rule.h"
#include "engine/core/formats/font.h"

#include <fstream>
#include <iterator>
#include <memory>

using biff_test::U16;
using biff_test::U32;
using biff_test::U8;
using native_test::NativeBook;
using native_test::Record;
using native_test::Records;

namespace {

std::string BytesOf(const char* text) {
    return std::string(text);
}
std::string WithNul(const std::string& text) {
    return text + std::string(1, '\0');
}

// A drawing-object record: kind, id, option bits, anchor columns and rows,
// colours and styles, then `macro` bytes of macro.
std::string DrawObject(int kind, int id, int options, int col1, int row1, int col2, int row2,
                       const std::string& macro = "") {
    return U32(1) + U16(kind) + U16(id) + U16(options) + U16(col1) + U16(100) + U16(row1) +
           U16(50) + U16(col2) + U16(200) + U16(row2) + U16(60) +
           U16(static_cast<int>(macro.size())) + std::string(6, '\0') + U8(10) + U8(66) + U8(3) +
           U8(1) + U8(12) + U8(7) + U8(2) + U8(0) + U16(0x0107) + macro;
}

// IMDATA: format, environment, the size (which counts the four words),
// mapping mode, width, height, a reserved word, then the bits.
std::string ImData(int format, int environment, const std::string& bits) {
    return U16(format) + U16(environment) + U32(static_cast<std::uint32_t>(bits.size() + 8)) +
           U16(8) + U16(300) + U16(200) + U16(0) + bits;
}

} // namespace

class NativeRecordsTest : public LoadTestBase {
protected:
    WBError LoadNative(long version, const Records& globals, const Records& sheet = {}) {
        return LoadBytes(NativeBook(version, globals, {{u"S", sheet}}));
    }
    WBError LoadSheet(const Records& sheet) { return LoadNative(1553, {}, sheet); }
    CWBSheet& Sheet() { return *m_book->GetSheet(0); }
    const CWBCellRule* Rule(int index) {
        return static_cast<const CWBCellRule*>(m_book->GetCellRuleTable().Get(index));
    }
    // The book's type through the compound-file path, which reports it.
    int TypeOf(const std::string& stream) {
        int type = -1;
        EXPECT_EQ(LoadCompound({{"Workbook", stream}}, &type), WBERR_NONE);
        return type;
    }
};

TEST_F(NativeRecordsTest, TheVersionDecidesWhichCellRuleFormIsRead) {
    const std::string tokens("\x1E\x07\x00", 3);
    Records rules = [&](CWBRecordWriter& out) {
        Record(out, 0x7EF8, U16(3) + U8(0) + "new" + U16(3) + tokens);
        Record(out, 0x7EED, U16(3) + U16(0) + WithNul("old"));
    };
    struct Case {
        long version;
        const char* message;
        bool formula;
    };
    for (const Case& c :
         {Case{1553, "new", true}, Case{1552, "new", true}, Case{1551, "old", false}}) {
        SCOPED_TRACE(c.version);
        ASSERT_EQ(LoadNative(c.version, rules), WBERR_NONE);
        ASSERT_EQ(m_book->GetCellRuleTable().GetSize(), 1);
        EXPECT_STREQ(Rule(0)->GetText(), c.message);
        EXPECT_EQ(Rule(0)->HasFormula(), c.formula);
        if (c.formula) {
            EXPECT_EQ(Rule(0)->GetFormulaTokens(), std::vector<BYTE>(tokens.begin(), tokens.end()));
        }
    }
}

TEST_F(NativeRecordsTest, CellRulesAndRuleTextsAppendInOrderAndFormatsPointAtThem) {
    Records globals = [](CWBRecordWriter& out) {
        Record(out, 0x7EF8, U16(0) + U8(0) + U16(0));
        // A message in 16-bit characters, a string constant in the formula.
        Record(out, 0x7EF8,
               U16(2) + U8(1) + U16('B') + U16(0xE9) + U16(8) + BytesOf("\x17\x02") + U8(0) + "ab" +
                   BytesOf("\x1E\x05") + U8(0));
        Record(out, 0x7EEC, U16(0) + WithNul(""));
        Record(out, 0x7EEC, U16(4) + WithNul("note"));
        // A cell format naming rule 1 and text 1.
        Record(out, 0x00E0,
               U16(0) + U16(0) + U16(1) + U16(0x20) + U16(0) + U16(0) + U16(0) + U32(0) +
                   U16(64 | (65 << 7)) + U16(1) + U16(1));
    };
    ASSERT_EQ(LoadNative(1553, globals), WBERR_NONE);
    ASSERT_EQ(m_book->GetCellRuleTable().GetSize(), 2);
    EXPECT_FALSE(Rule(0)->HasFormula());
    EXPECT_STREQ(Rule(1)->GetText(), "B\xE9");
    EXPECT_EQ(Rule(1)->GetFormulaTokens(), (std::vector<BYTE>{0x17, 2, 'a', 'b', 0x1E, 5, 0}));
    ASSERT_EQ(m_book->GetRuleTextTable().GetSize(), 2);
    EXPECT_STREQ(static_cast<const CWBRuleText*>(m_book->GetRuleTextTable().Get(1))->GetText(),
                 "note");
    const auto* format = static_cast<const CWBCellFormat*>(m_book->GetCellFormatTable().Get(21));
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->GetRule(), 1);
    EXPECT_EQ(format->GetRuleText(), 1);
}

TEST_F(NativeRecordsTest, AFormatNamingAMissingRuleIsAWrongFile) {
    Records globals = [](CWBRecordWriter& out) {
        Record(out, 0x00E0,
               U16(0) + U16(0) + U16(1) + U16(0x20) + U16(0) + U16(0) + U16(0) + U32(0) +
                   U16(64 | (65 << 7)) + U16(3) + U16(0));
    };
    EXPECT_EQ(LoadNative(1553, globals), WBERR_FILE_WRONG);
    EXPECT_TRUE(IsEmptyBook());
}

TEST_F(NativeRecordsTest, TheVersionRecordTurnsAnExcelStreamNative) {
    using biff_test::Book;
    using biff_test::Rec;
    const std::string ruleText = Rec(0x7EEC, U16(1) + WithNul("t"));
    EXPECT_EQ(TypeOf(Book(ruleText, {{"S", ""}})), 11);
    const CWBTable& texts = m_book->GetRuleTextTable();
    for (int i = 0; i < texts.GetSize(); ++i)
        if (texts.Get(i) != nullptr) {
            EXPECT_STRNE(static_cast<const CWBRuleText*>(texts.Get(i))->GetText(), "t");
        }

    EXPECT_EQ(TypeOf(Book(Rec(0x7EEE, U32(1553)) + ruleText, {{"S", ""}})), 12);
    EXPECT_STREQ(static_cast<const CWBRuleText*>(m_book->GetRuleTextTable().Get(0))->GetText(),
                 "t");
}

TEST_F(NativeRecordsTest, AnExcelStreamIgnoresSheetSettings) {
    using biff_test::Book;
    using biff_test::Rec;
    const std::string settings = Rec(0x7EF7, U16(0x07FF) + U16(0xFFFF) + U32(1) + U32(2) + U16(3) +
                                                 U16(4) + U16(5) + U16(6) + U16(7) + U16(8));
    ASSERT_EQ(LoadBytes(Book("", {{"S", settings}})), WBERR_NONE);
    const CWBSheetWindow& window = Sheet().GetSheetWindow();
    EXPECT_FALSE(Sheet().IsProtected());
    EXPECT_EQ(window.lastCol, 255);
    EXPECT_EQ(window.lastRow, 65535);
    EXPECT_EQ(window.frozenCols, 0);
}

TEST_F(NativeRecordsTest, StringsCarryAnOptionByteFromVersion0x0600) {
    // Below 0x0600 (and without a version record) font and sheet names are
    // plain bytes; the builder writes them so.
    for (long version : {-1L, 0x0500L, 0x0600L, 1553L}) {
        SCOPED_TRACE(version);
        ASSERT_EQ(LoadBytes(NativeBook(version, {}, {{u"Plain", {}}})), WBERR_NONE);
        EXPECT_EQ(Sheet().GetName(), "Plain");
        EXPECT_STREQ(m_book->GetFont(0)->GetName(), "Arial");
    }
}

TEST_F(NativeRecordsTest, BookSettingsSetTheAreaTheFlagsAndTheTabDisplay) {
    struct Case {
        int tabBits;
        WORD tabMode;
    };
    for (const Case& c : {Case{2, 2}, Case{5, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.tabBits);
        Records globals = [&](CWBRecordWriter& out) {
            Record(out, 0x7EEF,
                   U8(1) + U8(2) + U8(3) + U8(4) + U16(5) + U16(6) + U16(0x000F) + U16(0xFFFF) +
                       U16(0xFFFF) + U16(0xFFFF) + U16(0xFFFF) +
                       U16(1 | (c.tabBits << 1) | 0x10 | 0x20 | 0xFFC0));
            // WINDOW1 after it no longer sets the tab display.
            Record(out, 0x003D,
                   U16(0) + U16(0) + U16(100) + U16(100) + U16(0x20) + U16(0) + U16(0) + U16(1) +
                       U16(600));
        };
        ASSERT_EQ(LoadNative(1553, globals), WBERR_NONE);
        const CWBBookWindow& window = m_book->GetBookWindow();
        CWBArea3D area;
        area.Set(1, 5, 3, 2, 6, 4);
        EXPECT_EQ(window.area, area);
        EXPECT_EQ(window.flags & 0xFC, 0xFC);
        EXPECT_NE(m_book->GetFlags() & CWBBook::kCharUnits, 0);
        EXPECT_EQ(window.tabMode, c.tabMode);
    }
}

TEST_F(NativeRecordsTest, BookSettingsClearFlagsTheirBitsSayAreOff) {
    Records globals = [](CWBRecordWriter& out) {
        Record(out, 0x7EEF,
               U8(0) + U8(0) + U8(0) + U8(255) + U16(0) + U16(65535) + U16(0) + U16(0xFFFF) +
                   U16(0xFFFF) + U16(0xFFFF) + U16(0xFFFF) + U16(0xFFC0));
    };
    ASSERT_EQ(LoadNative(1553, globals), WBERR_NONE);
    EXPECT_EQ(m_book->GetBookWindow().flags & 0xFC, 0);
    EXPECT_EQ(m_book->GetFlags() & CWBBook::kCharUnits, 0);
}

TEST_F(NativeRecordsTest, SheetSettingsSetTheWindowThePrintHeadingsAndProtection) {
    Records sheet = [](CWBRecordWriter& out) {
        // a: flags2 bits 12-14, scroll modes 5 and 6, flags2 bits 5 and 6 set
        // (their bits clear). b: headings shown and printed, protected.
        Record(out, 0x7EF7,
               U16(0x0007 | (5 << 3) | (6 << 6)) + U16(0x00C0 | 0x0300 | 0x2000) + U32(0x00112233) +
                   U32(0x00445566) + U16(40) + U16(900) + U16(2) + U16(3) + U16(10) + U16(4));
        // Later headings switches do not undo them.
        Record(out, 0x002A, U16(0));
        Record(out, 0x023E, U16(0x0000) + U16(0) + U16(0) + U32(0));
    };
    CWBSheetWindow defaults;
    ASSERT_EQ(LoadSheet(sheet), WBERR_NONE);
    const CWBSheetWindow& window = Sheet().GetSheetWindow();
    EXPECT_EQ(window.optionsB & 0x7060, 0x7060);
    EXPECT_EQ(window.hScrollMode, 5);
    EXPECT_EQ(window.vScrollMode, 6);
    EXPECT_EQ(window.optionsA & 0x000C, 0x000C);
    EXPECT_EQ(window.optionsA & 0xFE00, 0) << "view bits 9-15 were clear in b";
    EXPECT_EQ(window.optionsB & 0x0183, 0) << "flags2 bits 0, 1, 7 and 8 were clear in b";
    EXPECT_EQ(Sheet().GetPrintInfo().flags & 0x0006, 0x0006);
    EXPECT_TRUE(Sheet().IsProtected());
    EXPECT_EQ(window.background, 0x00112233u);
    EXPECT_EQ(window.outside, 0x00445566u);
    EXPECT_EQ(window.lastCol, 40);
    EXPECT_EQ(window.lastRow, 900);
    EXPECT_EQ(window.frozenFirstCol, 2);
    EXPECT_EQ(window.frozenCols, 3);
    EXPECT_EQ(window.frozenFirstRow, 10);
    EXPECT_EQ(window.frozenRows, 4);
    EXPECT_EQ(window.firstCol, defaults.firstCol);
}

TEST_F(NativeRecordsTest, SheetWordsOfSixBytesSetOnlyTheTwoValues) {
    const WORD before = CWBSheetWindow().optionsB;
    ASSERT_EQ(
        LoadSheet([](CWBRecordWriter& out) { Record(out, 0x7EF2, U16(3) + U16(4) + U16(0xFFFF)); }),
        WBERR_NONE);
    EXPECT_EQ(Sheet().GetSheetWindow().firstCol, 3);
    EXPECT_EQ(Sheet().GetSheetWindow().firstRow, 4);
    EXPECT_EQ(Sheet().GetSheetWindow().optionsB, before);

    ASSERT_EQ(LoadSheet([](CWBRecordWriter& out) {
                  Record(out, 0x7EF2,
                         U16(3) + U16(4) + std::string(8, '\0') + U16(3) + U16(0xFFFF));
              }),
              WBERR_NONE);
    EXPECT_EQ(Sheet().GetSheetWindow().optionsB & 0x0C1C, 0x0C1C);
}

TEST_F(NativeRecordsTest, SheetFormatsSetTheDefaultSlotsAndTheAxesValues) {
    ASSERT_EQ(LoadSheet([](CWBRecordWriter& out) {
                  Record(out, 0x7EF6, U16(16) + U16(0xFFFF) + U16(17) + U16(7) + U16(9));
              }),
              WBERR_NONE);
    EXPECT_EQ(Sheet().GetDefaultFormat(0), 16);
    EXPECT_EQ(Sheet().GetDefaultFormat(1), CWBSheet::kNoDefaultFormat);
    EXPECT_EQ(Sheet().GetDefaultFormat(2), 17);
    EXPECT_EQ(Sheet().GetRowInfo().GetAuxValue(), 7);
    EXPECT_EQ(Sheet().GetColInfo().GetAuxValue(), 9);

    EXPECT_EQ(LoadSheet([](CWBRecordWriter& out) {
                  Record(out, 0x7EF6, U16(9000) + U16(0xFFFF) + U16(17) + U16(7) + U16(9));
              }),
              WBERR_FILE_WRONG);
}

TEST_F(NativeRecordsTest, SheetTextAndHeadingsReadBothLayouts) {
    Records sheet = [](CWBRecordWriter& out) {
        Record(out, 0x7EF5, U16(4) + U8(0) + "Note");
        Record(out, 0x7EF4, U16(10) + U16(3) + U8(1) + U16('R') + U16(0xE9) + U16('s'));
        Record(out, 0x7EF4, U16(3) + U8(3) + "old");
        Record(out, 0x7EF3, U16(255) + U16(4) + U8(0) + "Last");
        Record(out, 0x7EF3, U16(1) + U8(2) + "ab");
    };
    ASSERT_EQ(LoadSheet(sheet), WBERR_NONE);
    EXPECT_EQ(Sheet().GetSheetText(), "Note");
    EXPECT_EQ(Sheet().GetRowHeading(10), "R\xE9s");
    EXPECT_EQ(Sheet().GetRowHeading(3), "old");
    EXPECT_EQ(Sheet().GetColHeading(255), "Last");
    EXPECT_EQ(Sheet().GetColHeading(1), "ab");

    ASSERT_EQ(LoadSheet([](CWBRecordWriter& out) { Record(out, 0x7EF5, U8(5) + "older"); }),
              WBERR_NONE);
    EXPECT_EQ(Sheet().GetSheetText(), "older");
    EXPECT_EQ(LoadSheet([](CWBRecordWriter& out) { Record(out, 0x7EF3, U16(256) + U8(1) + "x"); }),
              WBERR_FILE_WRONG);
}

TEST_F(NativeRecordsTest, DrawingObjectsAreRectanglesAndPicturesWithTheirText) {
    Records sheet = [](CWBRecordWriter& out) {
        Record(out, 0x7EF0, DrawObject(2, 7, 0x0491, 1, 2, 3, 4, "macro"));
        Record(out, 0x7EF1, U16(5) + "Boxed");
        Record(out, 0x7EF0, DrawObject(5, 8, 0, 1, 2, 3, 4)); // a kind no object keeps
        Record(out, 0x7EF1, U16(4) + "lost");
        Record(out, 0x7EF0, DrawObject(8, 9, 0, 0, 0, 1, 1));
        Record(out, 0x000D, U16(1)); // between: the text below belongs to no object
        Record(out, 0x7EF1, U16(4) + "lost");
    };
    ASSERT_EQ(LoadSheet(sheet), WBERR_NONE);
    CWBObjList& objects = Sheet().GetObjList();
    ASSERT_EQ(objects.GetCount(), 2);
    auto* rect = dynamic_cast<CWBRectObj*>(objects.GetHead());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetId(), 7);
    EXPECT_EQ(std::string(rect->GetText()), "Boxed");
    // Options 0x0491: bits 0, 4, 7 and 10 -> flags 0x04, 0x20, 0x40, 0x100.
    EXPECT_EQ(rect->GetFlags() & 0x017C, 0x0164);
    const CWBObjAnchor& anchor = rect->GetAnchor();
    EXPECT_EQ(anchor.col1, 1);
    EXPECT_EQ(anchor.colFrac1, 100);
    EXPECT_EQ(anchor.row1, 2);
    EXPECT_EQ(anchor.rowFrac1, 50);
    EXPECT_EQ(anchor.col2, 3);
    EXPECT_EQ(anchor.row2, 4);
    EXPECT_EQ(anchor.rowFrac2, 60);
    // Back colour 10, fore 66 folded to 2..7 and so the default 9; line
    // style 7 becomes 0.
    EXPECT_EQ(rect->Fill(), (CWBObjFill{9, 10, 3, 1}));
    EXPECT_EQ(rect->Line(), (CWBObjLine{12, 0, 2, 0}));
    EXPECT_EQ(rect->GetOptions(), 0x0107);
    auto* picture = dynamic_cast<CWBPictureObj*>(objects.GetTail());
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->HasText());
}

TEST_F(NativeRecordsTest, ImDataKeepsAMetafileAndRemovesAnyOtherPicture) {
    const std::string bits = "metafile bits";
    Records sheet = [&](CWBRecordWriter& out) {
        Record(out, 0x007F, ImData(2, 1, "no picture yet"));
        Record(out, 0x7EF0, DrawObject(8, 1, 0, 0, 0, 1, 1));
        Record(out, 0x7EF1, U16(3) + "Pic");
        Record(out, 0x007F, ImData(2, 1, bits));
        Record(out, 0x7EF0, DrawObject(8, 2, 0, 0, 0, 1, 1));
        Record(out, 0x007F, ImData(9, 1, "a bitmap"));
        Record(out, 0x7EF0, DrawObject(8, 3, 0, 0, 0, 1, 1));
        Record(out, 0x007F, ImData(2, 2, "another system's"));
    };
    ASSERT_EQ(LoadSheet(sheet), WBERR_NONE);
    CWBObjList& objects = Sheet().GetObjList();
    ASSERT_EQ(objects.GetCount(), 1);
    auto* picture = dynamic_cast<CWBPictureObj*>(objects.GetHead());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetId(), 1);
    EXPECT_EQ(std::string(picture->GetText()), "Pic");
    EXPECT_EQ(picture->GetMetafileBits(), bits);
    EXPECT_TRUE(picture->ShowsPicture());
    EXPECT_EQ(picture->GetMapMode(), 8);
    EXPECT_EQ(picture->GetExtentX(), 300);
    EXPECT_EQ(picture->GetExtentY(), 200);
}

TEST_F(NativeRecordsTest, ARecordShorterThanItsFieldsOrOutOfBoundsIsAWrongFile) {
    struct Case {
        const char* name;
        bool global;
        WORD number;
        std::string body;
        std::string before = {};
    };
    const std::string picture = DrawObject(8, 1, 0, 0, 0, 1, 1);
    const std::vector<Case> cases = {
        {"version", true, 0x7EEE, U16(1553)},
        {"book settings", true, 0x7EEF, std::string(19, '\0')},
        {"cell rule", true, 0x7EF8, U16(3) + U8(0) + "ab"},
        {"cell rule formula", true, 0x7EF8, U16(0) + U8(0) + U16(4) + BytesOf("\x1E\x01")},
        {"rule text", true, 0x7EEC, U16(4) + "ab"},
        {"rule text NUL", true, 0x7EEC, U16(2) + "ab"},
        {"sheet settings", false, 0x7EF7, std::string(23, '\0')},
        {"sheet settings last column", false, 0x7EF7,
         U16(0) + U16(0) + U32(0) + U32(0) + U16(256) + U16(0) + std::string(8, '\0')},
        {"sheet settings frozen column", false, 0x7EF7,
         U16(0) + U16(0) + U32(0) + U32(0) + U16(255) + U16(0) + U16(256) + std::string(6, '\0')},
        {"sheet words", false, 0x7EF2, std::string(5, '\0')},
        {"sheet words first column", false, 0x7EF2, U16(256) + U16(0) + U16(0)},
        {"sheet words, long form", false, 0x7EF2, std::string(10, '\0')},
        {"sheet text", false, 0x7EF5, U16(5) + U8(0) + "ab"},
        {"heading", false, 0x7EF4, U8(1)},
        {"drawing object", false, 0x7EF0, picture.substr(0, 43)},
        {"drawing object macro", false, 0x7EF0, DrawObject(2, 1, 0, 0, 0, 1, 1, "m").substr(0, 44)},
        {"drawing object column", false, 0x7EF0, DrawObject(2, 1, 0, 256, 0, 1, 1)},
        {"drawing object text", false, 0x7EF1, U16(9) + "short", picture},
        {"picture data", false, 0x007F, ImData(2, 1, "").substr(0, 15), picture},
        {"picture bits", false, 0x007F, ImData(2, 1, "bits").substr(0, 18), picture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Records records = [&](CWBRecordWriter& out) {
            if (!c.before.empty())
                Record(out, 0x7EF0, c.before);
            Record(out, c.number, c.body);
        };
        // The record is followed by others, never by a CONTINUE.
        WBError error = c.global ? LoadNative(1553, records) : LoadSheet(records);
        EXPECT_EQ(error, WBERR_FILE_WRONG);
        EXPECT_TRUE(IsEmptyBook());
    }
}

// --- The writers.

class NativeWriterTest : public NativeRecordsTest {
protected:
    // A second book, set up; the test releases it.
    static CWBBook* OtherBook() {
        CWBBook* book = NewBook();
        book->AddRef();
        return book;
    }
    static std::vector<book_writer_test::Record> Written(const Records& write) {
        CWBRecordWriter out(true);
        write(out);
        out.Finish();
        return book_writer_test::Records(out.Data(), true);
    }
    static void AddRule(CWBBook& book, const char* message, const std::vector<BYTE>& tokens) {
        auto rule = std::make_unique<CWBCellRule>();
        rule->SetText(message);
        rule->SetFormula(tokens.data(), static_cast<int>(tokens.size()));
        CWBTable& rules = book.GetCellRuleTable();
        rules.Put(rules.AppendSlot(), rule.release());
    }
    static void AddRuleText(CWBBook& book, const char* text) {
        auto entry = std::make_unique<CWBRuleText>();
        entry->SetText(text);
        CWBTable& texts = book.GetRuleTextTable();
        texts.Put(texts.AppendSlot(), entry.release());
    }
};

TEST_F(NativeWriterTest, TheVersionRecordSays1553) {
    CWBRecordWriter out(true);
    WriteNativeVersion(out);
    EXPECT_EQ(out.Data(), std::string("\xEE\x04\x11\x06\x00\x00", 6));
}

TEST_F(NativeWriterTest, BookSettingsOfANewBook) {
    CWBBook* book = OtherBook();
    book->ClearFlags(CWBBook::kCharUnits);
    auto records = Written([&](CWBRecordWriter& out) { WriteBookSettings(out, *book); });
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].number, 0x7EEF);
    // Sheets 0-0, columns 0-255, rows 0-65535; flags 0x64 give w9 bits 0,
    // 4 and 5 with the tab display 0.
    EXPECT_EQ(records[0].body, U8(0) + U8(0) + U8(0) + U8(255) + U16(0) + U16(65535) + U16(0) +
                                   U16(0xFFFF) + U16(0xFFFF) + U16(0xFFFF) + U16(0xFFFF) +
                                   U16(0xFFF1));
    book->Release(0);
}

TEST_F(NativeWriterTest, CellRulesGoInBothFormsThenTheRuleTexts) {
    CWBBook* book = OtherBook();
    book->GetCellRuleTable().Clear();
    book->GetRuleTextTable().Clear();
    AddRule(*book, "", {});
    AddRule(*book, "B\xE9", {0x1E, 5, 0});
    AddRuleText(*book, "t");
    auto records = Written([&](CWBRecordWriter& out) { WriteCellRules(out, *book, nullptr); });
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].number, 0x7EF8);
    EXPECT_EQ(records[0].body, U16(0) + U8(0) + U16(0));
    EXPECT_EQ(records[1].number, 0x7EED);
    EXPECT_EQ(records[1].body, U16(0) + U16(0) + WithNul(""));
    EXPECT_EQ(records[2].body, U16(2) + U8(0) + "B\xE9" + U16(3) + BytesOf("\x1E\x05") + U8(0));
    EXPECT_EQ(records[3].body, U16(2) + U16(3) + WithNul("B\xE9") + BytesOf("\x1E\x05") + U8(0));
    EXPECT_EQ(records[4].number, 0x7EEC);
    EXPECT_EQ(records[4].body, U16(1) + WithNul("t"));
    book->Release(0);
}

TEST_F(NativeWriterTest, AStringConstantIsWrittenInTheFilesForm) {
    CWBBook* book = OtherBook();
    book->GetCellRuleTable().Clear();
    AddRule(*book, "m", {0x17, 2, 'a', 'b'});
    auto records = Written([&](CWBRecordWriter& out) { WriteCellRules(out, *book, nullptr); });
    ASSERT_GE(records.size(), 2u);
    // Count, option byte, characters: one byte longer than the engine's.
    EXPECT_EQ(records[0].body, U16(1) + U8(0) + "m" + U16(5) + BytesOf("\x17\x02") + U8(0) + "ab");
    EXPECT_EQ(records[1].body, U16(1) + U16(5) + WithNul("m") + BytesOf("\x17\x02") + U8(0) + "ab");
    book->Release(0);
}

TEST_F(NativeWriterTest, SheetRecordsInOrderWithHeadingsFromTheHighestDown) {
    CWBSheet& sheet = *m_book->GetSheet(0);
    sheet.SetRowHeading(3, "three");
    sheet.SetRowHeading(10, "ten");
    sheet.SetColHeading(1, "B");
    sheet.SetColHeading(5, "F");
    auto records = Written([&](CWBRecordWriter& out) { WriteSheetSettings(out, sheet); });
    std::vector<WORD> numbers;
    for (const auto& r : records)
        numbers.push_back(static_cast<WORD>(r.number));
    EXPECT_EQ(numbers, (std::vector<WORD>{0x7EF7, 0x7EF2, 0x7EF6, 0x7EF4, 0x7EF4, 0x7EF3, 0x7EF3}));
    EXPECT_EQ(records[3].body, U16(10) + U16(3) + U8(0) + "ten");
    EXPECT_EQ(records[4].body, U16(3) + U16(5) + U8(0) + "three");
    EXPECT_EQ(records[5].body, U16(5) + U16(1) + U8(0) + "F");
    EXPECT_EQ(records[6].body, U16(1) + U16(1) + U8(0) + "B");

    sheet.SetSheetText("Note");
    records = Written([&](CWBRecordWriter& out) { WriteSheetSettings(out, sheet); });
    ASSERT_GE(records.size(), 4u);
    EXPECT_EQ(records[3].number, 0x7EF5);
    EXPECT_EQ(records[3].body, U16(4) + U8(0) + "Note");
}

TEST_F(NativeWriterTest, SheetSettingsOfADefaultWindow) {
    CWBSheet& sheet = *m_book->GetSheet(0);
    sheet.GetSheetWindow().SetDefaults();
    sheet.GetPrintInfo().flags = 0;
    auto records = Written([&](CWBRecordWriter& out) { WriteSheetSettings(out, sheet); });
    ASSERT_GE(records.size(), 3u);
    // Flags 0xB362 and flags2 0x1D01, both scroll bars shown.
    EXPECT_EQ(records[0].body.substr(0, 4), U16(0x0649) + U16(0x8C19));
    EXPECT_EQ(records[0].body.substr(12), U16(255) + U16(65535) + std::string(8, '\0'));
    EXPECT_EQ(records[1].body, U16(0) + U16(0) + std::string(8, '\0') + U16(3) + U16(0xFFF8));
}

TEST_F(NativeWriterTest, WhatTheWritersWriteReadsBack) {
    CWBBook* source = OtherBook();
    CWBBookWindow& bookWindow = source->GetBookWindow();
    bookWindow.area.Set(0, 4, 2, 0, 40, 9);
    bookWindow.flags = 0x00FC;
    bookWindow.tabMode = 2;
    source->SetFlags(CWBBook::kCharUnits);
    source->GetCellRuleTable().Clear();
    source->GetRuleTextTable().Clear();
    AddRule(*source, "", {});
    AddRule(*source, "Must be \"ab\"", {0x17, 2, 'a', 'b', 0x1E, 5, 0, 0x0B});
    AddRuleText(*source, "");
    AddRuleText(*source, "Type a name.");

    CWBSheet& sheet = *source->GetSheet(0);
    CWBSheetWindow& window = sheet.GetSheetWindow();
    window.optionsA = 0xFEEC;
    window.optionsB = 0x7DF7;
    window.hScrollMode = 2;
    window.vScrollMode = 0;
    window.firstCol = 1;
    window.firstRow = 2;
    window.lastCol = 100;
    window.lastRow = 5000;
    window.frozenFirstCol = 3;
    window.frozenCols = 2;
    window.frozenFirstRow = 7;
    window.frozenRows = 1;
    window.background = 0x00ABCDEF;
    window.outside = 0x00123456;
    sheet.GetPrintInfo().flags |= PrintInfo::kRowHeadings | PrintInfo::kColHeadings;
    sheet.SetProtected(true);
    sheet.SetDefaultFormat(0, 16);
    sheet.SetDefaultFormat(1, 17);
    sheet.SetDefaultFormat(2, 18);
    sheet.GetRowInfo().SetAuxValue(11);
    sheet.GetColInfo().SetAuxValue(12);
    sheet.SetSheetText("Sheet text \xE9");
    sheet.SetRowHeading(65535, "last row");
    sheet.SetColHeading(0, "first");

    Records globals = [&](CWBRecordWriter& out) {
        WriteBookSettings(out, *source);
        WriteCellRules(out, *source, nullptr);
    };
    Records records = [&](CWBRecordWriter& out) { WriteSheetSettings(out, sheet); };
    ASSERT_EQ(LoadNative(1553, globals, records), WBERR_NONE);

    const CWBBookWindow& readWindow = m_book->GetBookWindow();
    EXPECT_EQ(readWindow.area, bookWindow.area);
    EXPECT_EQ(readWindow.flags & 0xFC, 0xFC);
    EXPECT_EQ(readWindow.tabMode, 2);
    EXPECT_NE(m_book->GetFlags() & CWBBook::kCharUnits, 0);
    ASSERT_EQ(m_book->GetCellRuleTable().GetSize(), 2);
    EXPECT_EQ(Rule(1)->Compare(*source->GetCellRuleTable().Get(1)), 0);
    EXPECT_EQ(
        Rule(1)->GetFormulaTokens(),
        static_cast<const CWBCellRule*>(source->GetCellRuleTable().Get(1))->GetFormulaTokens());
    ASSERT_EQ(m_book->GetRuleTextTable().GetSize(), 2);
    EXPECT_EQ(m_book->GetRuleTextTable().Get(1)->Compare(*source->GetRuleTextTable().Get(1)), 0);

    CWBSheet& read = Sheet();
    const CWBSheetWindow& w = read.GetSheetWindow();
    // Flags bits the records carry; the others keep what WINDOW2 gives.
    EXPECT_EQ(w.optionsA & 0xFE0C, window.optionsA & 0xFE0C);
    EXPECT_EQ(w.optionsB & 0x7DFF, window.optionsB & 0x7DFF);
    EXPECT_EQ(w.hScrollMode, 2);
    EXPECT_EQ(w.vScrollMode, 0);
    EXPECT_EQ(w.firstCol, 1);
    EXPECT_EQ(w.firstRow, 2);
    EXPECT_EQ(w.lastCol, 100);
    EXPECT_EQ(w.lastRow, 5000);
    EXPECT_EQ(w.frozenFirstCol, 3);
    EXPECT_EQ(w.frozenCols, 2);
    EXPECT_EQ(w.frozenFirstRow, 7);
    EXPECT_EQ(w.frozenRows, 1);
    EXPECT_EQ(w.background, window.background);
    EXPECT_EQ(w.outside, window.outside);
    EXPECT_EQ(read.GetPrintInfo().flags & 0x06, 0x06);
    EXPECT_TRUE(read.IsProtected());
    EXPECT_EQ(read.GetDefaultFormat(0), 16);
    EXPECT_EQ(read.GetDefaultFormat(1), 17);
    EXPECT_EQ(read.GetDefaultFormat(2), 18);
    EXPECT_EQ(read.GetRowInfo().GetAuxValue(), 11);
    EXPECT_EQ(read.GetColInfo().GetAuxValue(), 12);
    EXPECT_EQ(read.GetSheetText(), "Sheet text \xE9");
    EXPECT_EQ(read.GetRowHeading(65535), "last row");
    EXPECT_EQ(read.GetColHeading(0), "first");
    source->Release(0);
}

TEST_F(NativeRecordsTest, TheFuzzSeedWithEveryPrivateRecordLoads) {
    std::ifstream in(HARBINLOW_SOURCE_DIR "/tests/fuzz/workbook_load/native-private-records",
                     std::ios::binary);
    std::string block((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(block.size(), 4u);
    ASSERT_EQ(LoadBytes(block.substr(4)), WBERR_NONE);
    EXPECT_STREQ(Rule(1)->GetText(), "Only");
    EXPECT_EQ(Sheet().GetSheetText(), "Text");
    EXPECT_EQ(Sheet().GetRowHeading(3), "old");
    EXPECT_EQ(Sheet().GetObjList().GetCount(), 2);
}
