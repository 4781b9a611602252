// A new return, headless: the starting forms added in their order with the
// flagged forms' sheets and the folders opened, the dialog's four answers
// entered into their cells as typed entries, T2 page 1 shown, and the
// answers kept by a save and an open of the file.
#include "forms_test_support.h"
#include "headless_return.h"

#include "Ledgerly/forms/DetailsBlock.h"
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/shell/NewReturnFill.h"
#include "Ledgerly/shell/ReturnFileOpener.h"
#include "T2Data/ContractCells.h"
#include "T2Data/FormCodeTable.h"

#include <filesystem>
#include <memory>
#include <set>

namespace {

const std::string kNewReturnTemplates = NEWRETURN_FIXTURE_TPL;

// The forms pane recording the forms added to it, in order.
class RecordingPane : public TreePane {
public:
    using TreePane::TreePane;
    std::vector<FORM_TYPE> added;
    BOOL AddForm(FORM_TYPE form, BOOL sheets, BOOL notices, BOOL confirm) override {
        added.push_back(form);
        EXPECT_TRUE(sheets && notices && !confirm);
        return TreePane::AddForm(form, sheets, notices, confirm);
    }
};

struct NewReturnParts {
    NewReturnParts(AppState& app, CSheet_main& templates, HWND window) : doc(app, nullptr) {
        doc.templates = &templates;
        view = std::make_unique<DetailsViewCore>(&doc, app.options);
        ok = view->CreateWorksheet(window) && view->LoadMainWorkbook();
        pane = std::make_unique<RecordingPane>(doc, *view);
        doc.AttachPanes(pane.get(), view.get());
    }
    ~NewReturnParts() { doc.AttachPanes(nullptr, nullptr); }
    FileDoc doc;
    std::unique_ptr<DetailsViewCore> view;
    std::unique_ptr<RecordingPane> pane;
    bool ok = false;
};

class OpenerForNewReturns : public ReturnOpenerHost {
public:
    std::function<std::unique_ptr<FileReturn>()> make;
    std::vector<std::unique_ptr<FileReturn>> returns;
    void PrepareToOpen() override {}
    VexaDocCore* FindOpenReturn(const CString&) override { return nullptr; }
    void ActivateReturn(VexaDocCore*) override {}
    bool AskPassword(const CString&) override { return false; }
    VexaDocCore* CreateReturn(const CString& path) override {
        returns.push_back(make());
        returns.back()->doc.SetPathName(path);
        return &returns.back()->doc;
    }
    void CloseReturn(VexaDocCore*) override {}
    std::vector<CString> RecentFiles() const override { return {}; }
    void SetRecentFiles(const std::vector<CString>&) override {}
    void AddRecentReturn(const CString&) override {}
    void HideStartScreen() override {}
};

class NewReturnTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        for (const auto& entry : std::filesystem::directory_iterator(kNewReturnTemplates))
            std::filesystem::copy_file(entry.path(), TemplateFolder() + "/" +
                                                         entry.path().filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
        window = MakeViewStandIn(&messages);
        ASSERT_TRUE(templates.Create(CSheet_main::kClassName, "GRX", 0, RECT{}, window, 1071));
        app.started = 1;
        parts = std::make_unique<NewReturnParts>(app, templates, window);
        ASSERT_TRUE(parts->ok);
        answers.start = COleDateTime(2025, 4, 1, 0, 0, 0);
        answers.end = COleDateTime(2026, 3, 31, 0, 0, 0);
        answers.jurisdiction = "ON";
        answers.naicsCode = "541210";
    }
    void TearDown() override {
        parts.reset();
        opener.returns.clear();
        templates.Release();
        DestroyWindow(window);
        FormsTest::TearDown();
    }
    // The entry recorded for a cell, "" when none is.
    static CString EntryOf(const DetailsViewCore& view, const cells::Address& cell) {
        CString sheet = view.GetSheet()->GetWSName(view.SheetIndexOf(cell.form, cell.page));
        CString key;
        key.Format("S=%s,R=%d,C=%d", sheet.GetString(), cell.firstRow, cell.firstCol);
        const auto found = view.Entries().find(key);
        return found == view.Entries().end() ? CString() : found->second;
    }

