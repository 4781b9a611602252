// The start screen's rules on a headless window with the fixed clock: the
// filter, the search that waits for one quiet tick, marks, sorting, the
// buttons' messages, placement, the strip, the layout and the rule that
// hides it over the main frame.
#include "shell_test_support.h"

#include "Ledgerly/shell/BeginningDlgCore.h"
#include "Sundry/WindowHelpers.h"

namespace {

constexpr const char* kStartScreenClass = "ShellTestStartScreen";

class RecordingBeginningHost : public BeginningHost {
public:
    std::vector<std::vector<BeginningRow>> shown;
    std::vector<std::pair<int, UINT>> arrows;
    std::vector<std::pair<int, int>> marks;
    int firstColumn = 0;
    std::pair<int, int> columns{-1, -1};
    CString searchText;
    RECT window{0, 0, 0, 0};
    SIZE client{784, 561};
    std::vector<std::string> calls;
    bool visible = false;
    RECT owner{0, 0, 1200, 800};
    RECT ownerClient{10, 80, 1190, 780};
    BOOL openAnswer = FALSE;
    std::vector<std::pair<CString, int>> opened;
    std::vector<UINT> commands;
    std::vector<int> optionPages;

    void ShowRows(const std::vector<BeginningRow>& rows) override { shown.push_back(rows); }
    void SetRowMark(int row, int mark) override { marks.emplace_back(row, mark); }
    void SetSortArrow(int column, UINT bitmapId) override { arrows.emplace_back(column, bitmapId); }
    int FirstColumnWidth() const override { return firstColumn; }
    void SetColumnWidths(int first, int second) override { columns = {first, second}; }
    CString ReadSearchText() const override { return searchText; }
    void SetSearchText(const CString& text) override {
        searchText = text;
        calls.push_back("set search text");
    }
    RECT WindowRect() const override { return window; }
    SIZE ClientSize() const override { return client; }
    void PlaceWindow(int x, int y, int width, int height) override {
        window = RECT{x, y, x + width, y + height};
        calls.push_back("place " + std::to_string(x) + "," + std::to_string(y) + " " +
                        std::to_string(width) + "x" + std::to_string(height));
    }
    void CenterWindow(int width, int height) override {
        window =
            RECT{(1280 - width) / 2, (1024 - height) / 2, (1280 + width) / 2, (1024 + height) / 2};
        calls.push_back("centre " + std::to_string(width) + "x" + std::to_string(height));
    }
    void ShowInFront() override {
        visible = true;
        calls.push_back("show");
    }
    void HideWindow() override {
        visible = false;
        calls.push_back("hide");
    }
    void EnableWindow(bool enable) override { calls.push_back(enable ? "enable" : "disable"); }
    RECT OwnerWindowRect() const override { return owner; }
    RECT OwnerClientScreenRect() const override { return ownerClient; }
    BOOL OpenDocumentFile(const CString& path, int import) override {
        opened.emplace_back(path, import);
        return openAnswer;
    }
    void NewReturn() override { calls.push_back("new return"); }
    int ShowOptions(int page) override {
        optionPages.push_back(page);
        calls.push_back("options");
        return 2;
    }
    void SendOwnerCommand(UINT command) override {
        commands.push_back(command);
        calls.push_back("command " + std::to_string(command));
    }

    std::vector<std::string> ShownNames() const {
        std::vector<std::string> names;
        for (const BeginningRow& row : shown.back())
            names.push_back(row.name.str());
        return names;
    }
};

class BeginningCoreTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        DefaultHeadlessBackend().SetScreenSize(1280, 1024);
        WNDCLASS known{};
        if (!GetClassInfo(nullptr, kStartScreenClass, &known)) {
            WNDCLASS wc{};
            wc.lpfnWndProc = &BeginningDlgCore::WindowProc;
            wc.lpszClassName = kStartScreenClass;
            RegisterClass(&wc);
        }
        window = CreateWindowEx(0, kStartScreenClass, "", WS_POPUP, 0, 0, 800, 600, nullptr,
                                nullptr, nullptr, nullptr);
        app.options.recentReturns = {
            {"Acme Ltd", "/returns/2024/acme.t252", -1},
            {"birch Holdings", "/data/clients/birch.t252", 0},
            {"Cedar Inc", "/returns/2023/cedar.t252", 1},
        };
        core = std::make_unique<BeginningDlgCore>(host, app);
        core->Attach(window);
    }
    void TearDown() override {
        core.reset();
        DestroyWindow(window);
        ShellTest::TearDown();
    }

    AppState app;
    RecordingBeginningHost host;
    HWND window = nullptr;
    std::unique_ptr<BeginningDlgCore> core;
};

