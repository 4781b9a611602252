// The details view's rules on the engine's worksheet window of the headless
// backend, with the fixture "main" (tpl_src/) and a faked return: the
// engine window and the load of "main", the sheet map and page names,
// showing a page, the view's colours and layout, the forms that entered
// values require, marks and comments, the comment tip, merged cells, Cut
// and Paste, and the cells under points.
#include "tests/program/forms/quiet_return_host.h"
#include "forms_test_support.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/shell/AppOptions.h"
#include "engine/GRX.h"
#include "platform/gdi.h"

#include <deque>
#include <regex>
#include <set>

namespace {

class FakeReturnHost : public QuietReturnHost {
public:
    bool opening = false;
    BOOL busy = FALSE;
    bool updating = false;
    FORM_TYPE selected = forms::T2;
    std::set<int> held;
    int modified = 0;
    int closed = 0;
    int resultRefreshes = 0;
    struct CommentAnswer {
        INT_PTR result;
        CString text;
    };
    std::deque<CommentAnswer> commentAnswers;
    std::vector<CString> commentPresets;

    bool IsOpening() const override { return opening; }
    BOOL IsBusy() const override { return busy; }
    bool IsTreeUpdating() const override { return updating; }
    FORM_TYPE GetSelectedFormId(int* page) const override {
        if (page)
            *page = 1;
        return selected;
    }
    BOOL HasForm(FORM_TYPE form) const override { return held.count(form) != 0; }
    void SetModifiedFlag(BOOL) override { ++modified; }
    void CloseReturnWindow() override { ++closed; }
    void UpdateResults() override { ++resultRefreshes; }
    INT_PTR EditComment(CString& text) override {
        commentPresets.push_back(text);
        if (commentAnswers.empty())
            return IDCANCEL;
        const CommentAnswer answer = commentAnswers.front();
        commentAnswers.pop_front();
        if (answer.result == IDOK)
            text = answer.text;
        return answer.result;
    }
};

// The rules with the view's own controls recorded.
class RecordingCore : public DetailsViewCore {
public:
    using DetailsViewCore::DetailsViewCore;
    int tabs = 0;
    std::vector<int> selectedTabs;
    struct Tip {
        CString text;
        POINT at;
    };
    std::vector<Tip> tips;
    int tipHides = 0;
    bool editorVisible = false;

protected:
    int GetTabCount() const override { return tabs; }
    void SelectTab(int index) override { selectedTabs.push_back(index); }
    void ShowTip(const CString& text, POINT at) override { tips.push_back({text, at}); }
    void HideTip() override { ++tipHides; }
    bool IsEditorVisible() const override { return editorVisible; }
};

// The event flag as the engine's notices find it.
std::vector<int> g_flagsAtEvents;
const int* g_flag = nullptr;
LRESULT CALLBACK RecordFlag(HWND, UINT code, WPARAM, LPARAM) {
    if (g_flag && code >= 1025 && code <= 1050)
        g_flagsAtEvents.push_back(*g_flag);
    return 0;
}

constexpr COLORREF kFederal = RGB(200, 220, 255);
constexpr COLORREF kProvincial = RGB(220, 255, 200);
constexpr COLORREF kWorksheet = RGB(255, 240, 200);

class DetailsViewCoreTest : public FormsTest {
public:
    void SetUp() override {
        FormsTest::SetUp();
        InstallFixtureTemplates();
        options.federalFormColor = kFederal;
        options.provincialFormColor = kProvincial;
        options.worksheetColor = kWorksheet;
        view = MakeViewStandIn(&messages);
        core = std::make_unique<RecordingCore>(&host, options);
        ASSERT_TRUE(core->CreateWorksheet(view));
        worksheet = core->GetSheet()->GetSafeHwnd();
        MoveWindow(worksheet, 0, 0, 400, 300, TRUE);
    }
    void TearDown() override {
        g_flag = nullptr;
        core.reset();
        DestroyWindow(view);
        FormsTest::TearDown();
    }
    void Load() {
        ASSERT_TRUE(core->LoadMainWorkbook());
        ShowWindow(worksheet, SW_SHOW);
    }
    // The timers that reached the view (WM_TIMER ids, in order).
    std::vector<WPARAM> Timers() const {
        std::vector<WPARAM> ids;
        for (const RecordedMessage& m : messages)
            if (m.message == WM_TIMER)
                ids.push_back(m.wParam);
        return ids;
    }
    std::vector<CString> Pending() const {
        std::vector<CString> names;
        for (DWORD form : core->PendingForms())
            names.push_back(GetFormCodeName(FORM_TYPE(form)));
        return names;
    }
    DWORD FillAt(long row, long col) {
        core->GetSheet()->SetSel(row, col, row, col);
        int pattern = 0;
        DWORD fg = 0, bg = 0;
        core->GetSheet()->GetPatStyle(&pattern, &fg, &bg);
        return fg;
    }
    std::array<long, 4> Selection() const {
        std::array<long, 4> range{};
        core->GetSheet()->GetSel(0, &range[0], &range[1], &range[2], &range[3]);
        return range;
    }

