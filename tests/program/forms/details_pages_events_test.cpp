// Showing forms and pages, the engine's events, the view's user message and
// timers, the post-load step and the cell action, headless on the fixture
// templates of pages_src/ with a faked return and forms pane. The view's
// window here hands its messages to the view as the real one does, so the
// timers and posted codes run through the same door.
#include "forms_test_support.h"
#include "lines_test_support.h"

#include "Ledgerly/forms/ActionDirectives.h"
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/res/MenuTables.h"
#include "Ledgerly/shell/AppOptions.h"
#include "Ledgerly/shell/FormsPane.h"
#include "Ledgerly/shell/LineCellLookup.h"
#include "T2Data/ContractCells.h"
#include "engine/GRX.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace {

// Installed into TemplateFolder() by SetUp, which has to happen before the view loads its main
// workbook. The flag picture is left out there on purpose of one test, which first needs it
// missing and then copies it in itself.
const std::string kPagesTemplates = PAGES_FIXTURE_TPL;
const std::string kPagesFlagPicture = FLAG_PICTURE_EMF;

// A COLORREF holds blue, green and red from the high byte down, so this is red 0, green 128, blue
// 0. Colour() gives it to cells whose action should lead to where their value is entered.
constexpr COLORREF kGreen = 0x008000;

class PagesView;

// The forms pane: what the view asks of the tree, recorded; going to a form
// activates its page as the tree does.
class PagesPane : public FormsPane {
public:
    void SerializeTree(CArchive&, BOOL) override {}
    // Neither pointer is owned. SetUp aims view at the fixture's view and held at the host's set
    // of forms; AddForm and GoToSheet refuse while view is null, and GoToForm then just records.
    DetailsViewCore* view = nullptr;
    std::set<FORM_TYPE>* held = nullptr;
    std::vector<std::pair<FORM_TYPE, int>> goTo;
    std::vector<CString> sheets;
    std::vector<FORM_TYPE> added;
    std::vector<std::pair<FORM_TYPE, int>> itemPages;

    // The request is recorded before it is tried, so a failed add still shows in added. The form
    // enters the held set only after its pages were copied, which keeps the set free of forms
    // without sheets.
    BOOL AddForm(FORM_TYPE form, BOOL, BOOL, BOOL) override {
        added.push_back(form);
        if (!view || !AddFormPages(*view, form))
            return FALSE;
        if (held)
            held->insert(form);
        return TRUE;
    }
    void RemoveForm(FORM_TYPE) override {}
    // Recorded first and answered with 0 whatever the activation returned, so a test can check the
    // requested form and page even if the workbook has no sheet for them.
    int GoToForm(FORM_TYPE form, int page) override {
        goTo.emplace_back(form, page);
        if (view)
            view->ActivateFormPage(&form, page);
        return 0;
    }
    // The name is noted even when it is refused. A name that is no form, or a sheet the workbook
    // lacks, gives 1; otherwise the call goes on through GoToForm, so one success leaves an entry
    // both in sheets and in goTo.
    int GoToSheet(const CString& sheetName) override {
        sheets.push_back(sheetName);
        int page = -1;
        const FORM_TYPE form = GetFormTypeFromName(sheetName, &page);
        if (form == FORM_TYPE(-1) || !view || view->SheetIndexOf(sheetName) == -1)
            return 1;
        return GoToForm(form, page);
    }
    void SetFormItemPage(FORM_TYPE form, int page) override { itemPages.emplace_back(form, page); }
    // Answers with id 2, the one the tab test below uses for a folder title, so the pane itself
    // has no form selected. The page pointer is optional.
    FORM_TYPE GetSelectedFormId(int* page) const override {
        if (page)
            *page = 1;
        return FORM_TYPE(2);
    }
    bool HasSelection() const override { return false; }
    BOOL HasForm(FORM_TYPE) const override { return FALSE; }
    std::vector<FORM_TYPE> GetFormMap() const override { return {}; }
    int GetCopyPosition(FORM_TYPE) const override { return 0; }
    BOOL IsUpdating() const override { return FALSE; }
    void EditComments() override {}
    void RunPaneCommand() override {}
    void RepaintTree() override {}
    void ScrollByWheel(WPARAM, LPARAM) override {}
    bool ContainsScreenPoint(POINT) const override { return false; }
};

// The return: every call of the post-load step and the cell action noted in
// order.
class PagesHost : public LinesReturnHost {
public:
    // Both point at members of the fixture and are not owned. SetUp sets pane before the workbook
    // is loaded, and templates once that worksheet has been created.
    PagesPane* pane = nullptr;
    CSheet_main* templates = nullptr;
    std::vector<std::string> steps;
    std::vector<std::pair<FORM_TYPE, int>> history;
    std::vector<int> options;
    std::vector<bool> busy;
    // Read through IsLayoutRequested. While it is true, showing a page that was laid out already
    // lays it out again.
    bool layout = false;
    // The ampersand is there for the title test: ShowForm has to double it, or a window text would
    // take it as the mark of a shortcut letter.
    CString title = "Schedule & notes";
    CString subtitle;
    CString businessName;
    CString nameButton;
    int results = 0;
    int arrows = 0;

    FormsPane* GetFormsPane() const override { return pane; }
    CSheet_main* GetTemplateWorksheet() override { return templates; }
    void CloseOpeningDialog() override { steps.push_back("close opening"); }
    void UpdateTitles() override { steps.push_back("titles"); }
    void AddReturnToWindowMenu() override { steps.push_back("window menu"); }
    void UpdateStatusBar() override { steps.push_back("status bar"); }
    void RememberBarVisibility() override { steps.push_back("bars"); }
    CString GetBusinessName() const override { return businessName; }
    void SetBusinessNameText(const CString& name) override { nameButton = name; }
    int AddHistoryEntry(FORM_TYPE form, int page) override {
        history.emplace_back(form, page);
        return 0;
    }
    // Gives the same title for each form; the subtitle is written only when the caller passes a
    // place for it.
    CString GetFormDisplayTitle(FORM_TYPE, CString* sub) const override {
        if (sub)
            *sub = subtitle;
        return title;
    }
    bool IsLayoutRequested() const override { return layout; }
    void SetBusy(bool on) override { busy.push_back(on); }
    void ShowOptions(int page) override { options.push_back(page); }
    // The layout change places the frame's arrow again.
    void ShowArrow() override { ++arrows; }
    void UpdateResults() override { ++results; }
};

// The view with its window's controls and the editing controller's calls
// recorded.
class PagesView : public DetailsViewCore {
public:
    using DetailsViewCore::DetailsViewCore;
    std::vector<CString> tabs;
    // Tells a SetPageTabs call with an empty list, as for a form of one page, from no call at all;
    // tabs alone is empty in both cases.
    bool tabsSet = false;
    CString titleText;
    int relayouts = 0;
    int focus = 0;
    std::vector<CString> messages;
    int selChanges = 0;
    int engineSelChanges = 0;
    // Counts EditingCommit calls. The override does not reach the base class, so a test sees that
    // a commit was asked for, not its effect on a cell.
    int commits = 0;
    std::vector<std::pair<int, int>> selected;
    bool editorVisible = false;
    // An empty optional plays the user pressing Cancel; a value plays OK with that text.
    // choiceAnswer works the same way for the related forms dialog.
    std::optional<CString> addressAnswer;
    CString addressShown;
    std::optional<CString> choiceAnswer;
    // -1 stands for no tab under the pointer. Like currentTab it is a plain value the test sets,
    // as there is no real tab control here.
    int tabUnderPointer = -1;
    int currentTab = 0;
    std::vector<int> tabsSelected;
    int tipHides = 0;
    std::vector<std::pair<int, int>> checkBoxes;
    int applyLoss = 0;
    int tabControlShown = 0;
    std::vector<FORM_TYPE> copied;

