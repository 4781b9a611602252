// The developer tool's rules on a headless return of the return fixture:
// reading cells and their formula's parts, evaluating parts without a trace
// in the return, following a reference, setting a cell, showing hidden rows
// and columns, the Save batch over a folder of saved returns, and the
// output names of the Create batch.
#include "forms_test_support.h"
#include "headless_return.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/shell/AppState.h"
#include "Ledgerly/shell/DeveloperTool.h"
#include "Ledgerly/shell/ReturnFileOpener.h"
#include "T2Data/ContractCells.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

const std::string kToolTemplates = RETURN_FIXTURE_TPL;

// Opens returns as the frame's reader does; the last one opened is active.
class ToolOpenerHost : public ReturnOpenerHost {
public:
    std::function<std::unique_ptr<FileReturn>()> make;
    std::vector<std::unique_ptr<FileReturn>> returns;
    std::vector<CString> recent;

    void PrepareToOpen() override {}
    VexaDocCore* FindOpenReturn(const CString& path) override {
        for (auto& r : returns)
            if (r->doc.GetPathName() == path)
                return &r->doc;
        return nullptr;
    }
    void ActivateReturn(VexaDocCore*) override {}
    bool AskPassword(const CString&) override { return false; }
    VexaDocCore* CreateReturn(const CString& path) override {
        returns.push_back(make());
        returns.back()->doc.SetPathName(path);
        return &returns.back()->doc;
    }
    void CloseReturn(VexaDocCore* doc) override {
        std::erase_if(returns, [doc](const auto& r) { return &r->doc == doc; });
    }
    std::vector<CString> RecentFiles() const override { return recent; }
    void SetRecentFiles(const std::vector<CString>& files) override { recent = files; }
    void AddRecentReturn(const CString&) override {}
    void HideStartScreen() override {}
};

// The frame as the tool sees it: the active return, the reader, Save and
// the waits (a wait lets the opened return finish loading).
class ToolFrame : public DeveloperToolHost {
public:
    ToolFrame(ToolOpenerHost& opener, AppState& app) : m_opener(opener), m_app(app) {}
    FileReturn* active = nullptr;
    std::vector<CString> saved;
    int waits = 0;

    DetailsViewCore* GetActiveDetails() override { return active ? active->view.get() : nullptr; }
    bool OpenTestReturn(const CString& path) override {
        VexaDocCore* doc = ::OpenReturnFile(m_opener, m_app, path, false);
        if (!doc)
            return false;
        for (auto& r : m_opener.returns)
            if (&r->doc == doc)
                active = r.get();
        return true;
    }
    bool IsActiveReturnLoaded() override { return active && active->view->IsLoadDone(); }
    void SaveActiveReturn() override {
        saved.push_back(active->doc.GetPathName());
        active->doc.OnSaveDocument(active->doc.GetPathName());
    }
    void Wait(unsigned) override {
        ++waits;
        active->view->OnUserCommand(DetailsViewCore::kPostLoadCode, 0);
    }

private:
    ToolOpenerHost& m_opener;
    AppState& m_app;
};

class DeveloperToolTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        InstallTemplates(kToolTemplates, TemplateFolder());
        window = MakeViewStandIn(&messages);
        ASSERT_TRUE(templates.Create(CSheet_main::kClassName, "GRX", 0, RECT{}, window, 1071));
        app.started = 1;
        opener.make = [this] { return std::make_unique<FileReturn>(app, templates, window); };
        source = std::make_unique<FileReturn>(app, templates, window);
        ASSERT_TRUE(source->ok);
        ASSERT_TRUE(source->pane->AddForm(forms::T2, TRUE, FALSE, FALSE));
        // Loaded as a return is: the engine's events reach the view.
        View().OnUserCommand(DetailsViewCore::kPostLoadCode, 0);
        ASSERT_TRUE(View().IsLoadDone());
        source->doc.SetModifiedFlag(FALSE);
        frame.active = source.get();
        t2 = View().SheetIndexOf("T2_1");
        ASSERT_GT(t2, 1);
        View().SelectSheet(t2);
    }
    void TearDown() override {
        frame.active = nullptr;
        source.reset();
        opener.returns.clear();
        templates.Release();
        DestroyWindow(window);
        FormsTest::TearDown();
    }
    DetailsViewCore& View() { return *source->view; }
    CSheet_main& Sheet() { return *View().GetSheet(); }

    AppState app;
    std::vector<RecordedMessage> messages;
    HWND window = nullptr;
    CSheet_main templates;
    ToolOpenerHost opener;
    ToolFrame frame{opener, app};
    DeveloperTool tool{frame};
    std::unique_ptr<FileReturn> source;
    int t2 = 0;
};