    AppOptions options;
    FakeReturnHost host;
    std::vector<RecordedMessage> messages;
    HWND view = nullptr;
    HWND worksheet = nullptr;
    std::unique_ptr<RecordingCore> core;
};

TEST_F(DetailsViewCoreTest, AWorksheetTheEngineRefusesMakesNoView) {
    HWND gone = MakeViewStandIn(nullptr);
    DestroyWindow(gone);
    RecordingCore refused(&host, options);
    responder.Answer(IDOK).Answer(IDOK);
    EXPECT_FALSE(refused.CreateWorksheet(gone));
    EXPECT_EQ(refused.GetSheet()->GetSafeHwnd(), nullptr);
    const std::vector<MessageBoxRequest> boxes = responder.MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(std::regex_match(boxes[1].text.str(),
                                 std::regex("Failed to load Form Control\\. Error [0-9]+\\.")))
        << boxes[1].text;
}

TEST_F(DetailsViewCoreTest, TheInitialUpdateMapsEverySheetOfMain) {
    Load();
    const CSheet_main& sheet = *core->GetSheet();
    ASSERT_EQ(sheet.GetCount(), 27);
    for (int index = 1; index <= sheet.GetCount(); ++index) {
        CString lower = sheet.GetWSName(index);
        lower.MakeLower();
        EXPECT_EQ(core->SheetIndexOf(sheet.GetWSName(index)), index);
        EXPECT_EQ(core->SheetIndexOf(lower), index);
    }
    EXPECT_EQ(core->SheetIndexOf("Ref"), 1);
    EXPECT_EQ(core->SheetIndexOf("T217"), core->SheetIndexOf("t217"));
    EXPECT_GT(core->SheetIndexOf("T217"), 1);
    EXPECT_EQ(core->SheetIndexOf("S999"), -1);
    // The worksheet stays hidden until a page shows; the post-load step
    // waits in the queue.
    EXPECT_EQ(messages.size(), 0u);
    Pump();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, static_cast<UINT>(WM_USER + 1));
    EXPECT_EQ(messages[0].wParam, 1u);
    EXPECT_EQ(host.closed, 0);
}

TEST_F(DetailsViewCoreTest, AMissingMainClosesTheReturnsWindow) {
    std::filesystem::remove(TemplateFolder() + "/main.t");
    responder.Answer(IDOK);
    EXPECT_FALSE(core->LoadMainWorkbook());
    EXPECT_EQ(host.closed, 1);
    EXPECT_FALSE(IsWindowVisible(worksheet));
    Pump();
    EXPECT_TRUE(messages.empty());
}