    // Lets a test ask for the flag picture directly; the result is null as long as the file is not
    // in the install folder.
    HENHMETAFILE Flag() { return GetFlagPicture(); }

protected:
    // Called page by page, so a form is noted only when it differs from the last one noted:
    // several pages of S5 in a row give one entry. A form copied again after another one would
    // appear twice. The base class then does the real copy, which the tests need for their sheets.
    void CopyTemplatePage(CSheet_main& tpl, FORM_TYPE form, int page, int target, int source,
                          const CString& code, const CString& templateName) override {
        if (copied.empty() || copied.back() != form)
            copied.push_back(form);
        DetailsViewCore::CopyTemplatePage(tpl, form, page, target, source, code, templateName);
    }
    void SetPageTabs(const std::vector<CString>& texts) override {
        tabs = texts;
        tabsSet = true;
    }
    void SetTitleText(const CString& title) override { titleText = title; }
    void ShowPageTabControl() override { ++tabControlShown; }
    int GetTabUnderPointer() const override { return tabUnderPointer; }
    int GetCurrentTab() const override { return currentTab; }
    void SelectTab(int index) override { tabsSelected.push_back(index); }
    void RelayOut() override { ++relayouts; }
    void FocusWorksheet() override { ++focus; }
    // Answers IDOK at once, so no message box can hold up a test.
    int ShowMessage(const CString& text, UINT) override {
        messages.push_back(text);
        return IDOK;
    }
    bool IsEditorVisible() const override { return editorVisible; }
    void HideTip() override { ++tipHides; }
    void EditingSelChange(BOOL) override { ++selChanges; }
    void EditingEngineSelChange() override { ++engineSelChanges; }
    void EditingCommit() override { ++commits; }
    // Recorded and then really carried out, so tests can check the requested row and column as
    // well as the worksheet's selection.
    void EditingSelectCell(int row, int col) override {
        selected.emplace_back(row, col);
        DetailsViewCore::EditingSelectCell(row, col);
    }
    BOOL OnCheckBoxSet(int row, int col) override {
        checkBoxes.emplace_back(row, col);
        return TRUE;
    }
    void ShowApplyLossNotice() override { ++applyLoss; }
    // The text offered is kept before the answer is looked at, so a test can check what the dialog
    // would have shown even when it is cancelled. On Cancel the caller's text stays as it was.
    BOOL EditAddress(CString& text) override {
        addressShown = text;
        if (!addressAnswer)
            return FALSE;
        text = *addressAnswer;
        return TRUE;
    }
    // The target is written only when an answer is set, so Cancel leaves the caller's string
    // alone.
    BOOL ChooseRelatedForm(const CString&, CString* target) override {
        if (!choiceAnswer)
            return FALSE;
        *target = *choiceAnswer;
        return TRUE;
    }
};

// The view's window: what reaches it is recorded, then handed to the view
// as the details view's own window does.
constexpr const char* kPagesViewClass = "PagesTestView";
// A window procedure is a plain function and cannot see the fixture, so the list is reached
// through this pointer. It is null outside SetUp to TearDown, and recording is skipped then.
std::vector<RecordedMessage>* g_pagesMessages = nullptr;
// Recording comes before the dispatch, so a timer or code is noted even if the view does nothing
// with it. Only the message and wParam are kept, because an lParam may be a string whose ownership
// passes on. What the view does not take goes to DefWindowProc.
LRESULT CALLBACK PagesViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_pagesMessages && (message == WM_TIMER || message >= WM_USER))
        g_pagesMessages->push_back({message, wParam});
    LRESULT result = 0;
    if (DetailsViewCore::DispatchViewMessage(hwnd, message, wParam, lParam, &result))
        return result;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The class outlives the window and thus the test that registered it, and registering the same
// name twice fails. It is therefore looked up first and registered only when unknown.
HWND MakePagesViewWindow() {
    WNDCLASS known{};
    if (!GetClassInfo(nullptr, kPagesViewClass, &known)) {
        WNDCLASS wc{};
        wc.lpfnWndProc = PagesViewProc;
        wc.lpszClassName = kPagesViewClass;
        RegisterClass(&wc);
    }
    return CreateWindowEx(0, kPagesViewClass, "Details", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                          640, 480, nullptr, nullptr, nullptr, nullptr);
}

class DetailsPagesTest : public FormsTest {
protected:
    // The order matters: templates are installed and host, pane and view are joined before the
    // workbook loads and pages are added, since those steps use them. Message recording starts
    // before the window exists and is cleared at the end, so each test starts with an empty list.
    void SetUp() override {
        FormsTest::SetUp();
        InstallTemplates(kPagesTemplates, TemplateFolder());
        g_pagesMessages = &messages;
        window = MakePagesViewWindow();
        view = std::make_unique<PagesView>(&host, options);
        host.view = view.get();
        host.pane = &pane;
        pane.view = view.get();
        pane.held = &host.held;
        ASSERT_TRUE(view->CreateWorksheet(window));
        // A second worksheet control in the same window holds the templates, apart from the one
        // the view shows; the host hands it out through GetTemplateWorksheet.
        ASSERT_TRUE(templates.Create(CSheet_main::kClassName, "GRX", 0, RECT{}, window, 1071));
        host.templates = &templates;
        // Tests measure columns and aim the mouse at cells by their rectangles, so the worksheet
        // needs a real size.
        MoveWindow(Sheet().GetSafeHwnd(), 0, 0, 600, 400, TRUE);
        ASSERT_TRUE(view->LoadMainWorkbook());
        // The post-load step the load posted waits for the tests that run it.
        MSG posted{};
        // Takes the messages off the queue without dispatching them. The filter covers just this
        // window and WM_USER + 1, so timers and other messages stay, while each code carried by
        // that message is dropped.
        while (PeekMessage(&posted, window, WM_USER + 1, WM_USER + 1, PM_REMOVE)) {
        }
        // Pages are added straight to the view and not through the pane, so neither pane.added nor
        // the held set records them. S500 is left out, which the activation test needs for its
        // case of a form without a sheet.
        for (FORM_TYPE form :
             {forms::T2, forms::S8, forms::S60, forms::T106, forms::AT1, forms::CARRYFORWARD})
            ASSERT_TRUE(AddFormPages(*view, form)) << GetFormCodeName(form).GetString();
        // The applied formulas of T2 page 4 join as they do with the page.
        ASSERT_TRUE(view->ApplyFormulaItems(Index("T2_4")));
        messages.clear();
    }
    // The view goes before the window it lives in, and the recorder pointer is cleared only after
    // DestroyWindow, as that can still send messages. The pointer must not outlast the fixture's
    // vector.
    void TearDown() override {
        view.reset();
        templates.Release();
        DestroyWindow(window);
        g_pagesMessages = nullptr;
        FormsTest::TearDown();
    }
    CSheet_main& Sheet() { return *view->GetSheet(); }
    // -1 when the workbook has no sheet of that name.
    int Index(const char* sheet) const { return view->SheetIndexOf(sheet); }
    // Goes to the view directly, so showing a page leaves pane.goTo and pane.sheets untouched.
    // Those lists then hold only what the view itself asked of the pane.
    int Show(FORM_TYPE form, int page) { return view->ActivateFormPage(&form, page); }
    // Gives a cell of the displayed sheet a font colour.
    void Colour(long row, long col, COLORREF colour) {
        Sheet().SetSel(row, col, row, col);
        Sheet().SetFtColor(colour);
    }
    // The pixels a column takes on screen: 0 when hidden.
    long ColumnWidth(long col) {
        const RECT r = Sheet().CellsToRct(1, col, 1, col);
        return r.right - r.left;
    }
    // The engine selects the cell a user double-clicks before telling.
    BOOL Act(int row, int col) {
        Sheet().SetSel(row, col, row, col);
        return view->OnCellAction(row, col);
    }
    // Keeps the order of arrival and repeats, so a test can count how often one timer fired. For
    // WM_TIMER the wParam is the timer's id.
    std::vector<WPARAM> Timers() const {
        std::vector<WPARAM> fired;
        for (const RecordedMessage& m : messages)
            if (m.message == WM_TIMER)
                fired.push_back(m.wParam);
        return fired;
    }
    bool Fired(WPARAM id) const {
        const std::vector<WPARAM> fired = Timers();
        return std::find(fired.begin(), fired.end(), id) != fired.end();
    }
    void SetRefText(const cells::Address& place, const char* text) {
        view->SetCellText(place.sheet, place.a1, text);
    }

