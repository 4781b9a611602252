// A save that leaves out something the book holds marks the book (options
// 0x0001) and warns with string 54, or answers 54 when the book asks for
// quiet saves; a book without such content saves with no warning.
#include "biff_test_support.h"
#include "book_writer_support.h"

#include "engine/core/book/draw_objects.h"
#include "engine/core/formats/cell_rule.h"
#include "engine/core/framework/res_string.h"

#include <functional>
#include <string>

using namespace biff_test;

namespace {
std::string LossText() {
    CString text;
    LoadEngineString(WBERR_SAVE_LOST_DATA, text);
    return text.GetString();
}

class BookDataLossTest : public BookWriterBase {
protected:
    // Saves as each type with a view and quietly: whether the save warned.
    void ExpectLoss(int type, bool lost, const char* what) {
        SCOPED_TRACE(std::string(what) + ", type " + std::to_string(type));
        WarningView view;
        ASSERT_EQ(book->SaveFile(&view, nullptr, "out.book", type), WBERR_NONE);
        EXPECT_EQ(view.warnings,
                  lost ? std::vector<std::string>{LossText()} : std::vector<std::string>{});
        EXPECT_EQ((book->GetOptions() & CWBBook::kDataLost) != 0, lost);
        book->SetFlags(CWBBook::kQuietDataLoss);
        EXPECT_EQ(book->SaveFile(&view, nullptr, "out.book", type),
                  lost ? WBERR_SAVE_LOST_DATA : WBERR_NONE);
        book->ClearFlags(CWBBook::kQuietDataLoss);
        EXPECT_EQ(view.warnings.size(), lost ? 1u : 0u);
    }
    void Load(const std::string& path) {
        book->Clear();
        book->Reset(0);
        int type = -1;
        ASSERT_EQ(book->ReadFile(path.c_str(), &type), WBERR_NONE);
    }
};
} // namespace

TEST_F(BookDataLossTest, TheWarningSaysContentWasLeftOut) {
    EXPECT_EQ(
        LossText(),
        "Some of this workbook's content could not be saved in this format and was left out.");
}

TEST_F(BookDataLossTest, ABookWithoutSuchContentSavesWithoutWarning) {
    book->GetSheet(0)->CreateCell(0, 0)->Value().SetNumber(1);
    ASSERT_EQ(book->GetSheet(0)->SetCellFormula(0, 1, "A1*2", 0), WBERR_NONE);
    for (int type : {11, 12})
        ExpectLoss(type, false, "numbers and a formula");
}

// LibreOffice's array formula (D1:D3 = A1:A3*2) loads as three empty cells.
TEST_F(BookDataLossTest, ArrayFormulasReadFromAFileAreLost) {
    Load(HARBINLOW_SOURCE_DIR "/tests/fixtures/dataloss/libreoffice-array-formula.xls");
    EXPECT_EQ(book->GetSheet(0)->GetCell(0, 3)->IsFormula(), false);
    for (int type : {11, 12})
        ExpectLoss(type, true, "array formula");
    // A book saved without them has nothing more to lose.
    Load("out.book");
    ExpectLoss(11, false, "saved again");
}

TEST_F(BookDataLossTest, ChartSheetsReadFromAFileAreLost) {
    const std::vector<BYTE> file =
        Compound({{"Workbook", Book("", {{"Data", Rec(0x0203, U16(0) + U16(0) + U16(15) + F64(4))},
                                         {"Chart", "", 0x20}})}});
    WriteFile("chart.xls", file.data(), file.size());
    Load("chart.xls");
    ExpectLoss(11, true, "chart sheet");
}

TEST_F(BookDataLossTest, DrawingObjectsAreNeverWritten) {
    CWBDrawObj* object = nullptr;
    ASSERT_EQ(book->GetSheet(1)->CreateDrawObject(CWBDrawObj::kRectangle, &object), WBERR_NONE);
    for (int type : {11, 12})
        ExpectLoss(type, true, "rectangle");
}