TEST_F(DetailsViewCoreTest, PagesAreNamedByTheirFormsPageCount) {
    Load();
    const FORM_TYPE s8copy2 = MakeFormCopy(forms::S8, 2);
    const FORM_TYPE s8copy3 = MakeFormCopy(forms::S8, 3);
    core->MapSheet("S8__2_1", 30);
    core->MapSheet("S8__2_2", 31);
    core->MapSheet("S8__3", 32);
    struct Case {
        FORM_TYPE form;
        int page;
        const char* name;
    };
    const Case cases[] = {{forms::T2, 1, "T2_1"}, {forms::T2, 9, "T2_9"},  {forms::T2, -1, "T2"},
                          {forms::S50, 1, "S50"}, {forms::S50, -1, "S50"}, {s8copy2, 1, "S8__2_1"},
                          {s8copy3, 1, "S8__3"},  {forms::t217, 1, "t217"}};
    for (const Case& c : cases)
        EXPECT_EQ(core->SheetNameOf(c.form, c.page), c.name) << c.name;
    EXPECT_EQ(core->GetPageCount(forms::T2), 9);
    EXPECT_EQ(core->GetPageCount(forms::S8), 2);
    EXPECT_EQ(core->GetPageCount(s8copy2), 2);
    EXPECT_EQ(core->GetPageCount(forms::S50), 1);
    // Pages count up to the first missing one.
    core->MapSheet("S100__4_1", 33);
    core->MapSheet("S100__4_3", 34);
    EXPECT_EQ(core->GetPageCount(MakeFormCopy(forms::S100, 4)), 1);
    EXPECT_EQ(core->SheetIndexOf(forms::T2, -1), -1);
    EXPECT_EQ(core->SheetIndexOf(s8copy2, 2), 31);
    core->SelectSheet(core->SheetIndexOf("t217"));
    EXPECT_EQ(core->GetCurrentSheetName(), "T217");
}

TEST_F(DetailsViewCoreTest, ShowingAPageSelectsItsSheetAndTab) {
    Load();
    g_flag = core->GetEventFlag();
    SetEventProcess(worksheet, RecordFlag);
    core->tabs = 9;
    EXPECT_EQ(core->ShowFormPage(forms::T2, 0), core->SheetIndexOf("T2_1"));
    EXPECT_EQ(core->GetSheet()->GetIndex(), core->SheetIndexOf("T2_1"));
    EXPECT_EQ(core->selectedTabs, std::vector<int>{0});
    EXPECT_EQ(core->ShowFormPage(forms::T2, 3), core->SheetIndexOf("T2_3"));
    EXPECT_EQ(core->selectedTabs, (std::vector<int>{0, 2}));
    // A page beyond the form: nothing changes.
    EXPECT_EQ(core->ShowFormPage(forms::T2, 10), -1);
    EXPECT_EQ(core->ShowFormPage(forms::S60, 1), -1);
    EXPECT_EQ(core->GetSheet()->GetIndex(), core->SheetIndexOf("T2_3"));
    // A busy frame: the sheet, not the tab.
    host.busy = TRUE;
    EXPECT_EQ(core->ShowFormPage(forms::T2, 4), core->SheetIndexOf("T2_4"));
    host.busy = FALSE;
    // Fewer tabs than the page: no tab.
    core->tabs = 2;
    EXPECT_EQ(core->ShowFormPage(forms::T2, 5), core->SheetIndexOf("T2_5"));
    EXPECT_EQ(core->selectedTabs, (std::vector<int>{0, 2}));
    core->SelectSheet(1);
    EXPECT_EQ(core->GetSheet()->GetIndex(), 1);
    // The engine's notices of these changes found the flag cleared, and it
    // is set again afterwards.
    EXPECT_FALSE(g_flagsAtEvents.empty());
    for (int flag : g_flagsAtEvents)
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(*core->GetEventFlag(), 1);
}

// What the worksheet's last paint left in a cell without a fill of its own
// (the worksheet paints into a memory DC of ours, read before it goes).
COLORREF& PaintedAround() {
    static COLORREF colour = CLR_INVALID;
    return colour;
}
HBITMAP g_pixels = nullptr;
HWND g_painted = nullptr;
HWND g_watched = nullptr;
HDC MakePixels(HWND hwnd, int width, int height) {
    g_painted = hwnd;
    HDC dc = CreateCompatibleDC(nullptr);
    g_pixels = CreateBitmap(width, height, 1, 32, nullptr);
    SelectObject(dc, g_pixels);
    return dc;
}
void KeepPixel(HDC dc) {
    if (g_painted == g_watched)
        PaintedAround() = GetPixel(dc, 100, 40);
    DeleteDC(dc);
    DeleteObject(g_pixels);
}

