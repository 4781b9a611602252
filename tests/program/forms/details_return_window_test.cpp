// The details block and imported lines reached through the return window:
// the document tells the view its file version and whether it was
// imported, adds a missing form through its forms pane, and the child
// frame's SetLineValue writes an amount on the return.
#include "forms_test_support.h"
#include "lines_test_support.h"

#include "Ledgerly/forms/DetailsBlock.h"
#include "Ledgerly/shell/AppState.h"
#include "Ledgerly/shell/ChildFrameCore.h"
#include "Ledgerly/shell/FormsPane.h"
#include "Ledgerly/shell/VexaDocCore.h"
#include "platform/archive.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// SetUp installs this text in TemplateFolder() before the view is asked to load its main workbook.
const std::string kWindowTemplates = DETAILS_FIXTURE_TPL;

// A forms pane that adds a form's pages as the tree will.
class PagesFormsPane : public FormsPane {
public:
    // Not owned. AddForm dereferences it with no null check, so SetUp points it at the fixture's
    // view before any form can be added.
    DetailsViewCore* view = nullptr;
    // Forms whose pages went in, in the order added. HasForm and GetFormMap answer from this list,
    // and RemoveForm leaves it as it is.
    std::vector<FORM_TYPE> held;
    struct AddCall {
        FORM_TYPE form;
        BOOL createSheets, showNotices, confirm;
    };
    // Each request is logged before the pages are tried, so a failed add counts here too, while
    // held records successes alone.
    std::vector<AddCall> adds;

    BOOL AddForm(FORM_TYPE form, BOOL createSheets, BOOL showNotices, BOOL confirm) override {
        adds.push_back({form, createSheets, showNotices, confirm});
        // On failure the form stays out of held, so HasForm goes on answering FALSE for it.
        if (!AddFormPages(*view, form))
            return FALSE;
        held.push_back(form);
        return TRUE;
    }
    void RemoveForm(FORM_TYPE) override {}
    int GoToForm(FORM_TYPE, int) override { return 1; }
    int GoToSheet(const CString&) override { return 1; }
    FORM_TYPE GetSelectedFormId(int*) const override { return FORM_TYPE(2); }
    bool HasSelection() const override { return false; }
    BOOL HasForm(FORM_TYPE form) const override {
        for (FORM_TYPE f : held)
            if (f == form)
                return TRUE;
        return FALSE;
    }
    std::vector<FORM_TYPE> GetFormMap() const override { return held; }
    int GetCopyPosition(FORM_TYPE) const override { return 0; }
    BOOL IsUpdating() const override { return FALSE; }
    void SerializeTree(CArchive&, BOOL) override {}
    void EditComments() override {}
    void RunPaneCommand() override {}
    void RepaintTree() override {}
    void ScrollByWheel(WPARAM, LPARAM) override {}
    bool ContainsScreenPoint(POINT) const override { return false; }
};

// A frame host without a window: commands do nothing and queries give fixed answers. The forms
// dialog reports IDCANCEL and both saves report FALSE, so code that depends on them takes its
// refusal path.
class QuietFrame : public ChildFrameHost {
public:
    void SetFrameCaption(const CString&) override {}
    void SetMainCaption(const CString&) override {}
    bool IsFrameMaximized() const override { return false; }
    void FocusWorksheet() override {}
    void ShowFormsColumn(bool) override {}
    bool IsMainMenuBarShown() const override { return true; }
    void ToggleMainMenuBar() override {}
    void PostClose() override {}
    bool IsDialogInFront() const override { return false; }
    bool IsInDetailsView(POINT) const override { return false; }
    INT_PTR RunAddFormsDialog(int, BOOL, std::vector<FORM_TYPE>*) override { return IDCANCEL; }
    BOOL SaveReturn(const CString&) override { return FALSE; }
    BOOL SaveReturnAs() override { return FALSE; }
    void SendOptionsCommand() override {}
    void ShowOptions(int) override {}
    void ActivateFrame() override {}
};

class DetailsReturnWindowTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        InstallTemplates(kWindowTemplates, TemplateFolder());
        window = MakeViewStandIn(&messages);
        // The document and the view each need the other. The document is built first without
        // panes, the view is given its pointer, and AttachPanes then closes the loop. The frame
        // comes after, since it takes the document by reference.
        doc = std::make_unique<VexaDocCore>(app, nullptr);
        view = std::make_unique<DetailsViewCore>(doc.get(), app.options);
        pane.view = view.get();
        doc->AttachPanes(&pane, view.get());
        frame = std::make_unique<ChildFrameCore>(frameHost, *doc);
        ASSERT_TRUE(view->CreateWorksheet(window));
        ASSERT_TRUE(view->LoadMainWorkbook());
    }
    void TearDown() override {
        // Teardown undoes the links in reverse: the frame goes before the document it was given,
        // and the panes are detached before the view is freed, so the document is not left with a
        // dangling pointer. The window outlives the view that made its worksheet on it.
        frame.reset();
        doc->AttachPanes(nullptr, nullptr);
        view.reset();
        doc.reset();
        DestroyWindow(window);
        FormsTest::TearDown();
    }

    AppState app;
    std::vector<RecordedMessage> messages;
    HWND window = nullptr;
    PagesFormsPane pane;
    QuietFrame frameHost;
    std::unique_ptr<VexaDocCore> doc;
    std::unique_ptr<DetailsViewCore> view;
    std::unique_ptr<ChildFrameCore> frame;
};

TEST_F(DetailsReturnWindowTest, TheChildFrameWritesAnAmountByLineAddingTheFormThroughThePane) {
    // No form has been added yet, so this write has to bring in S9 by way of the pane before it
    // can store 1500.
    EXPECT_TRUE(frame->SetLineValue(300, forms::S9, 1500));
    ASSERT_EQ(pane.adds.size(), 1u);
    EXPECT_EQ(pane.adds[0].form, forms::S9);
    EXPECT_TRUE(pane.adds[0].createSheets);
    EXPECT_TRUE(pane.adds[0].showNotices);
    EXPECT_FALSE(pane.adds[0].confirm);
    // Looked up after the write, because the S9 sheet is added during that call.
    const int s9 = view->SheetIndexOf("S9");
    EXPECT_EQ(view->GetSheet()->GetCellValue(s9, 20, 9), 1500);
    // The amount is held twice: as the number 1500 in the sheet cell, and as text with two
    // decimals in the entry keyed by the same sheet, row and column.
    EXPECT_EQ(view->Entries().at(view->MakeCellKey(s9, 20, 9)), "1;1500.00");
    EXPECT_TRUE(doc->IsModified());
    // S9 is now held, so an unknown line is refused without a second request to the pane; the
    // count stays at 1.
    EXPECT_FALSE(frame->SetLineValue(999, forms::S9, 1));
    EXPECT_EQ(pane.adds.size(), 1u);
}

TEST_F(DetailsReturnWindowTest, TheDocumentsFileVersionDecidesTheKeyMoves) {
    ASSERT_TRUE(pane.AddForm(forms::S4, TRUE, TRUE, FALSE));
    CArchive out;
    // A closing balance of page 7 as files before 290 kept it on page 6.
    WriteDetailsBlock(out, {{"S=S4_6,R=10,C=20", "1;6.00"}}, {}, {});
    // The same saved entry is read under three settings. The first two rows differ in version
    // alone, 289 against 300, and the last two in the imported flag alone, so each change of
    // outcome has one cause.
    const struct {
        int version;
        BYTE imported;
        const char* lands; // null: left behind
    } cases[] = {
        // Moved to page 7, then carried as next year's opening balance.
        {289, 0, "S=S4_7,R=9,C=5"},
        {300, 0, "S=S4_6,R=10,C=20"},
        // Not moved, so no carry-forward rule names it.
        {300, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // Both values are set before SerializeData, which takes no version or flag of its own and
        // depends on the document for them.
        doc->m_nFileVersion = c.version;
        doc->m_bImported = c.imported;
        // Drops what the previous case loaded. Without it, the entry from the second case would
        // still be there in the third, which expects none.
        view->ClearFormEntries(forms::S4, FALSE);
        // A new archive over the same bytes lets every case read the block from its start.
        CArchive in(out.GetBuffer());
        view->SerializeData(in, TRUE);
        // The total is checked as well as the key: for version 289, one entry at S4_7,R=9,C=5 also
        // shows that nothing stayed under the old S4_6 key.
        EXPECT_EQ(view->Entries().size(), c.lands ? 1u : 0u);
        if (c.lands) {
            EXPECT_TRUE(view->Entries().count(c.lands));
        }
    }
}

} // namespace