TEST_F(BeginningCoreTest, TheFilterLooksAtNameBlankAndPathInLowerCase) {
    const struct {
        const char* filter;
        std::vector<std::string> names;
    } cases[] = {
        {"", {"Acme Ltd", "birch Holdings", "Cedar Inc"}},
        {"ACME", {"Acme Ltd"}},
        {"/returns/", {"Acme Ltd", "Cedar Inc"}},
        {"clients", {"birch Holdings"}}, // the folder, not the name
        {"inc /returns", {"Cedar Inc"}}, // across the blank
        {"zzz", {}},
    };
    for (const auto& c : cases) {
        core->LoadList(c.filter);
        EXPECT_EQ(host.ShownNames(), c.names) << c.filter;
    }
    // Each row carries its entry, path and mark.
    core->LoadList("");
    ASSERT_EQ(host.shown.back().size(), 3u);
    EXPECT_EQ(host.shown.back()[2].entry, 2);
    EXPECT_EQ(host.shown.back()[2].path, "/returns/2023/cedar.t252");
    EXPECT_EQ(host.shown.back()[2].mark, 1);
    // The list's own order shows the ascending arrow on the first column.
    EXPECT_EQ(host.arrows.back(), std::make_pair(0, 329u));
}

TEST_F(BeginningCoreTest, QuickTypingReloadsOnceOneTickAfterTheLastChange) {
    core->LoadList("");
    const size_t before = host.shown.size();
    for (const char* typed : {"c", "ce", "ced"}) {
        host.searchText = typed;
        core->OnSearchChanged();
        AdvanceClock(90);
    }
    EXPECT_TRUE(core->SearchPending());
    EXPECT_EQ(host.shown.size(), before) << "no reload while the text changes";
    // The tick at 200 ms sees "ced" for the first time; the one at 400 ms
    // sees it unchanged and reloads.
    AdvanceClock(129);
    EXPECT_EQ(host.shown.size(), before);
    AdvanceClock(1);
    ASSERT_EQ(host.shown.size(), before + 1);
    EXPECT_EQ(host.ShownNames(), std::vector<std::string>{"Cedar Inc"});
    EXPECT_FALSE(core->SearchPending());
    AdvanceClock(1000);
    EXPECT_EQ(host.shown.size(), before + 1) << "the timer stopped";

    // Clear empties the edit and lists everything; typing again filters.
    core->OnClear();
    EXPECT_EQ(host.searchText, "");
    EXPECT_EQ(host.shown.back().size(), 3u);
    host.searchText = "acme";
    core->OnSearchChanged();
    AdvanceClock(400);
    EXPECT_EQ(host.ShownNames(), std::vector<std::string>{"Acme Ltd"});
}

TEST_F(BeginningCoreTest, ClearStopsAPendingSearch) {
    core->LoadList("");
    host.searchText = "birch";
    core->OnSearchChanged();
    core->OnClear();
    const size_t shown = host.shown.size();
    AdvanceClock(1000);
    EXPECT_EQ(host.shown.size(), shown);
    EXPECT_EQ(host.ShownNames().size(), 3u);
}

TEST_F(BeginningCoreTest, AMarkCyclesThroughThreeClicks) {
    core->LoadList("acme");
    for (int expected : {0, 1, -1}) {
        core->OnMarkClick(0);
        EXPECT_EQ(host.marks.back(), std::make_pair(0, expected));
        EXPECT_EQ(app.options.recentReturns[0].mark, expected);
    }
    EXPECT_EQ(host.marks.size(), 3u);
}

TEST_F(BeginningCoreTest, EachColumnSortsBothWaysWithItsArrow) {
    core->LoadList("");
    const struct {
        int column;
        bool ascending;
        std::vector<std::string> names;
        UINT arrow;
    } cases[] = {
        {0, true, {"Acme Ltd", "birch Holdings", "Cedar Inc"}, 329},
        {0, false, {"Cedar Inc", "birch Holdings", "Acme Ltd"}, 330},
        {1, true, {"birch Holdings", "Cedar Inc", "Acme Ltd"}, 329},
        {1, false, {"Acme Ltd", "Cedar Inc", "birch Holdings"}, 330},
    };
    for (const auto& c : cases) {
        core->Sort(c.column, c.ascending);
        EXPECT_EQ(host.ShownNames(), c.names) << c.column << c.ascending;
        EXPECT_EQ(host.arrows.back(), std::make_pair(c.column, c.arrow));
        // Every row keeps its own entry (item data), so its cells and tips
        // follow it.
        for (const BeginningRow& row : host.shown.back())
            EXPECT_EQ(row.name, app.options.recentReturns[row.entry].name);
    }
}