TEST_F(DeveloperToolTest, GetCurrentAndGetFormulaFillTheFieldsWithEachPartsValue) {
    Sheet().SetCellValue(t2, 1, 1, 4);   // A1
    Sheet().SetCellValue(t2, 1, 3, 10);  // C1
    Sheet().SetCellValue(t2, 3, 2, 5);   // B3
    Sheet().SetCellFormula(t2, 7, 4, "IF(A1>0,SUM(B1:B3),C1*2)"); // D7
    Sheet().SetSel(7, 4, 7, 4);

    DeveloperToolFields fields;
    tool.GetCurrent(fields);
    EXPECT_EQ(fields.formName, Sheet().GetWSName(t2));
    EXPECT_EQ(fields.cell, "D7");
    EXPECT_EQ(fields.formula, "IF(A1>0,SUM(B1:B3),C1*2)");
    EXPECT_EQ(fields.value, "5");
    // Each part padded to the longest, two blanks, then its value.
    EXPECT_EQ(fields.parts, "A1>0        => TRUE\r\n"
                            "SUM(B1:B3)  => 5\r\n"
                            "C1          => 10");

    DeveloperToolFields named;
    named.formName = "t2_1";
    named.cell = "D7";
    named.value = "stale";
    tool.GetFormula(named);
    EXPECT_EQ(named.formula, "IF(A1>0,SUM(B1:B3),C1*2)");
    EXPECT_EQ(named.value, "5");
    EXPECT_EQ(named.parts, "A1>0      => TRUE\r\nSUM(B1:B3)      => 5\r\nC1      => 10");

    // A cell without a formula has no parts.
    named.cell = "A1";
    tool.GetFormula(named);
    EXPECT_EQ(named.formula, "");
    EXPECT_EQ(named.value, "4");
    EXPECT_EQ(named.parts, "");
}

// Whatever the spare cell held comes back, and the return is not marked
// changed; on the reference sheet the spare cell is AG23.
TEST_F(DeveloperToolTest, EvaluatingLeavesTheSpareCellAndTheReturnAsTheyWere) {
    struct Case {
        const char* name;
        const char* formula;
        const char* text; // entered as typed when there is no formula
        bool onRef;
    };
    const Case cases[] = {
        {"empty", "", "", false},       {"number", "", "12.5", false},
        {"text", "", "abc", false},     {"formula", "1+2", "", false},
        {"zero", "", "0", false},       {"ref sheet, number", "", "7", true},
        {"ref sheet, empty", "", "", true},
    };
    Sheet().SetCellValue(t2, 2, 1, 6);  // A2
    Sheet().SetCellValue(1, 22, 33, 6); // AG22 of the reference sheet
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long sheet = c.onRef ? 1 : t2;
        const long row = c.onRef ? cells::RefDeveloperSpare.firstRow : 1;
        const long col = c.onRef ? cells::RefDeveloperSpare.firstCol : 2;
        View().SelectSheet(static_cast<int>(sheet));
        if (*c.formula)
            Sheet().SetCellFormula(sheet, row, col, c.formula);
        else {
            Sheet().SetCellValueText(sheet, row, col, "x"); // whatever a case before left
            Sheet().SetCellText(sheet, row, col, "");
            Sheet().SetCellText(sheet, row, col, c.text);
        }
        const CString formula = Sheet().GetCellFormula(sheet, row, col);
        const CString text = Sheet().GetCellText(sheet, row, col);
        const double value = Sheet().GetCellValue(sheet, row, col);
        source->doc.SetModifiedFlag(FALSE);

        DeveloperToolFields fields;
        EXPECT_EQ(tool.EvaluatePart(c.onRef ? "AG22*2" : "A2*2", fields), "=> 12");
        EXPECT_EQ(Sheet().GetCellFormula(sheet, row, col), formula);
        EXPECT_EQ(Sheet().GetCellText(sheet, row, col), text);
        EXPECT_EQ(Sheet().GetCellValue(sheet, row, col), value);
        EXPECT_FALSE(source->doc.IsModified());
    }
    DeveloperToolFields fields;
    EXPECT_EQ(tool.EvaluatePart("  ", fields), "=> ");
}

