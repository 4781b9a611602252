// The return file's details block on a real worksheet: storing and loading
// the maps, the versions of the files older programs wrote (the fixtures a
// second implementation of the layout wrote, tests/oracle/details_block.py),
// the moves of old keys, re-applying one entry, Override, clearing a form's
// entries, recording calculated amounts before a save and writing values
// addressed by form and line.
#include "forms_test_support.h"
#include "lines_test_support.h"

#include "Ledgerly/forms/DetailsBlock.h"
#include "Ledgerly/shell/AppOptions.h"
#include "platform/archive.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <iterator>
#include <memory>
#include <optional>

namespace {

const std::string kDetailsTemplates = DETAILS_FIXTURE_TPL;
const std::string kDetailsCorpus = DETAILS_BLOCK_CORPUS;

// One open return: a details view on a headless window with "main" of the
// details fixtures loaded and shown, and its faked document.
struct DetailsReturn {
    explicit DetailsReturn(const AppOptions& options) {
        window = MakeViewStandIn(&messages);
        view = std::make_unique<DetailsViewCore>(&host, options);
        host.view = view.get();
        host.lookup = &lookup;
        created = view->CreateWorksheet(window) && view->LoadMainWorkbook();
        MoveWindow(view->GetSheet()->GetSafeHwnd(), 0, 0, 400, 300, TRUE);
        ShowWindow(view->GetSheet()->GetSafeHwnd(), SW_SHOW);
    }
    ~DetailsReturn() {
        view.reset();
        DestroyWindow(window);
    }
    DetailsReturn(const DetailsReturn&) = delete;
    DetailsReturn& operator=(const DetailsReturn&) = delete;