TEST_F(BeginningCoreTest, AHeaderClickTakesTheColumnAndFlipsTheDirection) {
    core->LoadList("");
    core->OnHeaderClick(1);
    EXPECT_EQ(app.options.returnSortItem, 1);
    EXPECT_EQ(app.options.returnSortAscend, 0);
    EXPECT_EQ(host.arrows.back(), std::make_pair(1, 330u));
    core->OnHeaderClick(1);
    EXPECT_EQ(app.options.returnSortAscend, 1);
    // The next reload keeps that order.
    core->LoadList("");
    EXPECT_EQ(host.ShownNames(),
              (std::vector<std::string>{"birch Holdings", "Cedar Inc", "Acme Ltd"}));
}

TEST_F(BeginningCoreTest, OpenSaysWhatWentWrong) {
    core->LoadList("");
    responder.Answer(IDOK);
    core->OnOpen(-1);
    ASSERT_EQ(responder.Requests().size(), 1u);
    EXPECT_EQ(responder.Requests()[0].messageBox.text, "Please select an item.");
    EXPECT_TRUE(host.opened.empty());

    responder.Answer(IDOK);
    core->OnOpen(1);
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0], std::make_pair(CString("/data/clients/birch.t252"), 0));
    ASSERT_EQ(responder.Requests().size(), 2u);
    EXPECT_EQ(responder.Requests()[1].messageBox.text,
              "Failed to open file /data/clients/birch.t252.");

    // A failed double click stays silent; one on the marks opens nothing.
    core->OnDoubleClick(2, 40);
    EXPECT_EQ(host.opened.size(), 2u);
    core->OnDoubleClick(2, 10);
    EXPECT_EQ(host.opened.size(), 2u);
    EXPECT_EQ(responder.Requests().size(), 2u);
}

TEST_F(BeginningCoreTest, ASuccessfulOpenHidesTheScreenOnlyOverTheFrame) {
    core->LoadList("");
    host.openAnswer = TRUE;
    host.window = RECT{100, 100, 900, 700}; // over the frame
    host.visible = true;
    core->OnOpen(0);
    EXPECT_FALSE(host.visible);

    host.window = RECT{1300, 100, 2100, 700}; // beside it
    host.visible = true;
    core->OnDoubleClick(0, 30);
    EXPECT_TRUE(host.visible);

    const struct {
        RECT window;
        bool over;
    } cases[] = {
        {{100, 100, 900, 700}, true},     // inside
        {{-100, -100, -1, -1}, false},    // wholly outside
        {{-50, -50, 150, 150}, true},     // bottom-right inside
        {{1100, 700, 1900, 1300}, true},  // top-left inside
        {{-100, -100, 1300, 900}, false}, // around the frame
        {{1200, 800, 1300, 900}, false},  // the frame's right and bottom are outside
    };
    for (const auto& c : cases)
        EXPECT_EQ(BeginningDlgCore::LiesOver(c.window, host.owner), c.over)
            << c.window.left << "," << c.window.top;
}

TEST_F(BeginningCoreTest, LinksAndButtonsReachTheOwner) {
    host.window = RECT{100, 100, 900, 700}; // over the frame: a new return hides it
    core->OnNewReturn();
    EXPECT_EQ(app.formSetNumber, 8);
    core->OnEfileOptions();
    EXPECT_EQ(host.optionPages, std::vector<int>{1});
    core->OnSubmissionSummary();
    core->OnSearchHelp();
    core->OnAbout();
    EXPECT_EQ(host.commands, (std::vector<UINT>{33015, 33102, 57664}));
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"new return", "hide", "disable", "options", "enable",
                                        "disable", "command 33015", "enable", "disable",
                                        "command 33102", "enable", "command 57664"}));
    core->OnImport();
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0], std::make_pair(CString(), 1));

    // The file dialog starts in "Saved Folder" with the return files' filter.
    app.options.savedFolder = "/returns";
    responder.ChooseFileAnswer("/returns/2024/acme.t252");
    core->OnOpenExisting();
    ASSERT_EQ(host.opened.size(), 2u);
    EXPECT_EQ(host.opened[1].first, "/returns/2024/acme.t252");
    const auto& request = responder.Requests().back().file;
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.initialFolder, "/returns");
}

