// The GIFI input forms' fixture: a return of the gifi_src/ templates on a
// headless details view whose in-cell editor is the editing tests'
// stand-in (with the code picked from a description list), the forms added
// from their templates as the forms tree adds them, and a Vexa.dat with a
// few codes of each section.
#pragma once

#include "editing/editing_fixture.h"

#include "Ledgerly/forms/GifiInputRules.h"
#include "T2Data/ContractCells.h"

#include <set>

namespace gifi_test {

using editing_test::Col;

inline constexpr const char* kVexaDat =
    "[TITLES]\r\nS100=S100,Balance sheet\r\nS101=S101,Opening balance sheet\r\n"
    "S125=S125,Income statement\r\nS140=S140,Summary\r\n"
    "[ASSETS]\r\n0=1001:Cash and deposits\r\n1=1060:Accounts receivable\r\n"
    "2=1599:Total current assets\r\n3=2599:Total assets\r\n"
    "[LIBILITIES]\r\n0=2620:Amounts payable and accrued liabilities\r\n1=3499:Total liabilities\r\n"
    "[EQUITY]\r\n0=3500:Common shares\r\n1=3620:Total shareholder equity\r\n"
    "[RETAIN]\r\n0=3660:Retained earnings/deficit - start\r\n"
    "[REVENUE]\r\n0=8000:Trade sales of goods and services\r\n1=8089:Total sales of goods and "
    "services\r\n2=8299:Total revenue\r\n"
    "[SALESCOST]\r\n0=8320:Purchases/cost of materials\r\n1=8518:Cost of sales\r\n"
    "[OPERATINGEXP]\r\n0=8521:Advertising\r\n1=8100:Misplaced code\r\n"
    "[FARMINGREV]\r\n0=9370:Grains and oilseeds\r\n"
    "[FARMINGEXP]\r\n0=9661:Containers, twine and baling wire\r\n";

inline const CString kInvalidCode = "Invalid Code entered in this section!";
inline const CString kHint =
    "\n\n*** Double-click the column of \"Field code\" to show code list for this section. ***";
inline const CString kPresetCode =
    "This code has been entered by default on this form, please remove the code.";

class GifiView : public editing_test::EditingView {
public:
    using EditingView::EditingView;
    int chosen = 0;
    int GetEditorChosenCode() override { return chosen; }
};

class GifiHost : public editing_test::PanedHost {
public:
    CSheet_main* templates = nullptr;
    CSheet_main* GetTemplateWorksheet() override { return templates; }
};

class GifiFormsTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        InstallFixtureTemplates();
        WriteVexaDat(kVexaDat);
        window = MakeViewStandIn(&messages);
        view = std::make_unique<GifiView>(&host, options);
        host.view = view.get();
        pane.host = &host;
        pane.view = view.get();
        host.pane = &pane;
        ASSERT_TRUE(view->CreateWorksheet(window));
        ASSERT_TRUE(templates.Create(CSheet_main::kClassName, "GRX", 0, RECT{}, window, 1071));
        host.templates = &templates;
        MoveWindow(Sheet().GetSafeHwnd(), 0, 0, 800, 500, TRUE);
        ASSERT_TRUE(view->LoadMainWorkbook());
        ShowWindow(Sheet().GetSafeHwnd(), SW_SHOW);
        view->m_bLoadDone = 1;
    }
    void TearDown() override {
        DefaultHeadlessBackend().ClearKeyStates();
        view.reset();
        templates.Release();
        DestroyWindow(window);
        FormsTest::TearDown();
    }
    CSheet_main& Sheet() { return *view->GetSheet(); }
    // The form's sheets from its template, as the forms tree has them made.
    void Add(FORM_TYPE form) {
        if (host.held.count(form))
            return;
        if (FormNumberOf(form) == FormNumberOf(forms::S125) && CopyNumberOf(form) > host.maxCopy)
            host.maxCopy = CopyNumberOf(form);
        host.held.insert(form);
        ASSERT_TRUE(view->AddFormSheets(form));
    }
    // The form page selected in the tree and displayed.
    int Show(FORM_TYPE form, int page) {
        Add(form);
        host.selected = form;
        host.page = page;
        return view->ShowFormPage(form, page);
    }
    int Index(FORM_TYPE form, int page) { return view->SheetIndexOf(form, page); }
    CString Text(FORM_TYPE form, int page, const char* col, int row) {
        return view->GetCellText(Index(form, page), row, Col(col));
    }
    // A code typed straight into the sheet, recalculated (the flags follow).
    void PutCode(FORM_TYPE form, int page, const char* col, int row, const char* code) {
        Sheet().SetCellText(Index(form, page), row, Col(col), code);
        Sheet().Recal();
    }
    // Whether a row of a page is hidden (asked on the page's sheet, the
    // displayed one put back).
    bool Hidden(FORM_TYPE form, int page, int row) {
        const long shown = Sheet().GetIndex();
        Sheet().SetIndex(Index(form, page));
        const bool hidden = Sheet().GetRowHid(row) != 0;
        Sheet().SetIndex(shown);
        return hidden;
    }
    void HideRows(FORM_TYPE form, int page, int first, int last) {
        const long shown = Sheet().GetIndex();
        Sheet().SetIndex(Index(form, page));
        Sheet().SetRowColHid(first, last, 1, 1);
        Sheet().SetIndex(shown);
    }
    int Flag(FORM_TYPE form, int page, int row) {
        const cells::Address* flags =
            gifi_input::RowFlagsOf(gifi_input::GifiFormOf(form), page);
        return gifi_input::RowFlagOf(view->GetCellValue(Index(form, page), row, flags->firstCol));
    }
    std::vector<CString> Boxes() const {
        std::vector<CString> texts;
        for (const MessageBoxRequest& box : responder.MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    AppOptions options;
    GifiHost host;
    editing_test::RecordingPane pane;
    CSheet_main templates;
    std::vector<RecordedMessage> messages;
    HWND window = nullptr;
    std::unique_ptr<GifiView> view;
};

} // namespace gifi_test