TEST_F(DetailsViewCoreTest, TheAreaAroundTheSheetTakesTheFormKindsColour) {
    Load();
    core->ShowFormPage(forms::T2, 1);
    g_watched = worksheet;
    DefaultHeadlessBackend().SetDeviceContextMaker(&MakePixels, &KeepPixel);
    struct Case {
        FORM_TYPE form;
        COLORREF colour;
    };
    const Case cases[] = {{forms::T2, kFederal},
                          {forms::S500, kProvincial},
                          {forms::AT1, kProvincial},
                          {forms::S100, kWorksheet},
                          {forms::INFO, kWorksheet}};
    for (const Case& c : cases) {
        PaintedAround() = CLR_INVALID;
        core->SetupSheetView(c.form);
        Pump();
        EXPECT_EQ(PaintedAround(), c.colour) << c.form;
    }
    DefaultHeadlessBackend().SetDeviceContextMaker(nullptr, nullptr);
    EXPECT_EQ(Selection(), (std::array<long, 4>{1, 1, 1, 1}));
    EXPECT_EQ(core->GetSheet()->GetTpRow(), 1);
}

TEST_F(DetailsViewCoreTest, TheLayoutGivesTabsOnlyToFormsOfSeveralPages) {
    Load();
    const DetailsViewLayout several = LayOutDetailsView(400, 300, 24, 20, true);
    EXPECT_TRUE(several.tabsShown);
    EXPECT_EQ(several.title.bottom, 24);
    EXPECT_EQ(several.tabs.top, 26);
    EXPECT_EQ(several.worksheet.top, 46);
    EXPECT_EQ(several.worksheet.bottom, 300);
    const DetailsViewLayout one = LayOutDetailsView(400, 300, 24, 20, false);
    EXPECT_FALSE(one.tabsShown);
    EXPECT_EQ(one.worksheet.top, 26);
    EXPECT_EQ(one.worksheet.right, 400);
    host.selected = forms::T2;
    EXPECT_TRUE(core->SelectedFormHasPages());
    host.selected = forms::S50;
    EXPECT_FALSE(core->SelectedFormHasPages());
}

TEST_F(DetailsViewCoreTest, RecalculatingRefreshesTheResultsWithoutTheFollowUp) {
    Load();
    g_flag = &core->m_bRecalcFollowUp;
    SetEventProcess(worksheet, RecordFlag);
    core->RecalcAndRefresh();
    EXPECT_EQ(host.resultRefreshes, 1);
    EXPECT_FALSE(g_flagsAtEvents.empty());
    for (int flag : g_flagsAtEvents)
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(core->m_bRecalcFollowUp, 1);
}

TEST_F(DetailsViewCoreTest, RequiredFormsAreQueuedAfterARecalculation) {
    struct Case {
        const char* what;
        std::function<void(DetailsViewCoreTest&)> arrange;
        std::vector<CString> queued;
        std::set<WPARAM> timers;
        int settled;
    };
    auto setAmounts = [](DetailsViewCoreTest& t, std::vector<std::pair<long, double>> amounts) {
        for (auto [row, value] : amounts)
            t.core->GetSheet()->SetCellValue(1, row, 4, value);
        t.core->GetSheet()->Recal();
    };
    const Case cases[] = {
        {"the return is still opening",
         [](DetailsViewCoreTest& t) { t.host.opening = true; },
         {},
         {},
         0},
        {"the load is not done",
         [](DetailsViewCoreTest& t) { t.core->m_bLoadDone = 0; },
         {},
         {},
         0},
        {"the tree is updating",
         [](DetailsViewCoreTest& t) { t.host.updating = true; },
         {},
         {3},
         0},
        {"column H's forms whose column I is above 0",
         nullptr,
         {"S8", "S8", "S100", "S7"},
         {4, 3},
         0},
        {"forms the return holds",
         [](DetailsViewCoreTest& t) {
             t.host.held = {forms::S8, forms::S7};
         },
         {"S100"},
         {4, 3},
         0},
        {"every amount at 0",
         [setAmounts](DetailsViewCoreTest& t) {
             setAmounts(t, {{32, 0}, {33, 0}, {36, 1}, {37, 0}, {40, -0.5}});
         },
         {},
         {3},
         1},
        {"no follow-up",
         [](DetailsViewCoreTest& t) { t.core->m_bRecalcFollowUp = 0; },
         {"S8", "S8", "S100", "S7"},
         {4},
         0},
    };
    for (const Case& c : cases) {
        core.reset();
        host = FakeReturnHost();
        core = std::make_unique<RecordingCore>(&host, options);
        ASSERT_TRUE(core->CreateWorksheet(view));
        worksheet = core->GetSheet()->GetSafeHwnd();
        MoveWindow(worksheet, 0, 0, 400, 300, TRUE);
        Load();
        Pump();
        // Timers of the view window a case before started.
        KillTimer(view, DetailsViewCore::kAddPendingFormsTimer);
        KillTimer(view, DetailsViewCore::kRecalcFollowUpTimer);
        messages.clear();
        core->GetSheet()->Recal();
        core->m_bLoadDone = 1;
        if (c.arrange)
            c.arrange(*this);
        core->OnRecalcDone();
        EXPECT_EQ(Pending(), c.queued) << c.what;
        EXPECT_EQ(core->m_bLoadSettled, c.settled) << c.what;
        AdvanceClock(150);
        const std::vector<WPARAM> fired = Timers();
        EXPECT_EQ(std::set<WPARAM>(fired.begin(), fired.end()), c.timers) << c.what;
    }
}