// Only the native file has a place for cell rules, headings and sheet texts.
TEST_F(BookDataLossTest, ExcelFilesLeaveOutWhatOnlyNativeFilesHold) {
    const struct {
        const char* what;
        std::function<void(CWBBook&)> add;
    } cases[] = {
        {"a cell rule",
         [](CWBBook& b) {
             auto* rule = new CWBCellRule;
             rule->SetText("Enter a positive amount.");
             b.GetCellRuleTable().Put(b.GetCellRuleTable().AppendSlot(), rule);
         }},
        {"a row heading",
         [](CWBBook& b) { ASSERT_EQ(b.GetSheet(0)->SetRowHeading(4, "Line 100"), WBERR_NONE); }},
        {"a column heading",
         [](CWBBook& b) { ASSERT_EQ(b.GetSheet(2)->SetColHeading(1, "Amount"), WBERR_NONE); }},
        {"a sheet text",
         [](CWBBook& b) { ASSERT_EQ(b.GetSheet(0)->SetSheetText("Schedule 1"), WBERR_NONE); }},
    };
    for (const auto& c : cases) {
        book->Clear();
        book->Reset(0);
        book->InitDefaults();
        ASSERT_EQ(book->SetSheetCount(3), WBERR_NONE);
        c.add(*book);
        ExpectLoss(12, false, c.what);
        ExpectLoss(11, true, c.what);
    }
}

// Comments, drawings, conditional formats and validation that LibreOffice
// wrote are not read: the book records which, and a save of it in either
// type marks the loss. LibreOffice's empty drawing container on every
// sheet is no content.
TEST_F(BookDataLossTest, ContentTheReaderLeavesOutIsLostOnSave) {
    const struct {
        const char* file;
        WORD kinds;
    } cases[] = {
        {"libreoffice-comment.xls", CWBBook::kDroppedComments | CWBBook::kDroppedDrawings},
        {"libreoffice-shape.xls", CWBBook::kDroppedDrawings},
        {"libreoffice-conditional-format.xls", CWBBook::kDroppedConditionalFormats},
        {"libreoffice-validation.xls", CWBBook::kDroppedValidation},
        {"libreoffice-plain.xls", 0},
    };
    for (const auto& c : cases) {
        Load(std::string(HARBINLOW_SOURCE_DIR "/tests/fixtures/dataloss/") + c.file);
        EXPECT_EQ(book->DroppedOnLoad(), c.kinds) << c.file;
        EXPECT_EQ(book->GetSheet(0)->GetCellNumber(2, 0, false), 3.0) << c.file;
        for (int type : {11, 12}) {
            Load(std::string(HARBINLOW_SOURCE_DIR "/tests/fixtures/dataloss/") + c.file);
            ExpectLoss(type, c.kinds != 0, c.file);
        }
    }
}

// A row height has 15 bits in either file: a taller row is written as tall
// as a file holds it, and the save marks the loss.
TEST_F(BookDataLossTest, ARowTallerThanAFileHoldsIsWrittenAtTheLimit) {
    ASSERT_EQ(book->GetSheet(0)->SetRowHeight(3, 3, 32'767, false, false), WBERR_NONE);
    book->GetSheet(0)->CreateCell(3, 0)->Value().SetNumber(1);
    for (int type : {11, 12})
        ExpectLoss(type, false, "a row at the limit");
    ASSERT_EQ(book->GetSheet(0)->SetRowHeight(3, 3, 40'000, false, false), WBERR_NONE);
    for (int type : {11, 12}) {
        ExpectLoss(type, true, "a taller row");
        const std::string path = "tall-" + std::to_string(type) + ".book";
        WarningView view;
        ASSERT_EQ(book->SaveFile(&view, nullptr, path.c_str(), type), WBERR_NONE);
        Load(path);
        EXPECT_EQ(book->GetSheet(0)->GetRowInfo().GetSize(3), 32'767) << type;
        EXPECT_FALSE(book->GetSheet(0)->GetRowInfo().IsHidden(3)) << type;
        ASSERT_EQ(book->GetSheet(0)->SetRowHeight(3, 3, 40'000, false, false), WBERR_NONE);
    }
}