    AppOptions options;
    PagesHost host;
    PagesPane pane;
    CSheet_main templates;
    std::unique_ptr<PagesView> view;
    HWND window = nullptr;
    // Filled by PagesViewProc through g_pagesMessages. Tests clear it before the step they
    // examine, so earlier timers do not count.
    std::vector<RecordedMessage> messages;
};

// ---------------------------------------------------------------- pages

TEST_F(DetailsPagesTest, PageAreaEndsAtTheLineColumnAndTheRowMarker) {
    struct Case {
        const char* what;
        int page;
        int lastRow, lastCol;
    };
    // T2 page 2: "R" headed in K, the marker row 60. Page 3: neither, its
    // last used cell E20.
    const Case cases[] = {
        {"R in K and marker in 60", 2, 59, 10},
        {"no R and no marker", 3, 21, 5},
    };
    for (const Case& c : cases) {
        // Switches the sheet without ActivateFormPage, so the extent is read from a page that has
        // not been laid out or limited yet.
        Sheet().SetIndex(Index(c.page == 2 ? "T2_2" : "T2_3"));
        int lastRow = 0, lastCol = 0;
        EXPECT_FALSE(view->GetFormPageExtent(&Sheet(), &lastRow, &lastCol)) << c.what;
        EXPECT_EQ(lastRow, c.lastRow) << c.what;
        EXPECT_EQ(lastCol, c.lastCol) << c.what;
    }
}

// The limits and the hidden rows and columns come from the same extent as in the test above: page
// 2 ends at row 59 and column 10, so row 60 with the marker and everything checked beyond it is
// hidden.
TEST_F(DetailsPagesTest, ActivatingAPageLimitsAndHidesWhatLiesOutside) {
    EXPECT_EQ(Show(forms::T2, 2), Index("T2_2"));
    EXPECT_EQ(view->GetCurrentForm(), forms::T2);
    EXPECT_EQ(Sheet().GetMxRow(), 59);
    EXPECT_EQ(Sheet().GetMxCol(), 10);
    EXPECT_FALSE(Sheet().GetRowHid(59));
    EXPECT_TRUE(Sheet().GetRowHid(60));
    EXPECT_TRUE(Sheet().GetRowHid(65));
    EXPECT_TRUE(Sheet().GetRowHid(70));
    EXPECT_GT(ColumnWidth(10), 0);
    EXPECT_EQ(ColumnWidth(11), 0); // "R"
    EXPECT_EQ(ColumnWidth(12), 0); // "N"
    EXPECT_EQ(ColumnWidth(13), 0); // M, right of the form
    // Activation has to leave this at 1, also when it fails as for S500 below. The test of the
    // quiet view shows a cell action being ignored while it is 0.
    EXPECT_EQ(view->m_bHandleEvents, 1);

    // A page without "R": every used column stays, and one row more.
    EXPECT_EQ(Show(forms::T2, 3), Index("T2_3"));
    EXPECT_EQ(Sheet().GetMxRow(), 21);
    EXPECT_EQ(Sheet().GetMxCol(), 5);
    EXPECT_FALSE(Sheet().GetRowHid(20));

    // No sheet: -1 and nothing else.
    EXPECT_EQ(Show(forms::S500, 1), -1);
    EXPECT_EQ(view->m_bHandleEvents, 1);
}

// The "Form Font Size" option zooms every page shown; 0 leaves the zoom as
// the worksheet has it.
TEST_F(DetailsPagesTest, APageShowsAtTheFormFontSize) {
    options.formFontSize = 100;
    Show(forms::T2, 2);
    const long normal = ColumnWidth(2);
    ASSERT_GT(normal, 0);
    options.formFontSize = 150;
    // Going to page 3 and back has page 2 activated anew, so the changed option can take effect on
    // it.
    Show(forms::T2, 3);
    Show(forms::T2, 2);
    // Widths follow the zoomed font's measure, so about one and a half.
    const long zoomed = ColumnWidth(2);
    // The tolerance accepts factors from 1.4 to 1.6: a column 60 pixels wide at 100 has to come
    // out between 84 and 96 at 150.
    EXPECT_NEAR(double(zoomed) / double(normal), 1.5, 0.1) << zoomed << " against " << normal;
    options.formFontSize = 0;
    Show(forms::T2, 3);
    Show(forms::T2, 2);
    EXPECT_EQ(ColumnWidth(2), zoomed) << "0 leaves the zoom alone";
}

TEST_F(DetailsPagesTest, ALaidOutPageIsLaidOutAgainOnlyWhenTheFrameAsks) {
    Show(forms::T2, 2);
    // Unhides a row below the page by hand. A second layout would hide it again, so its state
    // afterwards tells whether one took place.
    Sheet().SetRowColHid(65, 65, 0, 1);
    Show(forms::T2, 2);
    EXPECT_FALSE(Sheet().GetRowHid(65)) << "laid out once";
    host.layout = true;
    Show(forms::T2, 2);
    EXPECT_TRUE(Sheet().GetRowHid(65)) << "the frame's layout flag lays it out again";
}