    AppState app;
    std::vector<RecordedMessage> messages;
    HWND window = nullptr;
    CSheet_main templates;
    std::unique_ptr<NewReturnParts> parts;
    NewReturnAnswers answers;
    OpenerForNewReturns opener;
};

TEST_F(NewReturnTest, TheStartingFormsComeInOrderWithTheFlaggedSheetsAndOpenFolders) {
    ASSERT_TRUE(FillNewReturn(parts->doc, answers));
    const std::vector<FORM_TYPE> order{forms::T2,   forms::S1,   forms::S50,  forms::S100,
                                       forms::S125, forms::S141, forms::INFO, forms::ASSOCIATED};
    EXPECT_EQ(parts->pane->added, order);
    for (FORM_TYPE form : order)
        EXPECT_TRUE(parts->pane->HasForm(form)) << form;
    // The flagged forms' sheets are in the workbook, their forms not in the tree.
    for (FORM_TYPE form : {forms::S5, forms::S7, forms::S53}) {
        EXPECT_GT(parts->view->SheetIndexOf(form, 1), 0) << form;
        EXPECT_FALSE(parts->pane->HasForm(form)) << form;
    }
    for (int folder : {FormsTree::kFederalFolder, FormsTree::kOtherFolder}) {
        const TreeItem item = parts->pane->tree.FindFormItem(FORM_TYPE(folder));
        ASSERT_NE(item, kNoTreeItem);
        EXPECT_TRUE(parts->pane->memory.Find(item)->expanded) << folder;
    }
    int page = 0;
    EXPECT_EQ(parts->pane->GetSelectedFormId(&page), forms::T2);
    EXPECT_EQ(page, 1);
    EXPECT_TRUE(responder.MessageBoxes().empty());
}

TEST_F(NewReturnTest, TheFourAnswersAreTypedEntriesThatASaveAndAnOpenKeep) {
    ASSERT_TRUE(FillNewReturn(parts->doc, answers));
    DetailsViewCore& view = *parts->view;
    const struct {
        const cells::Address& cell;
        const char* entry; // kind (1 amount, 0 text); what was typed
    } entered[] = {
        {cells::T2TaxYearStartEntry, "1;45748.00"},
        {cells::T2TaxYearEndEntry, "1;46112.00"},
        {cells::T2AlbertaJurisdiction, "0;ON"},
        {cells::InfoNaicsCodeEntry, "0;541210"},
    };
    for (const auto& e : entered)
        EXPECT_EQ(EntryOf(view, e.cell), e.entry) << e.cell.a1;
    // The dates the rest of the program reads follow the entries.
    EXPECT_EQ(parts->doc.GetTaxYearStart().Format("%Y/%m/%d"), "2025/04/01");
    EXPECT_EQ(parts->doc.GetTaxYearEnd().Format("%Y/%m/%d"), "2026/03/31");

    const std::string path = box->Path("returns") + "/New.t252";
    std::filesystem::create_directories(box->Path("returns"));
    ASSERT_TRUE(parts->doc.OnSaveDocument(path.c_str()));
    opener.make = [this] { return std::make_unique<FileReturn>(app, templates, window); };
    ASSERT_NE(OpenReturnFile(opener, app, CString(path.c_str()), false), nullptr);
    const FileReturn& back = *opener.returns.back();
    for (const auto& e : entered)
        EXPECT_EQ(EntryOf(*back.view, e.cell), e.entry) << e.cell.a1;
    EXPECT_EQ(back.doc.GetTaxYearEnd().Format("%Y/%m/%d"), "2026/03/31");
    const auto& jurisdiction = cells::T2AlbertaJurisdiction;
    EXPECT_EQ(back.view->GetFormText(jurisdiction.form, jurisdiction.page, jurisdiction.a1), "ON");
}

} // namespace