TEST_F(DeveloperToolTest, GoFormAndFormulaFollowsTheSelectedReference) {
    // A sheet "S1" beside the return's own.
    const long s1 = Sheet().GetCount() + 1;
    Sheet().InsertWS(s1, 1);
    Sheet().SetWSName(static_cast<int>(s1), "S1");
    View().MapSheet("S1", static_cast<int>(s1));
    Sheet().SetCellValue(s1, 5, 2, 3);
    Sheet().SetCellFormula(s1, 5, 3, "B5+1"); // C5
    Sheet().SetCellFormula(t2, 2, 2, "S1!$C$5*2");

    DeveloperToolFields fields;
    fields.cell = "B2";
    tool.GetFormula(fields);
    ASSERT_EQ(fields.formula, "S1!$C$5*2");
    fields.formulaSelStart = 0;
    fields.formulaSelEnd = 7; // "S1!$C$5"
    tool.GoFormAndFormula(fields);
    EXPECT_EQ(fields.formName, "S1");
    EXPECT_EQ(fields.cell, "C5");
    EXPECT_EQ(Sheet().GetIndex(), s1);
    EXPECT_EQ(fields.formula, "B5+1");
    EXPECT_EQ(fields.value, "4");

    // Without "!", only the cell changes; Open finds "T2" as its page 1.
    fields.formulaSelEnd = 2; // "B5"
    tool.GoFormAndFormula(fields);
    EXPECT_EQ(fields.cell, "B5");
    EXPECT_EQ(fields.value, "3");
    fields.formName = "T2";
    tool.OpenSheet(fields);
    EXPECT_EQ(Sheet().GetIndex(), t2);
}

TEST_F(DeveloperToolTest, GetValueEvaluatesTheSelectionOrTheCell) {
    Sheet().SetCellValue(t2, 1, 1, 4);
    Sheet().SetCellFormula(t2, 1, 4, "A1*3+1");
    struct Case {
        int start, end;
        const char* value;
    };
    // The selection, the whole formula for an empty one, the cell itself
    // without any.
    const Case cases[] = {{0, 4, "12"}, {3, 3, "13"}, {-1, -1, "13"}};
    for (const Case& c : cases) {
        DeveloperToolFields fields;
        fields.cell = "D1";
        fields.formula = "=A1*3+1";
        fields.formulaSelStart = c.start + 1;
        fields.formulaSelEnd = c.end + 1;
        if (c.start < 0)
            fields.formulaSelStart = fields.formulaSelEnd = -1;
        tool.GetValue(fields);
        EXPECT_EQ(fields.value, c.value) << c.start;
    }
    DeveloperToolFields empty;
    empty.value = "old";
    tool.GetValue(empty);
    EXPECT_EQ(empty.value, "");
}

TEST_F(DeveloperToolTest, SetStoresATextUnparsedOrANumberWithoutDollarsAndCommas) {
    DeveloperToolFields fields;
    fields.cell = "E4";
    fields.value = "=1+1";
    fields.setAsText = true;
    tool.Set(fields);
    EXPECT_EQ(Sheet().GetCellFormula(t2, 4, 5), "");
    EXPECT_EQ(Sheet().GetCellText(t2, 4, 5), "=1+1");

    fields.cell = "E5";
    fields.value = "$1,234.5";
    fields.setAsText = false;
    tool.Set(fields);
    EXPECT_EQ(fields.value, "1234.5");
    EXPECT_EQ(Sheet().GetCellValue(t2, 5, 5), 1234.5);
}