TEST_F(DetailsPagesTest, AnInformationReturnWithoutTheFlagFileShowsWithoutAMessage) {
    EXPECT_EQ(Show(forms::T106, 1), Index("T106"));
    EXPECT_TRUE(view->messages.empty());
    // Asking while the file is missing gives null, and the same view finds the picture after the
    // copy. The failed attempt is therefore not remembered as final.
    EXPECT_EQ(view->Flag(), nullptr);
    std::filesystem::copy_file(kPagesFlagPicture, box->Install() + "/T2Data/caflag.emf",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_NE(view->Flag(), nullptr) << "loaded once the file is there";
}

// The message depends on two cells: the province text in T2 page 8 G10 and the amount in AT1 page
// 2 H20. It comes only if the amount is 0 and the text is neither AB nor MJ, whatever the letter
// case. "ON" with 125 stays quiet because the line already shows an amount.
TEST_F(DetailsPagesTest, AlbertasPageTwoAsksForLine750WhenLine065CannotShow) {
    LineCellLookup lookup;
    host.lookup = &lookup;
    // SetUp copied the pages without telling the host, so the two forms are entered as held here.
    host.held.insert({forms::T2, forms::AT1});
    const CString message =
        "Please claim line 750 on T2 as 'AB' in order to show the amount on line 065 on page 2 on "
        "AT1.";
    struct Case {
        const char* line750;
        double line065;
        bool asks;
    };
    const Case cases[] = {
        {"ON", 0, true},  {"", 0, true},   {"AB", 0, false},
        {"mj", 0, false}, {"Ab", 0, false}, {"ON", 125, false},
    };
    for (const Case& c : cases) {
        view->SetFormText(forms::T2, 8, "G10", c.line750);
        view->SetFormValue(forms::AT1, 2, "H20", c.line065);
        // Cleared after the two cells are set, so only messages from the activation itself are
        // counted.
        view->messages.clear();
        EXPECT_EQ(Show(forms::AT1, 2), view->SheetIndexOf(view->SheetNameOf(forms::AT1, 2)))
            << c.line750;
        if (c.asks) {
            ASSERT_EQ(view->messages.size(), 1u) << c.line750 << " " << c.line065;
            EXPECT_EQ(view->messages[0], message);
        } else {
            EXPECT_TRUE(view->messages.empty()) << c.line750 << " " << c.line065;
        }
    }
    // Page 1 never asks.
    view->SetFormText(forms::T2, 8, "G10", "ON");
    view->SetFormValue(forms::AT1, 2, "H20", 0);
    view->messages.clear();
    Show(forms::AT1, 1);
    EXPECT_TRUE(view->messages.empty());
}

// An empty text or one that starts a directive, such as "~B4" or "{,S60", gives just "Page" and
// the number. Other text gets the page number added unless it already contains "Page". The
// comparison heeds case: "page one" still becomes "page one - Page 1".
TEST_F(DetailsPagesTest, TabTextsComeFromRowTwoOfTheLineColumn) {
    struct Case {
        const char* text;
        int page;
        const char* tab;
    };
    const Case cases[] = {
        {"", 3, "Page 3"},
        {"~B4", 4, "Page 4"},
        {"{,S60", 5, "Page 5"},
        {"Capital cost", 1, "Capital cost - Page 1"},
        {"Class 8 Page 2", 2, "Class 8 Page 2"},
        {"page one", 1, "page one - Page 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetailsViewCore::GetPageTabText(c.text, c.page), c.tab) << c.text;
}

TEST_F(DetailsPagesTest, ShowFormSetsTheTitleAndOneTabPerPage) {
    // The column is looked up on S8_1 and used for S8_2 as well, so the fixture must have "R" in
    // the same column on both sheets.
    const int lineCol = view->FindHeaderColumn(Index("S8_1"), "R");
    ASSERT_GT(lineCol, 0);
    PutItemText(*view, Index("S8_1"), 2, lineCol, "Capital cost");
    PutItemText(*view, Index("S8_2"), 2, lineCol, "Class 8 Page 2");
    host.subtitle = "Capital cost allowance";
    FORM_TYPE form = forms::S8;
    EXPECT_EQ(view->ShowForm(&form), 0);
    // Title and subtitle are joined by a dash, and the ampersand is doubled so that it shows as a
    // single one.
    EXPECT_EQ(view->titleText, "Schedule && notes - Capital cost allowance");
    ASSERT_EQ(view->tabs.size(), 9u);
    EXPECT_EQ(view->tabs[0], "Capital cost - Page 1");
    EXPECT_EQ(view->tabs[1], "Class 8 Page 2");
    EXPECT_EQ(view->tabs[2], "Page 3");
    EXPECT_EQ(view->tabs[3], "Page 4");
    EXPECT_EQ(view->tabs[8], "Page 9");
    EXPECT_EQ(view->commits, 1);
    EXPECT_EQ(view->relayouts, 1);
    EXPECT_EQ(view->m_bHandleEvents, 1);

    // One page: no tabs.
    form = forms::S60;
    view->ShowForm(&form);
    EXPECT_TRUE(view->tabsSet);
    EXPECT_TRUE(view->tabs.empty());
}

// Tab indexes start at 0 and pages at 1, so tab 1 shows S8_2 and tab 4 shows S8_5. Each change
// goes into the history and to the tree, and moves the focus to the worksheet.
TEST_F(DetailsPagesTest, ChangingTabsShowsThePageAndRecordsItInTheHistory) {
    host.selected = forms::S8;
    view->OnPageTabChange(1);
    EXPECT_EQ(Sheet().GetIndex(), Index("S8_2"));
    view->OnPageTabChange(4);
    EXPECT_EQ(Sheet().GetIndex(), Index("S8_5"));
    const std::vector<std::pair<FORM_TYPE, int>> expected{{forms::S8, 2}, {forms::S8, 5}};
    EXPECT_EQ(host.history, expected);
    EXPECT_EQ(pane.itemPages, expected);
    EXPECT_EQ(view->focus, 2);

    // A folder title selected: the form on display keeps its tabs.
    host.selected = FORM_TYPE(2);
    view->OnPageTabChange(2);
    EXPECT_EQ(Sheet().GetIndex(), Index("S8_3"));
}

// ---------------------------------------------------------------- cell action

TEST(ProvinceSchedules, EachProvinceOpensItsSchedule) {
    struct Case {
        const char* province;
        bool hasS5;
        std::optional<std::pair<FORM_TYPE, int>> page;
    };
    using P = std::pair<FORM_TYPE, int>;
    const Case cases[] = {
        {"ON", false, P{forms::S500, 1}}, {"MB", false, P{forms::S383, 2}},
        {"SK", false, P{forms::S411, 2}}, {"BC", false, P{forms::S427, 3}},
        {"NS", false, P{forms::S346, 2}}, {"NO", false, P{forms::S346, 2}},
        {"NB", false, P{forms::S366, 2}}, {"YT", false, P{forms::S443, 2}},
        {"NL", false, P{forms::S5NL, 1}}, {"XO", false, P{forms::S5NL, 1}},
        {"xo", false, P{forms::S5NL, 1}}, {"NU", false, P{forms::S5NU, 1}},
        {"PE", false, P{forms::S5PE, 1}}, {"MJ", false, P{forms::S5, 8}},
        {"ON", true, P{forms::S5, 8}},    {"QC", true, P{forms::S5, 8}},
        {"QC", false, std::nullopt},      {"", false, std::nullopt},
        {"AB", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = DetailsViewCore::ProvinceScheduleFor(c.province, c.hasS5);
        // An assertion that ends the test on a mismatch, since the lines below read c.page and may
        // do so only when both sides have a value.
        ASSERT_EQ(got.has_value(), c.page.has_value()) << c.province;
        if (got) {
            EXPECT_EQ(got->form, c.page->first) << c.province;
            EXPECT_EQ(got->page, c.page->second) << c.province;
        }
    }
}

// A cell's text may hold several directives separated by "|", and the second argument is the
// column acted on. In "?&B-C,E" the columns 2 to 3 lead to target column 5, so column 3 matches
// and column 4 does not.
TEST(ActionDirectives, AddressAndGoToSegmentsAreRead) {
    const auto address = action_directives::FindAddress("~B|?&B-C,E|{,S60", 3);
    ASSERT_TRUE(address);
    EXPECT_EQ(address->firstCol, 2);
    EXPECT_EQ(address->lastCol, 3);
    EXPECT_EQ(address->targetCol, 5);
    EXPECT_FALSE(action_directives::FindAddress("?&B-C,E", 4));
    EXPECT_FALSE(action_directives::FindAddress("?&C-B,E", 2)) << "a range backwards";
    EXPECT_FALSE(action_directives::FindAddress("?&B", 2)) << "no target";
    // A single column is a range of one: D is column 4 and matches itself.
    EXPECT_TRUE(action_directives::FindAddress("?&D,F", 4));

    const auto any = action_directives::FindGoTo("{,S60!B12", 7);
    ASSERT_TRUE(any);
    EXPECT_EQ(any->target, "S60!B12");
    EXPECT_FALSE(any->IsChoiceList());
    EXPECT_FALSE(action_directives::FindGoTo("{C,S60", 4));
    // The first segment is for column C and is passed over; the second names D, column 4, and
    // supplies the target. An empty column, as in "{,S60", matches any column.
    const auto onC = action_directives::FindGoTo("{C,S60|{D,S8", 4);
    ASSERT_TRUE(onC);
    EXPECT_EQ(onC->target, "S8");
    // A semicolon between targets makes it a list to choose from, which the view puts to the user
    // in the related forms dialog.
    EXPECT_TRUE(action_directives::FindGoTo("{,S8!B5;S53!U52", 1)->IsChoiceList());
    EXPECT_FALSE(action_directives::FindGoTo("{,", 1)) << "no target";
    EXPECT_FALSE(action_directives::FindGoTo("{1,S60", 1)) << "no column";
}

// Rows 10 and 11 both lead to C7 on S8_2, that is row 7 and column 3. The whole path is checked:
// the request to the pane, the cell selected and the sheet on display.
TEST_F(DetailsPagesTest, AGreenCellLeadsToWhereItsValueIsEntered) {
    Show(forms::T2, 4);
    Colour(10, 4, kGreen);
    Colour(11, 4, kGreen);
    for (int row : {10, 11}) {
        // The action leaves S8_2 on display, so T2 page 4 has to be shown again before the next
        // row is tried.
        Show(forms::T2, 4);
        pane.sheets.clear();
        view->selected.clear();
        EXPECT_TRUE(Act(row, 4));
        EXPECT_EQ(pane.sheets, std::vector<CString>{"S8_2"}) << row;
        EXPECT_EQ(view->selected, (std::vector<std::pair<int, int>>{{7, 3}})) << row;
        EXPECT_EQ(Sheet().GetIndex(), Index("S8_2")) << row;
    }
    // Busy goes on and off once for each of the two rows, so the mark is taken back after the
    // jump.
    EXPECT_EQ(host.busy, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(view->m_bHandleEvents, 1);
}

TEST_F(DetailsPagesTest, ABlackCellOrAQuietViewDoesNothing) {
    Show(forms::T2, 4);
    // The action still answers TRUE for a cell that leads nowhere, and busy is not set for it.
    EXPECT_TRUE(Act(16, 4));
    EXPECT_TRUE(pane.sheets.empty());
    EXPECT_TRUE(host.busy.empty());

    Colour(10, 4, kGreen);
    // With both flags at 0 even a green cell is ignored. The double click flag has to remain 0
    // too, or the next selection change would be taken for part of a double click.
    view->m_bDoubleClick = 0;
    view->m_bHandleEvents = 0;
    EXPECT_TRUE(Act(10, 4));
    EXPECT_TRUE(pane.sheets.empty());
    EXPECT_EQ(view->m_bDoubleClick, 0);
    view->m_bHandleEvents = 1;
}

// Row 12 names no column, so D12 and B12 both go to S60!B12, row 12 and column 2. Row 13 is
// limited to column C and names only the form, so the cell falls back on A10, row 10 and column 1;
// from D13 nothing happens.
TEST_F(DetailsPagesTest, GoToDirectivesNameTheFormAndCell) {
    struct Case {
        const char* what;
        int row, col;
        std::vector<CString> sheets;
        std::vector<std::pair<int, int>> cells;
    };
    const Case cases[] = {
        {"any column, form and cell", 12, 4, {"S60"}, {{12, 2}}},
        {"any column, another column", 12, 2, {"S60"}, {{12, 2}}},
        {"column C, the form alone: A10", 13, 3, {"S60"}, {{10, 1}}},
        {"column C only: D does nothing", 13, 4, {}, {}},
    };
    for (const Case& c : cases) {
        Show(forms::T2, 4);
        pane.sheets.clear();
        view->selected.clear();
        Act(c.row, c.col);
        EXPECT_EQ(pane.sheets, c.sheets) << c.what;
        EXPECT_EQ(view->selected, c.cells) << c.what;
    }
}

// With no answer set the dialog counts as cancelled and the pane is not asked. With "S8_2!C7" only
// the part before the "!" reaches the pane as the sheet name.
TEST_F(DetailsPagesTest, AChoiceListGoesThroughTheRelatedFormsDialog) {
    Show(forms::T2, 4);
    Act(15, 4);
    EXPECT_TRUE(pane.sheets.empty()) << "Cancel";
    view->choiceAnswer = CString("S8_2!C7");
    Show(forms::T2, 4);
    Act(15, 4);
    EXPECT_EQ(pane.sheets, std::vector<CString>{"S8_2"});
}

// Acting on column 2 or 3 of row 14 edits the address in column 5. The dialog is offered the
// present text, and the cell changes only when an answer comes back.
TEST_F(DetailsPagesTest, AnAddressRowOpensTheDialogForItsTargetColumn) {
    Show(forms::T2, 4);
    view->SetCellText("T2_4", "E14", "1 Old Road");
    Act(14, 2);
    EXPECT_EQ(view->addressShown, "1 Old Road");
    EXPECT_EQ(view->GetCellText(Index("T2_4"), 14, 5), "1 Old Road") << "Cancel changes nothing";
    view->addressAnswer = CString("12 Main Street");
    Act(14, 3);
    EXPECT_EQ(view->GetCellText(Index("T2_4"), 14, 5), "12 Main Street");
    EXPECT_TRUE(pane.sheets.empty());
}

TEST_F(DetailsPagesTest, TheProvinceCellOpensTheProvincesSchedule) {
    SetRefText(cells::RefProvince, "XO");
    Show(forms::T2, 9);
    // The pane notes the request before activating it, so S5NL can be checked here even if the
    // workbook has no page for it. back() is read because goTo keeps growing through the test.
    Act(28, 13);
    EXPECT_EQ(pane.goTo.back(), (std::pair<FORM_TYPE, int>{forms::S5NL, 1}));
    // With S5 held the same cell leads to its page 8, though the province is still XO.
    host.held.insert(forms::S5);
    Show(forms::T2, 9);
    Act(28, 13);
    EXPECT_EQ(pane.goTo.back(), (std::pair<FORM_TYPE, int>{forms::S5, 8}));

    // The three cells O69, P69 and Q69 each open the options at page 1.
    for (int col : {15, 16, 17}) {
        Show(forms::T2, 9);
        Act(69, col);
    }
    EXPECT_EQ(host.options, (std::vector<int>{1, 1, 1}));
}

// The directive's form is checked against the province before the pane is asked: with ON the user
// gets the explanation and no sheet is requested.
TEST_F(DetailsPagesTest, AFormTheCatalogueDoesNotOfferIsExplained) {
    SetRefText(cells::RefProvince, "ON");
    Show(forms::T2, 4);
    Act(17, 4);
    ASSERT_EQ(view->messages.size(), 1u);
    EXPECT_EQ(view->messages[0],
              "Form T2005 cannot be added if your residence and tax Province is Ontario.");
    EXPECT_TRUE(pane.sheets.empty());
}

// The key carries no cell, so the action takes the worksheet's current selection. That is why it
// is set here with SetSel and not through Act.
TEST_F(DetailsPagesTest, F2RunsTheActionOnTheSelectedCell) {
    Show(forms::T2, 4);
    Sheet().SetSel(12, 4, 12, 4);
    view->OnCellActionKey();
    EXPECT_EQ(pane.sheets, std::vector<CString>{"S60"});
    Show(forms::T2, 4);
    pane.sheets.clear();
    Sheet().SetSel(16, 4, 16, 4);
    view->OnCellActionKey();
    EXPECT_TRUE(pane.sheets.empty()) << "a black cell";
}

// The answer is FALSE when the sheet cannot be shown, as the pane then returns 1, and also when
// the reference is not a column followed by a row.
TEST_F(DetailsPagesTest, GoToCellAnswersWhetherTheCellWasSelected) {
    EXPECT_TRUE(view->GoToFormCell(forms::S60, 1, "B12"));
    EXPECT_EQ(Sheet().GetIndex(), Index("S60"));
    EXPECT_FALSE(view->GoToCell("S999", "B12")) << "a sheet the tree cannot show";
    EXPECT_FALSE(view->GoToCell("S60", "12B")) << "a reference that does not parse";
    EXPECT_FALSE(view->GoToCell("S60", "B")) << "a column alone";
}

// ---------------------------------------------------------------- events

TEST_F(DetailsPagesTest, TheCallbackActsOnTheFourEventsOfALiveView) {
    HWND worksheet = Sheet().GetSafeHwnd();
    Show(forms::T2, 4);
    Colour(10, 4, kGreen);
    Show(forms::T2, 4);
    // The post-load step sets this in normal use. SetUp took that message off the queue, so the
    // test sets the flag itself.
    view->m_bLoadDone = 1;
    // Event 1031 passes the address of two LONGs, row first and then column: {10, 4} is the green
    // cell D10, which leads to S8_2.
    LONG cell[2] = {10, 4};
    struct Case {
        UINT event;
        LPARAM lParam;
    };
    EXPECT_EQ(DetailsViewCore::EngineEventProc(worksheet, 1025, 0, 0), 0);
    EXPECT_EQ(view->engineSelChanges, 1);
    messages.clear();
    EXPECT_EQ(DetailsViewCore::EngineEventProc(worksheet, 1029, 0, 0), 0);
    // The follow-up does not run inside the event but through a timer, so the clock is moved past
    // its time and the queue is pumped.
    AdvanceClock(150);
    Pump();
    EXPECT_TRUE(Fired(DetailsViewCore::kRecalcFollowUpTimer)) << "the recalculation followed up";
    EXPECT_EQ(DetailsViewCore::EngineEventProc(worksheet, 1031, 0, reinterpret_cast<LPARAM>(cell)),
              0);
    EXPECT_EQ(pane.sheets, std::vector<CString>{"S8_2"});
    EXPECT_EQ(DetailsViewCore::EngineEventProc(worksheet, 1044, 0, 0), 0);
    EXPECT_EQ(host.arrows, 1);
    // The high word of wParam is the notification code 0x0400, the low word the control id 1.
    EXPECT_EQ(DetailsViewCore::EngineEventProc(worksheet, WM_COMMAND, 0x04000001, 0), 0);
    EXPECT_EQ(DetailsViewCore::EngineEventProc(worksheet, WM_CTLCOLOREDIT, 0, 0), 0);
    // Event 1030 and what the view does not know reach the default.
    const int before = view->engineSelChanges + view->commits;
    DetailsViewCore::EngineEventProc(worksheet, 1030, 0, reinterpret_cast<LPARAM>(cell));
    DetailsViewCore::EngineEventProc(worksheet, WM_USER + 77, 0, 0);
    EXPECT_EQ(view->engineSelChanges + view->commits, before);
}

TEST_F(DetailsPagesTest, TheCallbackIgnoresWindowsOfNoLiveView) {
    // Taken while the worksheet exists. After ReleaseWorksheet the callback gets this old handle
    // and has to answer 0 without reaching the view.
    HWND worksheet = Sheet().GetSafeHwnd();
    HWND stranger = MakePagesViewWindow();
    EXPECT_EQ(DetailsViewCore::EngineEventProc(stranger, 1025, 0, 0), 0);
    EXPECT_EQ(view->engineSelChanges, 0);
    view->ReleaseWorksheet();
    EXPECT_EQ(DetailsViewCore::FindLiveView(window), nullptr);
    EXPECT_EQ(DetailsViewCore::EngineEventProc(worksheet, 1025, 0, 0), 0);
    EXPECT_EQ(view->engineSelChanges, 0);
    DestroyWindow(stranger);
}

TEST_F(DetailsPagesTest, TheEnginesOwnDoubleClickReachesTheCallback) {
    HWND worksheet = Sheet().GetSafeHwnd();
    Show(forms::T2, 4);
    Colour(10, 4, kGreen);
    Show(forms::T2, 4);
    // The post-load step would install the callback, but its message was dropped in SetUp, so it
    // is done here; otherwise the engine's notice would not arrive.
    SetEventProcess(worksheet, &DetailsViewCore::EngineEventProc);
    const RECT rect = Sheet().CellsToRct(10, 4, 10, 4);
    // The middle of D10 in the worksheet's client coordinates, which mouse messages use, so
    // nothing is converted to the screen.
    const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    SendMessage(worksheet, WM_MOUSEMOVE, 0, at);
    // Windows sends a full press and release before a double click, and the double click message
    // takes the place of the second press. The engine gets the same sequence here.
    SendMessage(worksheet, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(worksheet, WM_LBUTTONUP, 0, at);
    SendMessage(worksheet, WM_MOUSEMOVE, 0, at);
    SendMessage(worksheet, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessage(worksheet, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(view->m_bDoubleClick, 1) << "the engine reported 1031";
    EXPECT_EQ(pane.sheets, std::vector<CString>{"S8_2"});
    EXPECT_EQ(view->selected, (std::vector<std::pair<int, int>>{{7, 3}}));
}

TEST_F(DetailsPagesTest, ADoubleClickCancelsThePendingSelectionChange) {
    Show(forms::T2, 4);
    Colour(10, 4, kGreen);
    Show(forms::T2, 4);
    // Plays the timer that a click's selection change starts. The action follows before it is due,
    // so the timer still fires, finds the double click flag, clears it and leaves the selection
    // change out.
    SetTimer(window, DetailsViewCore::kSelChangeTimer, DetailsViewCore::kSelChangeMs, nullptr);
    Act(10, 4);
    AdvanceClock(250);
    Pump();
    EXPECT_TRUE(Fired(DetailsViewCore::kSelChangeTimer));
    EXPECT_EQ(view->selChanges, 0);
    EXPECT_EQ(view->m_bDoubleClick, 0);
    // Without a double click the selection change runs, once.
    messages.clear();
    SetTimer(window, DetailsViewCore::kSelChangeTimer, DetailsViewCore::kSelChangeMs, nullptr);
    // Longer than the 250 ms in which the timer fired above, and yet one change is counted, not
    // several.
    AdvanceClock(450);
    Pump();
    EXPECT_EQ(view->selChanges, 1);
}

// Code 1 is missing here because it runs the post-load step. Code 2 shows the tab control, and 5
// and 6 account for the loss notice and the commit. Code 3 without a string shows nothing, and the
// unknown code 9 is ignored.
TEST_F(DetailsPagesTest, UserMessageCodes) {
    PostMessage(window, WM_USER + 1, 2, 0);
    // The row travels in the low word and the column in the high word, so this arrives as row 12
    // and column 5.
    PostMessage(window, WM_USER + 1, 4, MAKELPARAM(12, 5));
    PostMessage(window, WM_USER + 1, 5, 0);
    PostMessage(window, WM_USER + 1, 6, 0);
    PostMessage(window, WM_USER + 1, 3, 0);
    PostMessage(window, WM_USER + 1, 9, 0);
    // The string's ownership goes with the message; whoever takes the message has to free it after
    // showing it.
    PostOwnedMessage(window, WM_USER + 1, 3, std::make_unique<CString>("Carried forward."));
    Pump();
    EXPECT_EQ(view->tabControlShown, 1);
    EXPECT_EQ(view->checkBoxes, (std::vector<std::pair<int, int>>{{12, 5}}));
    EXPECT_EQ(view->applyLoss, 1);
    EXPECT_EQ(view->commits, 1);
    EXPECT_EQ(view->messages, std::vector<CString>{"Carried forward."});
}

// Two ways for a string to miss its reader: the view is released while the window still gets the
// message, and the window is destroyed while the message is still queued. In neither may the text
// be shown.
TEST_F(DetailsPagesTest, AMessageStringIsFreedWhenItsViewIsGone) {
    // Under the address sanitizer a string left behind is a leak.
    PostOwnedMessage(window, WM_USER + 1, 3, std::make_unique<CString>("never shown"));
    view->ReleaseWorksheet();
    Pump();
    PostOwnedMessage(window, WM_USER + 1, 3, std::make_unique<CString>("window gone"));
    DestroyWindow(window);
    // TearDown calls DestroyWindow on this member, so the destroyed handle must not be left in it.
    window = nullptr;
    Pump();
    EXPECT_TRUE(view->messages.empty());
}

TEST_F(DetailsPagesTest, QueuedFormsJoinOnceNoEditorShows) {
    // "Ref": S8 and T106 are required; S8 was removed by the user.
    view->m_bLoadDone = 1;
    view->SetCellValue(Index("Ref"), 32, 9, 1);
    view->SetCellValue(Index("Ref"), 33, 9, 1);
    host.path = "/tmp/return.t252";
    view->OnRecalcDone();
    // Both forms are queued. The one the user removed is dropped only when the queue is worked
    // off, which is why two wait here but only T106 is added below.
    ASSERT_EQ(view->PendingForms().size(), 2u);
    view->editorVisible = true;
    AdvanceClock(60);
    Pump();
    AdvanceClock(60);
    Pump();
    // Two steps of 60 ms must bring the timer at least twice: while the editor shows, the forms
    // stay queued and the view tries again at the next tick.
    const std::vector<WPARAM> fired = Timers();
    EXPECT_GE(std::count(fired.begin(), fired.end(), DetailsViewCore::kAddPendingFormsTimer), 2);
    EXPECT_TRUE(pane.added.empty()) << "waits while the editor shows";
    view->editorVisible = false;
    messages.clear();
    // modified counts calls and is not a flag, so the clearing of the mark shows up as one call
    // more.
    const int modifiedBefore = host.modified;
    AdvanceClock(60);
    Pump();
    EXPECT_EQ(pane.added, std::vector<FORM_TYPE>{forms::T106});
    EXPECT_TRUE(view->PendingForms().empty());
    EXPECT_EQ(host.modified, modifiedBefore + 1) << "the load's modified mark cleared";
    EXPECT_EQ(view->m_bLoadSettled, 1);
    messages.clear();
    // Adding the forms leads to one more timer for the recalculation. The adding timer must be
    // silent by then, or an empty queue would keep it ticking.
    AdvanceClock(150);
    Pump();
    EXPECT_TRUE(Fired(DetailsViewCore::kRecalAfterAddTimer));
    EXPECT_FALSE(Fired(DetailsViewCore::kAddPendingFormsTimer)) << "stopped";
}

TEST_F(DetailsPagesTest, TimerIdsAndTheirEffects) {
    // 3: a recalculation with the results refreshed.
    EXPECT_TRUE(view->OnTimer(DetailsViewCore::kRecalcFollowUpTimer));
    EXPECT_EQ(host.results, 1);
    // 5: the tab under the pointer becomes the page.
    host.selected = forms::S8;
    // Tab 3 is the fourth page, S8_4. No clock is needed, since OnTimer is called directly with
    // the id.
    view->tabUnderPointer = 3;
    view->currentTab = 0;
    EXPECT_TRUE(view->OnTimer(DetailsViewCore::kTabHoverTimer));
    EXPECT_EQ(view->tabsSelected, std::vector<int>{3});
    EXPECT_EQ(Sheet().GetIndex(), Index("S8_4"));
    // SelectTab only records in this view, so the current tab has to be moved by hand to match.
    view->currentTab = 3;
    EXPECT_TRUE(view->OnTimer(DetailsViewCore::kTabHoverTimer));
    EXPECT_EQ(view->tabsSelected.size(), 1u) << "the current tab stays";
    // 7 and 8: the comment tip goes.
    view->m_bTipShown = 1;
    EXPECT_TRUE(view->OnTimer(DetailsViewCore::kCommentTipTimer));
    EXPECT_EQ(view->m_bTipShown, 0);
    const int hides = view->tipHides;
    // A row the pointer cannot be on, so the position remembered no longer agrees with the cell
    // under the pointer and the tip is hidden instead of shown.
    view->m_nMouseRow = -9;
    EXPECT_TRUE(view->OnTimer(DetailsViewCore::kCommentHoverTimer));
    EXPECT_EQ(view->tipHides, hides + 1) << "the pointer moved on";
    // 6: the return recalculates; unknown ids are the default's.
    EXPECT_TRUE(view->OnTimer(DetailsViewCore::kRecalAfterAddTimer));
    // FALSE tells the caller that the id was not handled, so that the message can go on to the
    // default.
    EXPECT_FALSE(view->OnTimer(2));
    EXPECT_FALSE(view->OnTimer(99));
}

// The whole path of a comment: OnComments stores the faked answer on the selected cell B12, the
// mouse move remembers row 12 and column 2 and starts the wait, and the hover timer shows the tip.
TEST_F(DetailsPagesTest, ACommentShowsAfterThePointerRestsOnItsCell) {
    Show(forms::S60, 1);
    Sheet().SetSel(12, 2, 12, 2);
    host.commentAnswer = IDOK;
    host.commentText = "Ask the client";
    view->OnComments();
    // The pointer moves onto the commented cell and rests there: the move
    // records the cell the timer then finds under the pointer.
    const RECT cell = Sheet().CellsToRct(12, 2, 12, 2);
    POINT at{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    // Built before ClientToScreen changes the point, since lParam takes client coordinates. The
    // message's pt and the cursor position, set after it, take screen coordinates.
    MSG move{Sheet().GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y), 0, {}};
    ClientToScreen(Sheet().GetSafeHwnd(), &at);
    SetCursorPos(at.x, at.y);
    move.pt = at;
    // FALSE lets the move go on to the worksheet; the view only takes note of the cell.
    EXPECT_FALSE(view->PreTranslateMessage(&move));
    EXPECT_EQ(std::make_pair(view->m_nMouseRow, view->m_nMouseCol), std::make_pair(12, 2));
    EXPECT_EQ(view->m_bTipShown, 0);
    AdvanceClock(600);
    Pump();
    EXPECT_TRUE(Fired(DetailsViewCore::kCommentHoverTimer));
    EXPECT_EQ(view->m_bTipShown, 1);
    EXPECT_EQ(view->LastTip(), "Ask the client");
}

TEST_F(DetailsPagesTest, LayoutChangeCommitsPlacesTheArrowAgainAndHidesTheTip) {
    view->editorVisible = true;
    view->m_bTipShown = 1;
    EXPECT_TRUE(view->OnEngineLayoutChange());
    EXPECT_EQ(view->commits, 1);
    EXPECT_EQ(host.arrows, 1);
    EXPECT_EQ(view->m_bTipShown, 0);
}

// The order is that of the copying, S7 before S5 and S53, and not that of the form numbers. Each
// form appears once however many pages it has, since the recorder joins pages that follow one
// another.
TEST_F(DetailsPagesTest, FlaggedFormsGetTheirSheetsInOrder) {
    view->AddFlaggedFormSheets();
    EXPECT_EQ(view->copied, (std::vector<FORM_TYPE>{forms::S7, forms::S5, forms::S53}));
    EXPECT_FALSE(view->TemplateCopyFailed());
}

// ---------------------------------------------------------------- post-load

TEST_F(DetailsPagesTest, PostLoadStepRunsInOrderAndSwitchesTheViewOn) {
    constexpr const cells::Address& start = cells::T2TaxYearStart;
    // The leap day of 2024 falls just before this start, so twelve months from here count 365
    // days, the number expected in "Ref" below.
    const COleDateTime first(2024, 3, 1, 0, 0, 0);
    view->SetFormValue(start.form, start.page, start.a1, first.m_dt);
    host.businessName = "Maple Ltd";
    host.path = "/tmp/return.t252";
    PostMessage(window, WM_USER + 1, 1, 0);
    Pump();
    EXPECT_EQ(host.steps, (std::vector<std::string>{"close opening", "bars", "titles",
                                                    "window menu", "status bar"}));
    constexpr const cells::Address& days = cells::RefDaysInTaxYear;
    EXPECT_EQ(view->GetCellValue(Index("Ref"), days.firstRow, days.firstCol), 365);
    EXPECT_EQ(view->m_bLoadDone, 1);
    EXPECT_EQ(view->m_bLoadSettled, 0);
    EXPECT_EQ(host.nameButton, "Maple Ltd");
    EXPECT_GE(host.modified, 1) << "the modified mark cleared for a return with a path";
    EXPECT_TRUE(pane.added.empty());
    // The callback is the engine's now: its selection notice arrives.
    Sheet().SetSel(3, 3, 3, 3);
    EXPECT_GE(view->engineSelChanges, 1);
}

// The amount of S7 is carried for both file versions, the amount of S53 for 280 but not for 230.
// The sheet shown before the step has to be on display again afterwards.
TEST_F(DetailsPagesTest, PostLoadOfAnOldReturnCarriesItsAmounts) {
    struct Case {
        int version;
        bool s53Carried;
    };
    for (const Case& c : {Case{280, true}, Case{230, false}}) {
        host.importedOrOld = TRUE;
        host.fileVersion = c.version;
        // Set afresh in each round: the pane's AddForm puts CARRYFORWARD into this set, and with
        // it still there the second round could not expect the form to be added again.
        host.held = {forms::S7, forms::S53};
        pane.added.clear();
        view->SetFormValue(forms::S53, 1, cells::S53CarryForwardSource.a1, 1234.5);
        view->SetFormValue(forms::S7, 2, cells::S7CarryForwardSource.a1, 77);
        // Clears the 1234.5 the first round left, so that the second can tell "not carried" from a
        // leftover.
        view->SetFormValue(forms::CARRYFORWARD, 1, cells::CarryForwardFromS53.a1, 0);
        Show(forms::T2, 3);
        view->RunPostLoadStep();
        EXPECT_EQ(pane.added, std::vector<FORM_TYPE>{forms::CARRYFORWARD});
        EXPECT_EQ(view->GetFormValue(forms::CARRYFORWARD, 1, cells::CarryForwardFromS7.a1), 77);
        EXPECT_EQ(view->GetFormValue(forms::CARRYFORWARD, 1, cells::CarryForwardFromS53.a1),
                  c.s53Carried ? 1234.5 : 0)
            << c.version;
        EXPECT_EQ(Sheet().GetIndex(), Index("T2_3")) << "the sheet shown before";
    }
}

} // namespace

namespace {

TEST_F(DetailsPagesTest, TheContextMenuSelectsTheCellUnderThePointerFirst) {
    Show(forms::T2, 4);
    const RECT cell = Sheet().CellsToRct(12, 4, 12, 4);
    POINT at{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    // SelectCellForMenu takes a screen point, as a menu command delivers it, so the client point
    // from the cell's rectangle is converted first.
    ClientToScreen(Sheet().GetSafeHwnd(), &at);
    view->SelectCellForMenu(at);
    long row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    Sheet().GetSel(0, &row1, &col1, &row2, &col2);
    // First and last corner are both compared, so a selection larger than D12 would fail too.
    EXPECT_EQ(std::vector<long>({row1, col1, row2, col2}), std::vector<long>({12, 4, 12, 4}));
    EXPECT_EQ(view->selChanges, 1);
}

// A right button press is the menu's: consumed before the worksheet sees
// it, the cell under the press's screen point selected.
TEST_F(DetailsPagesTest, ARightButtonPressOpensTheMenuOnTheCellUnderIt) {
    Show(forms::T2, 4);
    const RECT cell = Sheet().CellsToRct(12, 4, 12, 4);
    POINT at{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    // The press is built with the client point before the conversion below; the screen point then
    // goes into pt, which the view uses to find the cell.
    MSG press{Sheet().GetSafeHwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y), 0, {}};
    ClientToScreen(Sheet().GetSafeHwnd(), &at);
    press.pt = at;
    EXPECT_TRUE(view->PreTranslateMessage(&press));
    long row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    Sheet().GetSel(0, &row1, &col1, &row2, &col2);
    EXPECT_EQ(std::vector<long>({row1, col1, row2, col2}), std::vector<long>({12, 4, 12, 4}));
    EXPECT_EQ(view->selChanges, 1);
}

// Separators are written as 0 in the list, so their places are checked along with the commands.
// There are 18 entries, and index 17 below is therefore the last one.
TEST(CellContextMenu, TheFormPopupListsItsCommandsInOrder) {
    const MenuResource& menus = ContextMenus();
    ASSERT_GE(menus.popups.size(), 2u);
    EXPECT_STREQ(menus.popups[1].text, "Form");
    std::vector<UINT> ids;
    for (const MenuEntry& entry : menus.popups[1].items)
        ids.push_back(entry.kind == MenuEntry::Kind::Separator ? 0 : entry.id);
    const std::vector<UINT> expected{33014, 33086, 0,     57635, 57634, 57637, 0,     32971, 32972,
                                     0,     32789, 32790, 0,     32802, 0,     32970, 0,     33004};
    EXPECT_EQ(ids, expected);
    EXPECT_STREQ(menus.popups[1].items[0].text, "&Override");
    EXPECT_STREQ(menus.popups[1].items[17].text, "Show &Menu Bar");
}

} // namespace