TEST_F(BeginningCoreTest, ARightClickCopiesTheCellAndOpensAPathsFolder) {
    core->LoadList("");
    core->OnRightClick(0, 0);
    EXPECT_EQ(sundry::GetClipBoardString(), "Acme Ltd");
    core->OnRightClick(0, 1);
    EXPECT_EQ(sundry::GetClipBoardString(), "/returns/2024/acme.t252");
    ASSERT_EQ(responder.Requests().size(), 1u);
    EXPECT_EQ(responder.Requests()[0].document, "/returns/2024/");
}

TEST_F(BeginningCoreTest, PlacementRaisesSmallSizesAndCentresFarPositions) {
    const struct {
        const char* name;
        int x, y, width, height;
        std::string placed;
        int storedX;
    } cases[] = {
        {"too small: 800 x 600, centred", -1, -1, 500, 300, "centre 800x600", -1},
        {"large enough: kept", -1, -1, 900, 700, "centre 900x700", -1},
        {"a position: kept", 30, 40, 900, 700, "place 30,40 900x700", 30},
        {"beyond the desktop: forgotten", 1280, 40, 900, 700, "centre 900x700", -1},
        {"below the desktop: forgotten", 30, 1100, 900, 700, "centre 900x700", -1},
    };
    for (const auto& c : cases) {
        host.calls.clear();
        app.options.beginWindowX = c.x;
        app.options.beginWindowY = c.y;
        app.options.beginWindowWidth = c.width;
        app.options.beginWindowHeight = c.height;
        core->PlaceAndShow();
        ASSERT_EQ(host.calls.size(), 2u) << c.name;
        EXPECT_EQ(host.calls[0], c.placed) << c.name;
        EXPECT_EQ(host.calls[1], "show") << c.name;
        EXPECT_EQ(app.options.beginWindowX, c.storedX) << c.name;
    }
}

TEST_F(BeginningCoreTest, TheFirstColumnTakesThreeSeventhsUnlessAWidthFits) {
    const struct {
        int stored, first;
    } cases[] = {{0, 336}, {-5, 336}, {784, 336}, {900, 336}, {250, 250}};
    for (const auto& c : cases) {
        app.options.beginningColumn1 = c.stored;
        core->PlaceAndShow();
        EXPECT_EQ(host.columns, std::make_pair(c.first, 784 - c.first)) << c.stored;
    }
}

TEST_F(BeginningCoreTest, TheShowRequestPlacesOrHides) {
    PostMessage(window, WM_USER + 1, 1, 1);
    Pump();
    EXPECT_TRUE(host.visible);
    PostMessage(window, WM_USER + 1, 2, 0);
    Pump();
    EXPECT_TRUE(host.visible) << "other wParam values are ignored";
    PostMessage(window, WM_USER + 1, 1, 0);
    Pump();
    EXPECT_FALSE(host.visible);
}

TEST_F(BeginningCoreTest, CollapsingMakesTheStripAndRestoringComesBack) {
    core->FinishInit();
    Pump();
    ASSERT_TRUE(core->IsInitialised());
    host.firstColumn = 300;
    host.window = RECT{240, 212, 1040, 812};

    core->Collapse();
    EXPECT_TRUE(core->IsCollapsed());
    EXPECT_EQ(app.options.beginningColumn1, 300);
    EXPECT_EQ(app.options.beginWindowX, 240);
    EXPECT_EQ(app.options.beginWindowWidth, 800);
    // 140 left of the client area's right edge, 40 above its bottom.
    EXPECT_EQ(host.calls.back(), "place 1050,740 100x20");
    EXPECT_EQ(app.options.beginMinWindowLeft, 1050);
    EXPECT_EQ(app.options.beginMinWindowTop, 740);
    EXPECT_FALSE(core->ShouldLayOut());

    // Moving the strip records its place; sizes are not recorded.
    core->OnMoved(600, 500);
    EXPECT_EQ(app.options.beginMinWindowLeft, 600);
    EXPECT_EQ(app.options.beginMinWindowTop, 500);
    EXPECT_EQ(app.options.beginWindowX, 240);
    core->OnSized();
    EXPECT_EQ(app.options.beginWindowWidth, 800);

    // Restore: the list again and the full window where it was.
    const size_t shown = host.shown.size();
    core->Restore();
    EXPECT_FALSE(core->IsCollapsed());
    EXPECT_EQ(host.shown.size(), shown + 1);
    Pump();
    EXPECT_EQ(host.calls.back(), "show");
    EXPECT_EQ(host.calls[host.calls.size() - 2], "place 240,212 800x600");

    // A second collapse uses the strip's own place.
    core->Collapse();
    EXPECT_EQ(host.calls.back(), "place 600,500 100x20");
}