TEST_F(DetailsViewCoreTest, CommentsAreSavedDeletedOrLeft) {
    Load();
    core->ShowFormPage(forms::S5, 1);
    core->GetSheet()->SetSel(10, 2, 12, 4);
    const CString key = "S5_1,10-12,2-4";
    EXPECT_EQ(core->GetRangeKey(), key);
    EXPECT_TRUE(core->IsInputCellFill());
    host.commentAnswers = {{IDOK, "Check the amounts"}, {IDCANCEL, ""}, {-1, ""}};
    core->OnComments();
    EXPECT_EQ(core->Comments().at(key), "Check the amounts");
    EXPECT_EQ(host.modified, 1);
    EXPECT_EQ(Selection(), (std::array<long, 4>{10, 2, 12, 4}));
    EXPECT_EQ(FillAt(11, 3), DetailsViewCore::kCommentFill);
    core->GetSheet()->SetSel(10, 2, 12, 4);
    core->OnComments();
    EXPECT_EQ(host.commentPresets.back(), "Check the amounts");
    EXPECT_EQ(core->Comments().count(key), 1u);
    EXPECT_EQ(host.modified, 1);
    EXPECT_EQ(FillAt(12, 4), DetailsViewCore::kCommentFill);
    core->GetSheet()->SetSel(10, 2, 12, 4);
    core->OnComments();
    EXPECT_EQ(core->Comments().count(key), 0u);
    EXPECT_EQ(host.modified, 2);
    EXPECT_EQ(FillAt(10, 2), DetailsViewCore::kPlainFill);
}

TEST_F(DetailsViewCoreTest, WithTheEditorShownMarksTakeItsCellsAndTheSelectionComesBack) {
    Load();
    core->ShowFormPage(forms::T2, 2);
    core->GetSheet()->SetSel(1, 1, 1, 1);
    core->editorVisible = true;
    core->m_editCell.row = 4;
    core->m_editCell.col = 2;
    core->m_editCell.lastRow = 5;
    core->m_editCell.lastCol = 3;
    EXPECT_EQ(core->GetRangeKey(), "T2_2,4-5,2-3");
    host.commentAnswers = {{IDOK, "Editor's range"}};
    core->OnComments();
    EXPECT_EQ(core->Comments().count("T2_2,4-5,2-3"), 1u);
    EXPECT_EQ(Selection(), (std::array<long, 4>{1, 1, 1, 1}));
    core->MarkOverride(TRUE);
    EXPECT_EQ(core->Overrides().at("T2_2,4-5,2-3"), "1");
    EXPECT_EQ(Selection(), (std::array<long, 4>{1, 1, 1, 1}));
    core->editorVisible = false;
    EXPECT_EQ(FillAt(5, 3), DetailsViewCore::kOverrideFill);
    // Clearing shows the comment's fill again.
    core->editorVisible = true;
    core->MarkOverride(FALSE);
    core->editorVisible = false;
    EXPECT_EQ(core->Overrides().count("T2_2,4-5,2-3"), 0u);
    EXPECT_EQ(FillAt(4, 2), DetailsViewCore::kCommentFill);
}