    // Adds the form's pages (a form without a fixture template keeps the
    // empty pages "main" gave it) and makes the return hold it.
    void Hold(FORM_TYPE form) {
        if (!AddFormPages(*view, form)) {
            ASSERT_NE(view->SheetIndexOf(form, 1), -1) << GetFormCodeName(form).GetString();
        }
        host.held.insert(form);
    }
    // The cell shows the text, or a number equal to it.
    ::testing::AssertionResult Shows(const char* sheet, int row, int col, const CString& want) {
        const CString text = Text(sheet, row, col);
        if (text == want || (!want.IsEmpty() && Value(sheet, row, col) == std::atof(want)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << sheet << " " << row << "," << col << " shows \""
                                             << text.GetString() << "\", not \"" << want.GetString()
                                             << "\"";
    }
    int Index(const char* sheet) const { return view->SheetIndexOf(sheet); }
    CSheet_main& Sheet() { return *view->GetSheet(); }
    double Value(const char* sheet, int row, int col) {
        return Sheet().GetCellValue(Index(sheet), row, col);
    }
    CString Text(const char* sheet, int row, int col) {
        return Sheet().GetCellText(Index(sheet), row, col);
    }
    std::optional<CString> Entry(const char* key) const {
        const auto found = view->Entries().find(key);
        if (found == view->Entries().end())
            return std::nullopt;
        return found->second;
    }
    std::string Save() {
        CArchive out;
        view->SerializeData(out, TRUE);
        return out.GetBuffer();
    }

    LinesReturnHost host;
    LineCellLookup lookup;
    std::vector<RecordedMessage> messages;
    HWND window = nullptr;
    std::unique_ptr<DetailsViewCore> view;
    bool created = false;
};

class DetailsBlockTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        InstallTemplates(kDetailsTemplates, TemplateFolder());
        ret = std::make_unique<DetailsReturn>(options);
        ASSERT_TRUE(ret->created);
    }
    void TearDown() override {
        ret.reset();
        FormsTest::TearDown();
    }
    std::vector<CString> Boxes() const {
        std::vector<CString> texts;
        for (const MessageBoxRequest& box : responder.MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    AppOptions options;
    std::unique_ptr<DetailsReturn> ret;
};

// Columns by letter, for reading the tables below.
constexpr int B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, H = 8, I = 9, J = 10, L = 12, M = 13,
              O = 15, P = 16, R = 18, S = 19, T = 20, V = 22, Y = 25, AH = 34;

std::string ReadBlockFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(DetailsBlockTest, ASavedReturnLoadsWithTheSameEntriesCommentsMarksAndValues) {
    ret->Hold(forms::S8);
    ret->Hold(forms::S9);
    DetailsViewCore& view = *ret->view;
    ASSERT_EQ(view.EnterCellAmount(ret->Index("S9"), 20, F, 1500, TRUE, FALSE), 0);
    ASSERT_EQ(view.EnterCellText(ret->Index("S8_1"), 5, B, "a\x81 text", TRUE), 0);
    ASSERT_EQ(view.EnterCellValue(ret->Index("S8_2"), 96, B, "=2+3", DetailsViewCore::kEntryFormula),
              0);
    ASSERT_EQ(view.EnterCellAmount(ret->Index("S8_3"), 100, B, 7.25, TRUE, FALSE), 0);
    ASSERT_EQ(view.ShowFormPage(forms::S9, 1), ret->Index("S9"));
    ret->Sheet().SetSel(20, F, 21, G);
    ret->host.commentAnswer = IDOK;
    ret->host.commentText = "checked against the bank";
    view.OnComments();
    ret->Sheet().SetSel(24, B, 24, B);
    view.MarkOverride(TRUE);
    const std::string bytes = ret->Save();
    ASSERT_FALSE(view.Comments().empty());
    ASSERT_FALSE(view.Overrides().empty());

    DetailsReturn next(options);
    ASSERT_TRUE(next.created);
    next.Hold(forms::S8);
    next.Hold(forms::S9);
    // The amounts recorded over the templates' formulas are saved for next
    // year's carry-forward and not restored into this year's return.
    std::map<CString, CString> restored;
    for (const auto& [key, value] : view.Entries()) {
        CString sheet;
        int row = 0, col = 0;
        ASSERT_TRUE(SplitCellKey(key, &sheet, &row, &col));
        if (next.Sheet().GetCellFormula(next.Index(sheet), row, col).IsEmpty())
            restored[key] = value;
    }
    ASSERT_TRUE(restored.count("S=S8_2,R=96,C=2"));
    ASSERT_LT(restored.size(), view.Entries().size());
    CArchive in(bytes);
    next.view->SerializeData(in, TRUE);
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_EQ(next.view->Entries(), restored);
    EXPECT_EQ(next.view->Comments(), view.Comments());
    EXPECT_EQ(next.view->Overrides(), view.Overrides());
    next.Sheet().Recal();
    EXPECT_EQ(next.Value("S9", 20, F), 1500);
    EXPECT_EQ(next.Text("S8_1", 5, B), "a\x81 text");
    EXPECT_EQ(next.Sheet().GetCellFormula(next.Index("S8_2"), 96, B), "2+3");
    EXPECT_EQ(next.Value("S8_2", 96, AH), 7.5);
    EXPECT_EQ(next.Value("S8_3", 100, AH), 7);
}

// Blocks of every version the reader tells apart, written by the second
// implementation of the layout: the same entries each, with comments from
// 231 and override marks from 261; 119 and 290 also hold strings at the
// length prefixes' edges.
TEST_F(DetailsBlockTest, BlocksOfEachVersionLoadAsTheirVersionAsks) {
    const struct {
        int version;
        bool comments;  // the file holds them (all read, whether kept or not)
        bool keptMarks; // comments and override marks survive the load
        const char* jacketKey;
        const char* lossKey;
    } cases[] = {
        {10, false, false, "S=T2_8,R=82,C=3", "S=S4_6,R=5,C=2"},
        {119, false, false, "S=T2_8,R=82,C=3", "S=S4_6,R=5,C=2"},
        {120, false, false, "S=T2_8,R=82,C=3", "S=S4_6,R=5,C=2"},
        {179, false, false, "S=T2_8,R=82,C=3", "S=S4_6,R=5,C=2"},
        {180, false, false, "S=T2_8,R=82,C=3", "S=S4_6,R=5,C=2"},
        {219, false, false, "S=T2_8,R=82,C=3", "S=S4_6,R=5,C=2"},
        {220, false, false, "S=T2_8,R=82,C=3", "S=S4_6,R=5,C=2"},
        {229, false, false, "S=T2_8,R=82,C=3", "S=S4_6,R=5,C=2"},
        {230, false, false, "S=T2_8,R=82,C=3", "S=S4_6,R=5,C=2"},
        {231, true, false, "S=T2_8,R=82,C=3", "S=S4_6,R=5,C=2"},
        {260, true, false, "S=T2_8,R=82,C=3", "S=S4_6,R=5,C=2"},
        {261, true, false, "S=T2_8,R=82,C=3", "S=S4_6,R=5,C=2"},
        {269, true, false, "S=T2_8,R=82,C=3", "S=S4_6,R=5,C=2"},
        {270, true, true, "S=T2_8,R=82,C=3", "S=S4_6,R=5,C=2"},
        {280, true, true, "S=T2_8,R=82,C=3", "S=S4_6,R=5,C=2"},
        {289, true, true, "S=T2_8,R=82,C=3", "S=S4_6,R=5,C=2"},
        {290, true, true, "S=T2_8,R=82,C=3", "S=S4_6,R=5,C=2"},
        {299, true, true, "S=T2_8,R=82,C=3", "S=S4_6,R=5,C=2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string file = ReadBlockFile(kDetailsCorpus + "/v" + std::to_string(c.version) + ".bin");
        ASSERT_GT(file.size(), 2u);
        ASSERT_EQ(static_cast<uint8_t>(file[0]) | static_cast<uint8_t>(file[1]) << 8, c.version);
        DetailsReturn r(options);
        ASSERT_TRUE(r.created);
        r.Hold(forms::S9);
        r.Hold(forms::S4);
        r.host.fileVersion = c.version;
        // Applied as they stand, to see what the reader read: an old return
        // is carried forward instead (below, and carry_forward_test.cpp).
        r.host.importedOrOld = FALSE;
        CArchive in(file.substr(2));
        r.view->SerializeData(in, TRUE);
        EXPECT_EQ(in.BytesLeft(), 0u) << "the whole block is read";
        {
            // Carried forward: the schedule's texts as typed, its other
            // cells and the amounts no rule names left behind.
            DetailsReturn carried(options);
            ASSERT_TRUE(carried.created);
            carried.Hold(forms::S9);
            carried.Hold(forms::S4);
            carried.host.fileVersion = c.version;
            carried.host.importedOrOld = TRUE;
            CArchive again(file.substr(2));
            carried.view->SerializeData(again, TRUE);
            EXPECT_EQ(carried.Entry("S=S9,R=20,C=6").value_or("none"), "0;1500.00");
            EXPECT_EQ(carried.Text("S9", 21, C), CString(std::string(253, 'y')));
            EXPECT_EQ(carried.Text("S9", 21, B), "");
            EXPECT_FALSE(carried.Entry("S=S9,R=21,C=2").has_value());
            for (const auto& [key, value] : carried.view->Entries()) {
                EXPECT_EQ(key.Find("S=T2_"), -1) << key.GetString();
                EXPECT_EQ(key.Find("S=S4_"), -1) << key.GetString();
            }
        }
        // Scrambled from 120, plain before: the same texts either way.
        EXPECT_EQ(r.Entry("S=S9,R=20,C=6").value_or("none"), "1;1500.00");
        EXPECT_EQ(r.Value("S9", 20, F), 1500);
        EXPECT_EQ(r.Text("S9", 21, B), CString(std::string(252, 'x')));
        EXPECT_EQ(r.Text("S9", 21, C), CString(std::string(253, 'y')));
        EXPECT_TRUE(r.Entry(c.jacketKey).has_value()) << c.jacketKey;
        EXPECT_TRUE(r.Entry(c.lossKey).has_value()) << c.lossKey;
        if (c.version == 10) {
            EXPECT_TRUE(r.Entry("S=S9,R=30,C=2").has_value());
        }
        if (c.version == 119 || c.version == 290) {
            EXPECT_EQ(r.Entry("S=S9,R=40,C=2").value_or("").GetLength(), 65534);
            EXPECT_EQ(r.Entry("S=S9,R=41,C=2").value_or("").GetLength(), 65535);
        }
        EXPECT_EQ(r.view->Comments().size(), c.keptMarks ? 2u : 0u);
        EXPECT_EQ(r.view->Overrides().size(), c.keptMarks ? 1u : 0u);
        if (c.keptMarks) {
            EXPECT_EQ(r.view->Comments().at("S9,20-20,6-6"), "the second one");
            EXPECT_EQ(r.view->Overrides().at("S9,21-21,2-2"), "1");
        }
    }
}

TEST_F(DetailsBlockTest, ADamagedBlockAppliesNothingAndLeavesTheMapsAsTheyWere) {
    ret->Hold(forms::S9);
    ASSERT_EQ(ret->view->EnterCellAmount(ret->Index("S9"), 20, F, 3, TRUE, FALSE), 0);
    const std::string file = ReadBlockFile(kDetailsCorpus + "/v280.bin").substr(2);
    const auto before = ret->view->Entries();
    ret->host.fileVersion = 280;
    for (size_t cut : {size_t{0}, size_t{3}, size_t{4}, file.size() / 2, file.size() - 1}) {
        SCOPED_TRACE(cut);
        CArchive in(file.substr(0, cut));
        EXPECT_THROW(ret->view->SerializeData(in, TRUE), CArchiveException);
        EXPECT_EQ(ret->view->Entries(), before);
        EXPECT_TRUE(ret->view->Comments().empty());
        EXPECT_EQ(ret->Value("S9", 20, F), 3);
    }
    // A count far beyond the bytes that follow is refused before room is
    // made for it.
    CArchive huge(std::string("\xff\xff\xff\x7f\x01\x41\x01\x42", 8));
    EXPECT_THROW(ret->view->SerializeData(huge, TRUE), CArchiveException);
    EXPECT_EQ(ret->view->Entries(), before);
}

TEST(DetailsBlockKeys, OldKeysMoveByWholeNumbers) {
    const struct {
        const char* key;
        int version;
        bool importedOrOld;
        const char* moved;
    } cases[] = {
        {"S=T2_8,R=10,C=3", 179, true, "S=T2_9,R=10,C=3"},
        {"S=T2_8,R=10,C=3", 180, true, "S=T2_8,R=10,C=3"},
        {"S=T2_8,R=82,C=3", 179, true, "S=T2_9,R=87,C=3"},
        {"S=T2_9,R=87,C=3", 219, true, "S=T2_9,R=92,C=3"},
        {"S=T2_9,R=83,C=3", 219, true, "S=T2_9,R=88,C=3"},
        {"S=T2_9,R=82,C=3", 219, true, "S=T2_9,R=87,C=3"},
        {"S=T2_9,R=79,C=3", 219, true, "S=T2_9,R=84,C=3"},
        {"S=T2_9,R=72,C=3", 219, true, "S=T2_9,R=77,C=3"},
        {"S=T2_9,R=55,C=3", 219, true, "S=T2_9,R=62,C=3"},
        {"S=T2_9,R=82,C=3", 220, true, "S=T2_9,R=82,C=3"},
        {"S=T2_9,R=820,C=3", 100, true, "S=T2_9,R=820,C=3"},
        {"S=T2_9,R=8,C=3", 100, true, "S=T2_9,R=8,C=3"},
        {"S=T2_9,R=82,C=87", 100, true, "S=T2_9,R=87,C=87"},
        {"S=T2_3,R=34,C=5", 229, true, "S=T2_3,R=40,C=5"},
        {"S=T2_3,R=35,C=5", 229, true, "S=T2_3,R=41,C=5"},
        {"S=T2_3,R=34,C=5", 230, true, "S=T2_3,R=34,C=5"},
        {"S=T2_4,R=34,C=5", 100, true, "S=T2_4,R=34,C=5"},
        {"S=S4_6,R=5,C=2", 289, true, "S=S4_7,R=5,C=2"},
        {"S=S4_6,R=5,C=2", 290, true, "S=S4_6,R=5,C=2"},
        {"S=S4_6,R=5,C=2", 289, false, "S=S4_6,R=5,C=2"},
        {"S=S4_60,R=5,C=2", 100, true, "S=S4_60,R=5,C=2"},
        {"S=S125_2,R=5,C=11", 10, true, "S=S125_2,R=5,C=12"},
        {"S=S125_2,R=5,C=7", 10, true, "S=S125_2,R=5,C=8"},
        {"S=S125_2,R=5,C=6", 10, true, "S=S125_2,R=5,C=7"},
        {"S=S125_2,R=5,C=3", 10, true, "S=S125_2,R=5,C=4"},
        {"S=S125_2,R=5,C=2", 10, true, "S=S125_2,R=5,C=3"},
        {"S=S125_2,R=5,C=21", 10, true, "S=S125_2,R=5,C=21"},
        {"S=S125_2,R=5,C=10", 10, true, "S=S125_2,R=5,C=10"},
        {"S=S140,R=5,C=7", 10, false, "S=S140,R=5,C=8"},
        {"S=S140,R=5,C=3", 10, false, "S=S140,R=5,C=4"},
        {"S=S140,R=5,C=6", 10, false, "S=S140,R=5,C=6"},
        {"S=S100_1,R=5,C=10", 10, true, "S=S100_1,R=5,C=11"},
        {"S=S100_2,R=5,C=11", 10, true, "S=S100_2,R=5,C=12"},
        {"S=S101_1,R=5,C=6", 10, true, "S=S101_1,R=5,C=7"},
        {"S=S101_2,R=5,C=2", 10, true, "S=S101_2,R=5,C=3"},
        {"S=S100_3,R=5,C=2", 10, true, "S=S100_3,R=5,C=2"},
        {"S=S100_1,R=5,C=2", 11, true, "S=S100_1,R=5,C=2"},
        {"S=T2_9,R=x,C=3", 100, true, "S=T2_9,R=x,C=3"},
        {"T2_9,R=82,C=3", 100, true, "T2_9,R=82,C=3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.version));
        EXPECT_EQ(MoveCellKey(c.key, c.version, c.importedOrOld), c.moved);
    }
}

TEST_F(DetailsBlockTest, OneEntryIsAppliedOrSkippedAsItsKeyAndCellAsk) {
    ret->Hold(forms::S8);
    ret->Hold(forms::S9);
    const struct {
        const char* key;
        const char* value;
        BOOL written;
        const char* keptUnder; // null: not kept
        const char* sheet;
        int row, col;
        const char* shown;
    } cases[] = {
        {"S=S8,R=5,C=2", "1;5.00", TRUE, "S=S8_1,R=5,C=2", "S8_1", 5, B, "5.00"},
        {"S=S9,R=25,C=2", "0;a text", TRUE, "S=S9,R=25,C=2", "S9", 25, B, "a text"},
        {"S=S9,R=26,C=2", "2;=3*4", TRUE, "S=S9,R=26,C=2", "S9", 26, B, "12"},
        {"S=S9,R=27,C=2", "plain", TRUE, "S=S9,R=27,C=2", "S9", 27, B, "plain"},
        {"S=S8_2,R=96,C=34", "1;9.00", FALSE, nullptr, "S8_2", 96, AH, "0"},
        {"S=S99_1,R=5,C=2", "1;5.00", FALSE, nullptr, nullptr, 0, 0, nullptr},
        {"S=NOSHEET,R=5,C=2", "1;5.00", FALSE, nullptr, nullptr, 0, 0, nullptr},
        {"R=5,C=2", "1;5.00", FALSE, nullptr, nullptr, 0, 0, nullptr},
        {"S=S9,C=2", "1;5.00", FALSE, nullptr, nullptr, 0, 0, nullptr},
        {"S=S9,R=5", "1;5.00", FALSE, nullptr, nullptr, 0, 0, nullptr},
        {"S=S9,R=x,C=2", "1;5.00", FALSE, nullptr, nullptr, 0, 0, nullptr},
        {"S=S9,R=0,C=2", "1;5.00", FALSE, nullptr, nullptr, 0, 0, nullptr},
        {"S=S9,R=65536,C=2", "1;5.00", FALSE, nullptr, nullptr, 0, 0, nullptr},
        {"S=S9,R=5,C=0", "1;5.00", FALSE, nullptr, nullptr, 0, 0, nullptr},
        {"S=S9,R=5,C=256", "1;5.00", FALSE, nullptr, nullptr, 0, 0, nullptr},
        {"S=S9,R=-5,C=2", "1;5.00", FALSE, nullptr, nullptr, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto before = ret->view->Entries().size();
        EXPECT_EQ(ret->view->ApplyCellEntry(c.key, c.value, TRUE), c.written);
        ret->Sheet().Recal();
        if (c.keptUnder) {
            EXPECT_EQ(ret->Entry(c.keptUnder).value_or("none"), c.value);
            EXPECT_EQ(ret->view->Entries().size(), before + 1);
        } else {
            EXPECT_EQ(ret->view->Entries().size(), before);
        }
        if (c.sheet) {
            EXPECT_TRUE(ret->Shows(c.sheet, c.row, c.col, c.shown));
        }
    }
    EXPECT_FALSE(ret->Sheet().GetCellFormula(ret->Index("S8_2"), 96, AH).IsEmpty());
}

TEST_F(DetailsBlockTest, WithoutRecordANumberOrFormulaCellIsRestoredToEmpty) {
    ret->Hold(forms::S9);
    const struct {
        const char* key;
        const char* value;
        int row;
    } cases[] = {
        {"S=S9,R=30,C=2", "1;12.00", 30},
        {"S=S9,R=31,C=2", "2;=1+1", 31},
        {"S=S9,R=32,C=2", "0;words", 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(ret->view->ApplyCellEntry(c.key, c.value, TRUE));
        ret->Sheet().Recal();
        ASSERT_NE(ret->Text("S9", c.row, B), "");
        EXPECT_TRUE(ret->view->ApplyCellEntry(c.key, c.value, FALSE));
        ret->Sheet().Recal();
        EXPECT_EQ(ret->Text("S9", c.row, B), "");
        EXPECT_EQ(ret->Sheet().GetCellFormula(ret->Index("S9"), c.row, B), "");
        EXPECT_EQ(ret->Value("S9", c.row, B), 0);
        EXPECT_EQ(ret->Entry(c.key).value_or("none"), c.value) << "the map is not touched";
    }
}

TEST_F(DetailsBlockTest, OverrideTakesTheEnteredAmountAwayAndPutsItBack) {
    ret->Hold(forms::S10);
    DetailsViewCore& view = *ret->view;
    const int sheet = view.ShowFormPage(forms::S10, 1);
    ASSERT_EQ(sheet, ret->Index("S10"));
    const CString key = view.MakeCellKey(sheet, 63, B);
    ASSERT_EQ(view.EnterCellAmount(sheet, 63, B, 500, TRUE, FALSE), 0);
    ret->Sheet().SetSel(63, R, 63, R);
    view.MarkOverride(TRUE);
    const CString mark = view.GetRangeKey();
    ASSERT_EQ(view.Overrides().count(mark), 1u);

    view.OverrideAt(63, R, B);
    EXPECT_FALSE(view.Entries().count(key));
    EXPECT_EQ(view.Originals().at(key), "1;500.00");
    EXPECT_EQ(ret->Text("S10", 63, B), "");
    EXPECT_EQ(ret->Value("S10", 63, R), 0);
    EXPECT_EQ(view.Overrides().count(mark), 0u) << "the cyan mark clears";

    view.OverrideAt(63, R, B);
    EXPECT_EQ(view.Entries().at(key), "1;500.00");
    EXPECT_EQ(ret->Value("S10", 63, B), 500);
    EXPECT_EQ(ret->Value("S10", 63, R), 1000);
    EXPECT_EQ(view.Overrides().at(mark), "1");

    // Without an entry column nothing happens.
    const auto entries = view.Entries();
    for (const auto& cell : {std::array<int, 3>{63, R, 0}, std::array<int, 3>{0, R, B},
                             std::array<int, 3>{63, 0, B}}) {
        view.OverrideAt(cell[0], cell[1], cell[2]);
        EXPECT_EQ(view.Entries(), entries);
        EXPECT_EQ(ret->Value("S10", 63, B), 500);
    }
}

TEST_F(DetailsBlockTest, ClearingASheetOrAFormDropsItsEntriesAndRestoresOnlyWhenAsked) {
    ret->Hold(forms::S8);
    ret->Hold(forms::S10);
    DetailsViewCore& view = *ret->view;
    const int s8p1 = ret->Index("S8_1"), s8p2 = ret->Index("S8_2"), s8p3 = ret->Index("S8_3");
    ASSERT_TRUE(view.ApplyFormulaItems(s8p3));
    ASSERT_EQ(view.CarrySources().size(), 1u);
    ASSERT_EQ(view.EnterCellAmount(s8p1, 5, B, 11, TRUE, FALSE), 0);
    ASSERT_EQ(view.EnterCellAmount(s8p2, 96, B, 22, TRUE, FALSE), 0);
    ASSERT_EQ(view.EnterCellAmount(s8p3, 96, B, 33, TRUE, FALSE), 0);
    ASSERT_EQ(view.EnterCellAmount(ret->Index("S10"), 63, B, 44, TRUE, FALSE), 0);

    view.ClearSheetEntries("S8_2", TRUE);
    EXPECT_FALSE(view.Entries().count(view.MakeCellKey(s8p2, 96, B)));
    EXPECT_EQ(ret->Text("S8_2", 96, B), "");
    view.ClearSheetEntries("S8_1", FALSE);
    EXPECT_FALSE(view.Entries().count(view.MakeCellKey(s8p1, 5, B)));
    EXPECT_EQ(ret->Value("S8_1", 5, B), 11) << "the cell keeps its value";
    EXPECT_TRUE(view.Entries().count(view.MakeCellKey(s8p3, 96, B)));
    view.ClearSheetEntries("S8", TRUE); // no sheet of that exact name
    EXPECT_TRUE(view.Entries().count(view.MakeCellKey(s8p3, 96, B)));

    view.ClearFormEntries(forms::S8, TRUE);
    EXPECT_FALSE(view.Entries().count(view.MakeCellKey(s8p3, 96, B)));
    EXPECT_EQ(ret->Text("S8_3", 96, B), "");
    EXPECT_TRUE(view.CarrySources().empty());
    EXPECT_TRUE(view.CarryTargets().empty());
    EXPECT_EQ(view.Entries().size(), 1u);
    EXPECT_TRUE(view.Entries().count(view.MakeCellKey(ret->Index("S10"), 63, B)));
}

// Inputs of the details fixtures under the recorded formulas.
struct Input {
    const char* sheet;
    int row, col;
    double value;
};
const Input kRecordedInputs[] = {
    {"S8_2", 96, B, 10},  {"S8_3", 117, B, 4},   {"S4_7", 8, B, 2},     {"AS21_5", 8, B, 1},
    {"Ref", 63, B, 1234.56}, {"INSTALMENT_1", 15, B, 25}, {"INSTALMENT_2", 7, B, 3},
    {"S10", 63, B, 4},    {"Ref", 17, B, 3},     {"SUMMARY", 9, B, 7},  {"S37", 2, B, 1},
    {"S100_2", 15, B, 2}, {"AS16", 2, B, 5},     {"CDA", 2, B, 10},     {"S55", 2, B, 6},
    {"S8_3", 5, B, 9},
};

TEST_F(DetailsBlockTest, CalculatedAmountsAreRecordedStepByStep) {
    for (FORM_TYPE form : {forms::S8, forms::S4, forms::AS21, forms::INSTALMENT, forms::S10,
                           forms::SUMMARY, forms::S37, forms::S100, forms::AS16, forms::CDA,
                           forms::S55})
        ret->Hold(form);
    ASSERT_TRUE(ret->view->ApplyFormulaItems(ret->Index("S8_3")));
    for (const Input& in : kRecordedInputs)
        ret->Sheet().SetCellValue(ret->Index(in.sheet), in.row, in.col, in.value);
    ret->Sheet().Recal();
    ret->host.modified = 0;
    ret->view->StoreCalculatedEntries();
    EXPECT_GT(ret->host.modified, 0) << "recording marks the return modified";

    const struct {
        const char* step;
        const char* key;
        const char* entry; // null: no entry
    } cases[] = {
        {"1 S8 page 2", "S=S8_2,R=96,C=34", "1;15.00"},
        {"1 S8 page 2, empty input", "S=S8_2,R=117,C=34", "1;0.00"},
        {"1 S8 page 3", "S=S8_3,R=117,C=34", "1;3.75"},
        {"2 S4 T8", "S=S4_7,R=8,C=20", "1;6.00"},
        {"2 S4 T40", "S=S4_7,R=40,C=20", "1;3.00"},
        {"2 S4 T90", "S=S4_7,R=90,C=20", "1;1.00"},
        {"2 S4 R98", "S=S4_7,R=98,C=18", "1;0.50"},
        {"2 S4 an empty cell", "S=S4_7,R=9,C=20", "1;0.00"},
        {"2 S4 outside the ranges", "S=S4_7,R=30,C=20", nullptr},
        {"2 AS21 T8", "S=AS21_5,R=8,C=20", "1;5.00"},
        {"2 AS21 R105", "S=AS21_5,R=105,C=18", "1;8.00"},
        {"3 Ref B64 into T2 page 6", "S=T2_6,R=72,C=19", "1;1234.56"},
        {"4 instalment 0", "S=INSTALMENT_1,R=14,C=15", nullptr},
        {"4 instalment 12.5", "S=INSTALMENT_1,R=15,C=15", "1;12.50"},
        {"4 instalment page 2", "S=INSTALMENT_2,R=7,C=13", "1;3.00"},
        {"4 instalment page 2, 0", "S=INSTALMENT_2,R=8,C=13", nullptr},
        {"5 S10", "S=S10,R=63,C=18", "1;8.00"},
        {"6 Ref B18", "S=Ref,R=18,C=2", "1;6.00"},
        {"6 Ref B50", "S=Ref,R=50,C=2", "1;0.25"},
        {"7 summary", "S=SUMMARY,R=9,C=8", "1;7.00"},
        {"7 summary 0", "S=SUMMARY,R=10,C=8", nullptr},
        {"8 S37", "S=S37,R=32,C=10", "1;2.00"},
        {"8 S100", "S=S100_2,R=15,C=12", "1;20.00"},
        {"8 AS16", "S=AS16,R=52,C=12", "1;6.00"},
        {"8 CDA L4", "S=CDA,R=4,C=12", "1;11.00"},
        {"8 CDA L5", "S=CDA,R=5,C=12", "1;12.00"},
        {"8 CDA L10", "S=CDA,R=10,C=12", "1;13.00"},
        {"8 CDA L16", "S=CDA,R=16,C=12", "1;14.00"},
        {"8 S55", "S=S55,R=38,C=12", "1;7.00"},
        {"9 a carry-forward source", "S=S8_3,R=5,C=2", "1;9.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const std::optional<CString> entry = ret->Entry(c.key);
        if (c.entry)
            EXPECT_EQ(entry.value_or("none"), c.entry) << c.key;
        else
            EXPECT_FALSE(entry.has_value()) << c.key << " " << entry.value_or("").GetString();
    }
    // The sheets themselves are untouched: formulas stay.
    EXPECT_FALSE(ret->Sheet().GetCellFormula(ret->Index("S8_2"), 96, AH).IsEmpty());
    EXPECT_EQ(ret->Value("T2_6", 72, S), 0);
}

TEST_F(DetailsBlockTest, FormsTheReturnLacksRecordNothingThoughTheirSheetsExist) {
    // The pages are there, but the return does not hold the forms.
    for (FORM_TYPE form : {forms::S8, forms::INSTALMENT})
        ASSERT_TRUE(AddFormPages(*ret->view, form));
    ret->Hold(forms::SUMMARY);
    for (const Input& in : kRecordedInputs)
        if (ret->Index(in.sheet) > 0)
            ret->Sheet().SetCellValue(ret->Index(in.sheet), in.row, in.col, in.value);
    ret->Sheet().SetCellValue(ret->Index("Ref"), 63, B, 0.75);
    ret->Sheet().Recal();
    ret->view->StoreCalculatedEntries();
    for (const auto& [key, entry] : ret->view->Entries()) {
        EXPECT_NE(key.Find("S=S8"), 0) << key.GetString();
        EXPECT_NE(key.Find("S=INSTALMENT"), 0) << key.GetString();
        EXPECT_NE(key.Find("S=T2_6"), 0) << "B64's whole part is 0: " << key.GetString();
    }
    EXPECT_EQ(ret->Entry("S=SUMMARY,R=9,C=8").value_or("none"), "1;7.00");

    // A save records S8's page 3 balances once the return holds S8.
    ret->host.held.insert(forms::S8);
    ret->Save();
    for (int row = 96; row <= 117; ++row)
        EXPECT_TRUE(ret->view->Entries().count(ret->view->MakeCellKey(ret->Index("S8_3"), row, AH)))
            << row;
}

TEST_F(DetailsBlockTest, ImportedLinesLandWhereTheirFormMapsThem) {
    for (FORM_TYPE form : {forms::S1, forms::S7, forms::S7WS, forms::S9, forms::S23,
                           forms::S141, forms::T661})
        ret->Hold(form);
    const CString invalidTitle = "Line 350 on " + GetFormTitle(forms::S9) + " is invalid.";
    responder.Answer(IDOK);
    const struct {
        const char* what;
        FORM_TYPE form;
        int line;
        double value;
        const char* text;
        int occurrence;
        BOOL result;
        const char* sheet;
        int row, col;
        const char* shown; // the cell's text after the call (null: not looked at)
    } cases[] = {
        {"S9 line 300 goes to column I", forms::S9, 300, 1500, "", 0, TRUE, "S9", 20, I, "1500"},
        {"a formula target", forms::S9, 310, 5, "", 0, FALSE, "S9", 22, F, nullptr},
        {"a text", forms::S1, 121, 0, "words", 0, TRUE, "S1_1", 10, L, "words"},
        {"choice X at value - 1", forms::S9, 320, 2, "\x01" "B,C,D", 0, TRUE, "S9", 24, C, "X"},
        {"choice: the others empty", forms::S9, 320, 2, "\x01" "B,C,D", 0, TRUE, "S9", 24, B, ""},
        {"amounts at row + occurrence", forms::S9, 330, 7.5, "\x02" "E,F30", 1, TRUE, "S9", 27, E,
         "7.5"},
        {"amounts: a row of its own", forms::S9, 330, 7.5, "\x02" "E,F30", 1, TRUE, "S9", 31, F,
         "7.5"},
        {"fill text after |", forms::S9, 340, 0, "\x03" "G,H|Yes", 0, TRUE, "S9", 28, H, "Yes"},
        {"a negative row", forms::S9, 350, 1, "\x02" "B-3", 0, FALSE, nullptr, 0, 0, nullptr},
        {"a list element over a formula", forms::S9, 360, 1, "\x02" "G40", 0, FALSE, nullptr, 0, 0,
         nullptr},
        {"a line no item maps", forms::S9, 999, 1, "", 0, FALSE, nullptr, 0, 0, nullptr},
        {"form -1", FORM_TYPE(-1), 300, 1, "", 0, FALSE, nullptr, 0, 0, nullptr},
        {"S1 295, occurrence 3", forms::S1, 295, 12, "", 3, TRUE, "S1_3", 92, J, "12"},
        {"S1 295, occurrence 12", forms::S1, 295, 13, "", 12, FALSE, nullptr, 0, 0, nullptr},
        {"S1 395", forms::S1, 395, 4, "", 0, TRUE, "S1_4", 89, J, "4"},
        {"S1 605", forms::S1, 605, 0, "first", 0, TRUE, "S1_3", 89, D, "first"},
        {"S1 705, occurrence 11", forms::S1, 705, 0, "last", 11, TRUE, "S1_4", 100, D, "last"},
        {"the first page that maps it", forms::S1, 200, 8, "", 0, TRUE, "S1_2", 12, F, "8.00"},
        {"... and only that page", forms::S1, 200, 8, "", 0, TRUE, "S1_3", 14, F, ""},
        {"S7 line 200 on page 4", forms::S7, 200, 9, "", 0, TRUE, "S7_4", 7, C, "9"},
        {"S7 line 19 to the worksheet", forms::S7, 19, 19, "", 0, TRUE, "S7WS", 20, J, "19"},
        {"S7 line 32 to the worksheet", forms::S7, 32, 32, "", 0, TRUE, "S7WS", 20, M, "32"},
        {"S7 line 715 to column Y", forms::S7, 715, 71, "", 0, TRUE, "S7_1", 40, Y, "71"},
        {"occurrence 0: no column move", forms::S23, 350, 5, "", 0, TRUE, "S23", 10, C, "5.00"},
        {"occurrence 1 reads 2, column V", forms::S23, 350, 6, "", 1, TRUE, "S23", 11, V, "6"},
        {"no row reads occurrence + 1", forms::S23, 350, 6, "", 5, FALSE, nullptr, 0, 0, nullptr},
        {"S141 110 yes", forms::S141, 110, 1, "", 0, TRUE, "S141", 39, P, "X"},
        {"S141 110 no", forms::S141, 110, 2, "", 0, TRUE, "S141", 40, P, "X"},
        {"T661 935 yes", forms::T661, 935, 1, "", 0, TRUE, "T661_6", 13, C, "X"},
        {"T661 935 yes: C14 empty", forms::T661, 935, 1, "", 0, TRUE, "T661_6", 14, C, ""},
        {"T661 935 as 2", forms::T661, 935, 2, "", 0, TRUE, "T661_6", 13, C, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ret->view->SetLineValue(c.line, c.form, c.value, c.text, c.occurrence), c.result);
        if (c.sheet && c.shown) {
            EXPECT_TRUE(ret->Shows(c.sheet, c.row, c.col, c.shown));
        }
    }
    const std::vector<CString> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], invalidTitle);
}

TEST_F(DetailsBlockTest, AMissingFormIsAddedEvenWhenNoLineMatches) {
    EXPECT_FALSE(ret->view->SetLineValue(999, forms::S9, 1, "", 0));
    ASSERT_EQ(ret->host.added.size(), 1u);
    EXPECT_EQ(ret->host.added[0], forms::S9);
    EXPECT_TRUE(ret->view->SetLineValue(300, forms::S9, 2, "", 0));
    EXPECT_EQ(ret->host.added.size(), 1u);
}

} // namespace