TEST_F(DeveloperToolTest, ShowColAndShowRowMakeHiddenCellsVisible) {
    // Column C hidden and formatted down to the last used row, rows 2 to 4
    // hidden.
    Sheet().SetCellValue(t2, 6, 1, 1);
    const long last = Sheet().GetEndRow();
    ASSERT_GE(last, 6);
    Sheet().SetRowColHid(3, 3, 1, 0);
    Sheet().SetCellSize(0, 3, 0);
    Sheet().SetSel(1, 3, last, 3);
    Sheet().SetCellSetting("0.00");
    Sheet().SetRowColHid(2, 4, 1, 1);
    Sheet().SetSel(1, 1, 1, 1);
    ASSERT_EQ(Sheet().GetColWidthTp(3), 0);

    DeveloperToolFields fields;
    fields.col = "C";
    fields.row = 0;
    tool.ShowCol(fields);
    EXPECT_EQ(Sheet().GetCellSize(0, 3), 2342);
    EXPECT_GT(Sheet().GetColWidthTp(3), 0);
    auto settingAt = [&](long row) {
        Sheet().SetSel(row, 3, row, 3);
        return Sheet().GetCellSetting();
    };
    for (long row = 1; row < last; ++row)
        EXPECT_EQ(settingAt(row), "General") << row;
    EXPECT_EQ(settingAt(last), "0.00");

    // A number names the column too; 0 and a text that is no column do nothing.
    fields.colWidth = 3000;
    for (const char* none : {"0", "C3", ""}) {
        fields.col = none;
        tool.ShowCol(fields);
        EXPECT_EQ(Sheet().GetCellSize(0, 3), 2342) << none;
    }
    fields.col = "3";
    tool.ShowCol(fields);
    EXPECT_EQ(Sheet().GetCellSize(0, 3), 3000);

    fields.row = 0;
    tool.ShowRow(fields);
    for (long row = 1; row <= last; ++row)
        EXPECT_EQ(Sheet().GetRowHid(row), 0) << row;

    Sheet().SetRowColHid(3, 3, 1, 1);
    fields.row = 3;
    fields.rowHeight = 400;
    tool.ShowRow(fields);
    EXPECT_EQ(Sheet().GetRowHid(3), 0);
    EXPECT_EQ(Sheet().GetCellSize(3, 0), 400);
    EXPECT_FALSE(source->doc.IsModified());
}

// Every return of the folder is opened and saved again (the others are
// left alone), a file that does not open gives an error line, and each
// saved file opens again afterwards.
TEST_F(DeveloperToolTest, TheSaveBatchOpensAndSavesEveryReturnOfTheFolder) {
    const std::string folder = box->Path("T2Test");
    std::filesystem::create_directories(folder + "/sub");
    for (const char* name : {"2.t252", "101.t252", "sub/5.t252"})
        ASSERT_TRUE(source->doc.OnSaveDocument((folder + "/" + name).c_str()));
    std::ofstream(folder + "/notes.txt") << "not a return";
    std::ofstream(folder + "/bad.t252") << "not a return either";
    // Saved long ago, so that a new save shows.
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    for (const char* name : {"2.t252", "101.t252", "sub/5.t252"})
        std::filesystem::last_write_time(folder + "/" + name, longAgo);
    const auto before = std::filesystem::last_write_time(folder + "/2.t252");

    DeveloperToolFields fields;
    fields.returnsFolder = folder.c_str();
    fields.errors = {"an old line"};
    responder.Answer(IDOK).Answer(IDOK); // the reader's note on bad.t252, "All Saved."
    tool.RunBatch(DeveloperBatch::Save, fields);

    std::vector<CString> saved = frame.saved;
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, (std::vector<CString>{(folder + "/101.t252").c_str(),
                                           (folder + "/2.t252").c_str()}));
    EXPECT_EQ(fields.errors, std::vector<CString>{("Error on " + folder + "/bad.t252").c_str()});
    EXPECT_GT(std::filesystem::last_write_time(folder + "/2.t252"), before);
    EXPECT_EQ(std::filesystem::last_write_time(folder + "/sub/5.t252"), before);
    EXPECT_GE(frame.waits, 2);
    const auto boxes = responder.MessageBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "All Saved.");

    ToolOpenerHost again;
    again.make = opener.make;
    for (const char* name : {"2.t252", "101.t252"})
        EXPECT_NE(::OpenReturnFile(again, app, (folder + "/" + name).c_str(), false), nullptr)
            << name;
}

TEST(DeveloperBatchNames, CreateNamesItsOutputByTheReturnsNumber) {
    const struct {
        const char* path;
        const char* output;
    } cases[] = {
        {"/t/2.t252", "2.cor"},         {"/t/101.t252", "101.xml"}, {"/t/abc.t252", ""},
        {"/t/1500.t252", ""},           {"/t/1000.t252", "1000.xml"}, {"/t/0.t252", "0.cor"},
        {"/t/12.t252", "12.cor"},       {"/t/007.t252", "007.xml"}, {"/t/3.a.t252", "3.cor"},
        {"5.t252", ""},                 {"C:\\t\\2.t252", "2.cor"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BatchOutputName(c.path), c.output) << c.path;
}

} // namespace