TEST_F(DetailsViewCoreTest, TheJacketsFirstAndLastPagesTakeNoOverrideMark) {
    Load();
    for (int page : {1, 9}) {
        core->ShowFormPage(forms::T2, page);
        core->GetSheet()->SetSel(10, 2, 10, 2);
        core->MarkOverride(TRUE);
        EXPECT_TRUE(core->Overrides().empty()) << page;
        EXPECT_NE(FillAt(10, 2), DetailsViewCore::kOverrideFill) << page;
        // Clearing there still repaints the range.
        core->GetSheet()->SetSel(10, 2, 10, 2);
        core->GetSheet()->SetPatStyle(1, 0x00FF00, 0x00FF00);
        core->MarkOverride(FALSE);
        EXPECT_EQ(FillAt(10, 2), DetailsViewCore::kPlainFill) << page;
    }
    core->ShowFormPage(forms::T2, 5);
    core->GetSheet()->SetSel(10, 2, 10, 2);
    core->MarkOverride(TRUE);
    EXPECT_EQ(core->Overrides().count("T2_5,10-10,2-2"), 1u);
}

TEST_F(DetailsViewCoreTest, ACommentShowsAsATipOverItsWholeRange) {
    Load();
    core->ShowFormPage(forms::S5, 1);
    core->GetSheet()->SetSel(10, 2, 12, 4);
    host.commentAnswers = {{IDOK, "Check the amounts"}};
    core->OnComments();
    messages.clear();
    EXPECT_TRUE(core->ShowCellComment(11, 3));
    ASSERT_EQ(core->tips.size(), 1u);
    EXPECT_EQ(core->tips[0].text, "Check the amounts");
    const RECT range = core->GetSheet()->CellsToRct(10, 2, 12, 4);
    POINT at{range.right + 5, range.top};
    ClientToScreen(worksheet, &at);
    EXPECT_EQ(core->tips[0].at.x, at.x);
    EXPECT_EQ(core->tips[0].at.y, at.y);
    EXPECT_EQ(core->m_bTipShown, 1);
    // The same text already shows: nothing more.
    EXPECT_TRUE(core->ShowCellComment(12, 4));
    EXPECT_EQ(core->tips.size(), 1u);
    EXPECT_FALSE(core->ShowCellComment(13, 4));
    EXPECT_FALSE(core->ShowCellComment(11, 1));
    AdvanceClock(9990);
    EXPECT_TRUE(Timers().empty());
    AdvanceClock(20);
    EXPECT_EQ(Timers(), std::vector<WPARAM>{7});
    core->HideCellComment();
    EXPECT_EQ(core->m_bTipShown, 0);
    messages.clear();
    AdvanceClock(20000);
    EXPECT_TRUE(Timers().empty());
    // Another sheet's comment does not cover the cell.
    core->ShowFormPage(forms::S5, 2);
    EXPECT_FALSE(core->ShowCellComment(11, 3));
}

TEST_F(DetailsViewCoreTest, MergedRangesHoldingAnEqualsSignAreRepainted) {
    Load();
    core->ShowFormPage(forms::S5, 1);
    CSheet_main& sheet = *core->GetSheet();
    // The rectangles of B3:D3 and E9:F10, as far as they lie in the window.
    RECT client{};
    GetClientRect(worksheet, &client);
    std::vector<RECT> expected;
    for (RECT range : {sheet.CellsToRct(3, 2, 3, 4), sheet.CellsToRct(9, 5, 10, 6)}) {
        range.right = std::min(range.right, client.right);
        range.bottom = std::min(range.bottom, client.bottom);
        expected.push_back(range);
    }
    DefaultHeadlessBackend().ClearInvalidations();
    core->RepaintMergedCells(-1);
    EXPECT_EQ(DefaultHeadlessBackend().Invalidations(worksheet), expected);
    DefaultHeadlessBackend().ClearInvalidations();
    core->RepaintMergedCells(static_cast<int>(sheet.GetIndex()));
    EXPECT_EQ(DefaultHeadlessBackend().Invalidations(worksheet), expected);
    // Another sheet, a slip form selected, a hidden worksheet: nothing.
    DefaultHeadlessBackend().ClearInvalidations();
    core->RepaintMergedCells(1);
    host.selected = forms::S100;
    core->RepaintMergedCells(-1);
    host.selected = forms::T2;
    ShowWindow(worksheet, SW_HIDE);
    core->RepaintMergedCells(-1);
    EXPECT_TRUE(DefaultHeadlessBackend().Invalidations(worksheet).empty());
}