TEST_F(BeginningCoreTest, MovesAndSizesAreRecordedOnlyInTheNormalState) {
    core->OnMoved(5, 6);
    EXPECT_EQ(app.options.beginWindowX, -1) << "before initialisation";
    core->FinishInit();
    Pump();
    core->OnMoved(5, 6);
    EXPECT_EQ(app.options.beginWindowX, 5);
    EXPECT_EQ(app.options.beginWindowY, 6);
    host.window = RECT{5, 6, 905, 706};
    core->OnSized();
    EXPECT_EQ(app.options.beginWindowWidth, 900);
    EXPECT_EQ(app.options.beginWindowHeight, 700);
    host.firstColumn = 222;
    core->OnDestroy();
    EXPECT_EQ(app.options.beginningColumn1, 222);
}

TEST_F(BeginningCoreTest, TheLayoutFollowsTheClientSize) {
    BeginningControls now;
    auto r = [](LONG l, LONG t, LONG w, LONG h) { return RECT{l, t, l + w, t + h}; };
    now.newReturnLink = r(0, 12, 150, 20);
    now.openReturnLink = r(0, 12, 160, 20);
    now.list = r(0, 70, 100, 100);
    now.clearButton = r(0, 40, 60, 24);
    now.searchEdit = r(0, 40, 200, 24);
    now.searchLabel = r(0, 44, 50, 16);
    now.listGroup = r(0, 60, 100, 100);
    now.note = r(15, 0, 400, 14);
    now.linkGroup = r(0, 0, 100, 78);
    now.importLink = r(0, 0, 120, 16);
    now.efileLink = r(0, 0, 120, 16);
    now.helpLink = r(0, 0, 40, 16);
    now.summaryLink = r(0, 0, 120, 16);
    now.aboutLink = r(0, 0, 120, 16);
    now.openButton = r(0, 0, 80, 26);
    now.searchButton = r(0, 0, 80, 26);
    now.cancelButton = r(0, 0, 80, 26);

    const BeginningControls c = BeginningDlgCore::LayOut(now, 800, 600);
    EXPECT_EQ(c.newReturnLink, r(120, 12, 150, 20));
    EXPECT_EQ(c.openReturnLink, r(432, 12, 160, 20));
    EXPECT_EQ(c.list, RECT({15, 70, 785, 454}));
    EXPECT_EQ(c.clearButton, r(725, 40, 60, 24));
    EXPECT_EQ(c.searchEdit, r(523, 40, 200, 24));
    EXPECT_EQ(c.searchLabel, r(469, 44, 50, 16));
    EXPECT_EQ(c.note, r(15, 459, 400, 14));
    EXPECT_EQ(c.listGroup, RECT({8, 60, 792, 483}));
    EXPECT_EQ(c.linkGroup, RECT({8, 486, 792, 564}));
    EXPECT_EQ(c.importLink, r(48, 501, 120, 16));
    EXPECT_EQ(c.efileLink, r(320, 501, 120, 16));
    EXPECT_EQ(c.helpLink, r(568, 501, 40, 16));
    EXPECT_EQ(c.summaryLink, r(320, 547, 120, 16));
    EXPECT_EQ(c.aboutLink, r(568, 547, 120, 16));
    EXPECT_EQ(c.openButton, r(144, 564, 80, 26));
    EXPECT_EQ(c.searchButton, r(360, 564, 80, 26));
    EXPECT_EQ(c.cancelButton, r(568, 564, 80, 26));
}

TEST_F(BeginningCoreTest, TheCaptionNamesTheBuild) {
    EXPECT_EQ(BeginningDlgCore::Caption(), "Harbinlow T2 2025.2 (30.1.0.1128)");
}

} // namespace