TEST_F(DetailsViewCoreTest, CutAndPasteFollowTheFontColour) {
    Load();
    core->ShowFormPage(forms::S5, 1);
    CSheet_main& sheet = *core->GetSheet();
    struct Case {
        DWORD colour;
        BOOL enabled;
    };
    const Case cases[] = {{0x000000, TRUE},  {0x424242, TRUE},  {0x800080, TRUE},
                          {0x008000, FALSE}, {0xFF0000, FALSE}, {0x808000, FALSE}};
    for (const Case& c : cases) {
        sheet.SetSel(20, 2, 20, 2);
        SetFtColor(worksheet, c.colour);
        EXPECT_EQ(core->OnUpdateEditCutPaste(), c.enabled) << std::hex << c.colour;
    }
    sheet.SetSel(14, 2, 14, 2);
    EXPECT_FALSE(core->OnUpdateEditCutPaste());
}

TEST_F(DetailsViewCoreTest, CommentsNeedACellThatTakesTyping) {
    Load();
    core->ShowFormPage(forms::S5, 1);
    CSheet_main& sheet = *core->GetSheet();
    sheet.SetSel(3, 2, 3, 2);
    EXPECT_FALSE(core->IsInputCellFill());
    EXPECT_FALSE(core->OnUpdateComments());
    core->editorVisible = true;
    EXPECT_TRUE(core->OnUpdateComments());
    core->editorVisible = false;
    for (DWORD fill : {DetailsViewCore::kPlainFill, DetailsViewCore::kCommentFill,
                       DetailsViewCore::kOverrideFill}) {
        sheet.SetSel(3, 2, 3, 2);
        sheet.SetPatStyle(1, fill, fill);
        EXPECT_TRUE(core->IsInputCellFill()) << std::hex << fill;
    }
    sheet.SetPatStyle(1, 0xC0C0C0, 0xC0C0C0);
    EXPECT_FALSE(core->IsInputCellFill());
    SetStatRows(worksheet, 2);
    EXPECT_TRUE(core->IsInputCellFill());
}

TEST_F(DetailsViewCoreTest, PointsOfTheWorksheetFindTheirCells) {
    Load();
    core->ShowFormPage(forms::S5, 1);
    const RECT cell = core->GetSheet()->CellsToRct(5, 3, 5, 3);
    int row = 0, col = 0;
    core->PixelToCell((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2, &row, &col);
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(5, 3));
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    core->GetVisibleRange(&row1, &col1, &row2, &col2);
    EXPECT_EQ(std::make_pair(row1, col1), std::make_pair(1, 1));
    EXPECT_GT(row2, 5);
    EXPECT_GT(col2, 3);
    POINT at{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    ClientToScreen(worksheet, &at);
    SetCursorPos(at.x, at.y);
    core->GetCellUnderCursor(&row, &col);
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(5, 3));
    EXPECT_TRUE(core->IsValidAmount("anything"));
}

TEST(RangeKeys, KeysSplitIntoTheirParts) {
    struct Case {
        const char* key;
        const char* sheet;
        int row1, row2, col1, col2;
    };
    const Case cases[] = {
        {"T2_1,10-12,2-4", "T2_1", 10, 12, 2, 4},
        {"REF", "REF", -1, 99, -1, -1},
        {"REF,5", "REF", 5, 99, -1, -1},
        {"REF,5-6", "REF", 5, 6, -1, -1},
        {"REF,5-6,7", "REF", 5, 6, 7, -1},
        {"REF,x-y,z-w", "REF", 0, 0, 0, 0},
        {"REF,99999999999-1,2-3", "REF", INT_MAX, 1, 2, 3},
    };
    for (const Case& c : cases) {
        CString sheet;
        int row1 = 0, row2 = 99, col1 = 0, col2 = 0;
        ParseRangeKey(c.key, &sheet, &row1, &row2, &col1, &col2);
        EXPECT_EQ(sheet, c.sheet) << c.key;
        EXPECT_EQ((std::array{row1, row2, col1, col2}),
                  (std::array{c.row1, c.row2, c.col1, c.col2}))
            << c.key;
    }
    EXPECT_EQ(MakeRangeKey("S8_1", 1, 2, 3, 4), "S8_1,1-2,3-4");
}

} // namespace
