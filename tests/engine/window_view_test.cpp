// The windowed view on the headless backend: binding, active and capture
// views, sheet switching and saving, boxes, message routing and the small
// operations.
#include "window_view_support.h"

#include "engine/core/book/book.h"
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/palette.h"
#include "engine/view/ws_app.h"
#include "platform/window/headless_backend.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

CWBRange FirstRange(const CWBSelection& selection) {
    return selection.Ranges().GetCount() > 0 ? selection.Ranges()[0] : CWBRange{-1, -1, -1, -1};
}

} // namespace

TEST_F(WindowViewTest, BindingTakesTheClientSizeAndTheVisibility) {
    HWND frame = MakeFrame(0, 0, 640, 480);
    TestWindowView view;
    HWND window = GiveWindow(view, frame, RECT{10, 10, 310, 210});
    EXPECT_EQ(view.GetWindow(), window);
    EXPECT_EQ(view.ClientRect().right, 300);
    EXPECT_EQ(view.ClientRect().bottom, 200);
    EXPECT_NE(view.GetDisplayFlags() & CWBView::kDisplayWindowVisible, 0);
    EXPECT_NE(view.GetStateFlags() & CWBView::kStateAxesRelayout, 0);
    EXPECT_TRUE(view.Reached("RequestAxesLayout"));

    ShowWindow(window, SW_HIDE);
    view.UpdateVisibility();
    EXPECT_EQ(view.GetDisplayFlags() & CWBView::kDisplayWindowVisible, 0);

    // Unbound, the window no longer reaches the view.
    view.BindWindow(nullptr);
    EXPECT_EQ(view.GetWindow(), nullptr);
    EXPECT_EQ(CWSWnd::FromHwndPermanent(window), nullptr);
    EXPECT_EQ(view.GetDisplayFlags() & CWBView::kDisplayWindowVisible, 0);
}

TEST_F(WindowViewTest, ActivatingAViewDeactivatesThePreviousOne) {
    TestWindowView first;
    TestWindowView second;
    first.SetActive(true);
    EXPECT_EQ(CWBWindowView::ActiveView(), &first);
    second.ClearStateFlags(CWBView::kStateScrollBars);
    second.SetActive(true);
    EXPECT_EQ(CWBWindowView::ActiveView(), &second);
    EXPECT_EQ(first.GetStateFlags() & CWBView::kStateActive, 0);
    EXPECT_NE(second.GetStateFlags() & CWBView::kStateActive, 0);
    EXPECT_NE(second.GetStateFlags() & CWBView::kStateScrollBars, 0);
    second.SetActive(false);
    EXPECT_EQ(CWBWindowView::ActiveView(), nullptr);
}

TEST_F(WindowViewTest, SwitchingToASelectedSheetKeepsTheSheetsAndCarriesTheCells) {
    TestWindowView view;
    ASSERT_EQ(view.InitB(true), WBERR_NONE);
    CWBBook* book = view.GetBook();
    ASSERT_EQ(book->SetSheetCount(3), WBERR_NONE);
    book->GetSheet(2)->GetSheetWindow().Selection().SetRange(CWBRange{4, 4, 5, 5},
                                                             CWBCellPos{4, 4});
    view.BookWindow().SetSheetSelected(1, true);
    ASSERT_EQ(view.Selection().SetRange(CWBRange{1, 1, 2, 2}, CWBCellPos{1, 1}), WBERR_NONE);
    view.ListenTo({WBEVENT_SEL_CHANGE});
    TestWindowView::HostCalls().clear();

    view.SwitchSheet(1);
    EXPECT_EQ(view.GetSheetIndex(), 1);
    EXPECT_EQ(view.GetSheet(), book->GetSheet(1));
    EXPECT_TRUE(view.BookWindow().IsSheetSelected(0));
    EXPECT_TRUE(view.BookWindow().IsSheetSelected(1));
    EXPECT_EQ(FirstRange(view.Selection()), (CWBRange{1, 1, 2, 2}));
    EXPECT_EQ(TestWindowView::HostCount(WBEVENT_SEL_CHANGE), 1);
    // The sheet left behind kept the view's selection.
    EXPECT_EQ(FirstRange(book->GetSheet(0)->GetSheetWindow().Selection()), (CWBRange{1, 1, 2, 2}));

    // Another sheet: the only one selected, with its own selection.
    view.SwitchSheet(2);
    EXPECT_EQ(view.GetSheetIndex(), 2);
    EXPECT_FALSE(view.BookWindow().IsSheetSelected(0));
    EXPECT_FALSE(view.BookWindow().IsSheetSelected(1));
    EXPECT_TRUE(view.BookWindow().IsSheetSelected(2));
    EXPECT_EQ(FirstRange(view.Selection()), (CWBRange{4, 4, 5, 5}));
    EXPECT_EQ(view.GetActiveCell(), (CWBCellPos{4, 4}));
    EXPECT_EQ(TestWindowView::HostCount(WBEVENT_SEL_CHANGE), 2);
}

TEST_F(WindowViewTest, SavingStoresThePlacementInTwipsTheObjectsAndTheRecords) {
    HWND frame = MakeFrame(96, 48, 480, 192);
    TestWindowView view;
    ASSERT_EQ(view.InitB(true), WBERR_NONE);
    GiveWindow(view, frame, RECT{20, 30, 220, 130});
    CWBSheet* sheet = view.GetSheet();
    CWBDrawObj* kept = nullptr;
    CWBDrawObj* dropped = nullptr;
    ASSERT_EQ(sheet->CreateDrawObject(CWBDrawObj::kRectangle, &kept), WBERR_NONE);
    ASSERT_EQ(sheet->CreateDrawObject(CWBDrawObj::kRectangle, &dropped), WBERR_NONE);
    dropped->SetFlag(CWBDrawObj::kFlagSelectedMark, true);
    view.Selection().AddObject(kept);
    view.BookWindow().tabRatio = 700;
    view.SheetWindow().zoom = 150;

    view.SaveSheetWindow();
    const CWBBookWindow& stored = view.GetBook()->GetBookWindow();
    EXPECT_EQ(stored.x, 300); // 20 pixels at 96 per inch
    EXPECT_EQ(stored.y, 450);
    EXPECT_EQ(stored.width, 3000);
    EXPECT_EQ(stored.height, 1500);
    EXPECT_EQ(stored.tabRatio, 700);
    EXPECT_EQ(sheet->GetSheetWindow().zoom, 150);
    EXPECT_TRUE(kept->HasFlag(CWBDrawObj::kFlagSelectedMark));
    EXPECT_FALSE(dropped->HasFlag(CWBDrawObj::kFlagSelectedMark));
    EXPECT_EQ(sheet->GetSheetWindow().Selection().ObjectCount(), 0);

    // From the parent window when the view says so.
    view.SetStateFlags(CWBView::kStatePlacementFromParent);
    view.SaveSheetWindow();
    EXPECT_EQ(stored.x, 1440);
    EXPECT_EQ(stored.y, 720);
    EXPECT_EQ(stored.width, 7200);
    EXPECT_EQ(stored.height, 2880);
    view.Selection().ClearObjects();
}

TEST_F(WindowViewTest, AViewWithoutAWindowStoresItsClientRectangle) {
    TestWindowView view;
    ASSERT_EQ(view.InitB(true), WBERR_NONE);
    view.SetClientSize(192, 96);
    view.SaveSheetWindow();
    EXPECT_EQ(view.GetBook()->GetBookWindow().width, 2880);
    EXPECT_EQ(view.GetBook()->GetBookWindow().height, 1440);
}

TEST_F(WindowViewTest, ModalBoxesReportAScrollWhenTheFocusWasOnTheView) {
    HWND frame = MakeFrame(0, 0, 640, 480);
    TestWindowView view;
    ASSERT_EQ(view.InitB(true), WBERR_NONE); // events come from a view showing a sheet
    HWND window = GiveWindow(view, frame);
    HWND other = CreateWindowEx(0, "GRX_WIN", "other", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame,
                                nullptr, nullptr, nullptr);
    view.ListenTo({WBEVENT_SCROLL});
    UINT modalWhileShown = 0;
    m_responder.whileShown = [&](const MessageBoxRequest&) {
        modalWhileShown = view.ModalCount();
        SetFocus(other); // the box takes the focus
    };

    SetFocus(window);
    TestWindowView::HostCalls().clear();
    m_responder.Answer(IDOK);
    EXPECT_EQ(view.ModalMessageBox("Saved.", "Book", MB_OK), IDOK);
    EXPECT_EQ(modalWhileShown, 1u);
    EXPECT_EQ(view.ModalCount(), 0u);
    EXPECT_EQ(TestWindowView::HostCount(WBEVENT_SCROLL), 1);
    ASSERT_EQ(m_responder.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_responder.MessageBoxes()[0].owner, window);
    EXPECT_EQ(m_responder.MessageBoxes()[0].caption, "Book");

    // Focus elsewhere: it comes back there, and no event.
    SetFocus(other);
    m_responder.whileShown = [&](const MessageBoxRequest&) { SetFocus(window); };
    TestWindowView::HostCalls().clear();
    m_responder.Answer(IDNO);
    EXPECT_EQ(view.ModalMessageBox("Keep?", "Book", MB_YESNO), IDNO);
    EXPECT_EQ(GetFocus(), other);
    EXPECT_EQ(TestWindowView::HostCount(WBEVENT_SCROLL), 0);
}

TEST_F(WindowViewTest, WarningAndErrorBoxes) {
    TestWindowView view;
    // No window: task-modal, with the engine's caption when the view has none.
    m_responder.Answer(IDOK).Answer(IDOK).Answer(IDOK);
    view.WarningBox("Careful.");
    view.SetCaption("Return");
    view.WarningBox("Again.");
    view.ErrorBox(WBERR_NONE);
    view.ErrorBox(WBERR_ABORTED);
    view.ErrorBox(WBERR_INVALID_PARAMETER);
    std::vector<MessageBoxRequest> boxes = m_responder.MessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].caption, "GRX");
    EXPECT_EQ(boxes[0].type, MB_ICONWARNING | MB_TASKMODAL);
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(boxes[1].caption, "Return");
    EXPECT_EQ(boxes[2].text, "Invalid parameter.");

    // With a window: owned by it, not task-modal; the focus comes back.
    HWND frame = MakeFrame(0, 0, 640, 480);
    HWND window = GiveWindow(view, frame);
    SetFocus(window);
    m_responder.whileShown = [&](const MessageBoxRequest&) { SetFocus(frame); };
    m_responder.Answer(IDOK);
    view.WarningBox("Owned.");
    EXPECT_EQ(m_responder.MessageBoxes()[3].owner, window);
    EXPECT_EQ(m_responder.MessageBoxes()[3].type, MB_ICONWARNING);
    EXPECT_EQ(GetFocus(), window);
}

TEST_F(WindowViewTest, ConfirmDeleteAsksOnlyForSelectedObjects) {
    TestWindowView view;
    ASSERT_EQ(view.InitB(true), WBERR_NONE);
    int kind = 4;
    EXPECT_EQ(view.ConfirmDelete(&kind), WBERR_INVALID_PARAMETER);
    kind = -1;
    EXPECT_EQ(view.ConfirmDelete(&kind), WBERR_INVALID_PARAMETER);
    kind = 0;
    EXPECT_EQ(view.ConfirmDelete(&kind), WBERR_NONE); // nothing selected: no question
    EXPECT_EQ(kind, 0);
    EXPECT_TRUE(m_responder.MessageBoxes().empty());

    CWBDrawObj* object = nullptr;
    ASSERT_EQ(view.GetSheet()->CreateDrawObject(CWBDrawObj::kRectangle, &object), WBERR_NONE);
    view.Selection().AddObject(object);
    kind = 2;
    EXPECT_EQ(view.ConfirmDelete(&kind), WBERR_NONE);
    EXPECT_TRUE(m_responder.MessageBoxes().empty());

    m_responder.Answer(IDYES);
    kind = 0;
    EXPECT_EQ(view.ConfirmDelete(&kind), WBERR_NONE);
    EXPECT_EQ(kind, 1);
    ASSERT_EQ(m_responder.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_responder.MessageBoxes()[0].text, "Delete the selected drawing objects?");
    EXPECT_EQ(m_responder.MessageBoxes()[0].caption, "Delete");
    EXPECT_EQ(m_responder.MessageBoxes()[0].type, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL);

    m_responder.Answer(IDNO);
    kind = 0;
    EXPECT_EQ(view.ConfirmDelete(&kind), WBERR_ABORTED);
    EXPECT_EQ(kind, 0);
    view.Selection().ClearObjects();
}

TEST_F(WindowViewTest, ResettingTheBookSetsTheWineFlagFromTheSystemFolder) {
    TestWindowView view;
    ASSERT_EQ(view.InitB(true), WBERR_NONE);
    ASSERT_EQ(view.InitB(true), WBERR_NONE);
    EXPECT_EQ(view.UnbrokenPrintLines(), 0u);
    std::filesystem::path system = m_folders.Root() / "config" / "harbinlow" / "system32";
    std::filesystem::create_directories(system);
    std::ofstream(system / "winebrowser.exe") << "";
    ASSERT_EQ(view.InitB(false), WBERR_NONE);
    EXPECT_EQ(view.UnbrokenPrintLines(), 1u);
    std::filesystem::remove(system / "winebrowser.exe");
    ASSERT_EQ(view.InitB(false), WBERR_NONE);
    EXPECT_EQ(view.UnbrokenPrintLines(), 0u);
}

namespace {
struct Route {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* handler; // "" when none is expected
    bool reachesHost;
};
} // namespace

TEST_F(WindowViewTest, EachMessageReachesItsHandler) {
    HWND frame = MakeFrame(0, 0, 640, 480);
    TestWindowView view;
    ASSERT_EQ(view.InitB(true), WBERR_NONE);
    HWND window = GiveWindow(view, frame);
    view.SetEventProcess(&TestWindowView::Host);
    const Route routes[] = {
        {WM_PAINT, 0, 0, "OnPaint", false},
        {WM_SETCURSOR, 0, HTCLIENT, "OnSetCursor", true},
        {WM_KEYDOWN, VK_NEXT, 1, "OnKeyDown", false},
        {WM_TIMER, 1, 0, "OnTimer", false},
        {WM_HSCROLL, SB_LINEDOWN, 0, "OnHScroll", false},
        {WM_VSCROLL, SB_LINEDOWN, 0, "OnVScroll", false},
        // With a book the view's trackers take the left button and moves;
        // the right button still reaches the host first.
        {WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), "OnMouseMessage", false},
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5), "OnMouseMessage", false},
        {WM_LBUTTONUP, 0, MAKELPARAM(5, 5), "OnMouseMessage", false},
        {WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5), "OnMouseMessage", false},
        {WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5), "OnMouseMessage", true},
        {WM_RBUTTONUP, 0, MAKELPARAM(5, 5), "OnMouseMessage", true},
        {WM_RBUTTONDBLCLK, MK_RBUTTON, MAKELPARAM(5, 5), "OnMouseMessage", true},
        // A middle press starts panning instead of reaching the host.
        {WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(5, 5), "OnMouseMessage", false},
        {WM_MBUTTONUP, 0, MAKELPARAM(5, 5), "OnMouseMessage", true},
        {WM_MBUTTONDBLCLK, MK_MBUTTON, MAKELPARAM(5, 5), "OnMouseMessage", false},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0, "OnMouseWheel", false},
        {WM_QUERYNEWPALETTE, 0, 0, "RealizeBookPalette", false},
        {WM_PALETTECHANGED, reinterpret_cast<WPARAM>(frame), 0, "RealizeBookPalette(background)",
         false},
        {WM_SYSCOLORCHANGE, 0, 0, "ResolveAutomaticColours", false},
        {WM_SHOWWINDOW, TRUE, 0, "RequestAxesLayout", true},
        {WM_SIZE, 0, MAKELPARAM(320, 240), "", true},
        {WM_ERASEBKGND, 0, 0, "", false},
        {WM_CHAR, 'a', 1, "", false},
        {WM_KEYUP, VK_NEXT, 1, "", true},
        {WM_SYSKEYDOWN, VK_F10, 1, "", true},
    };
    for (const Route& route : routes) {
        view.reached.clear();
        TestWindowView::HostCalls().clear();
        SendMessage(window, route.message, route.wParam, route.lParam);
        if (*route.handler != '\0') {
            EXPECT_TRUE(view.Reached(route.handler)) << std::hex << route.message;
        } else {
            EXPECT_TRUE(view.reached.empty()) << std::hex << route.message;
        }
        EXPECT_EQ(TestWindowView::HostCount(route.message), route.reachesHost ? 1 : 0)
            << std::hex << route.message;
    }
    EXPECT_EQ(view.ClientRect().right, 320);
    EXPECT_EQ(view.ClientRect().bottom, 240);
    EXPECT_EQ(SendMessage(window, WM_ERASEBKGND, 0, 0), 1);
    EXPECT_EQ(SendMessage(window, WM_CHAR, 'a', 1), 0);

    // The palette changed by the view's own window is not realised again.
    view.reached.clear();
    SendMessage(window, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(window), 0);
    EXPECT_TRUE(view.reached.empty());
}

TEST_F(WindowViewTest, FocusMarksTheViewFocusedAndActive) {
    HWND frame = MakeFrame(0, 0, 640, 480);
    TestWindowView view;
    HWND window = GiveWindow(view, frame);
    view.SetEventProcess(&TestWindowView::Host);
    SetFocus(window);
    EXPECT_NE(view.GetStateFlags() & CWBView::kStateFocused, 0);
    EXPECT_EQ(CWBWindowView::ActiveView(), &view);
    EXPECT_EQ(TestWindowView::HostCount(WM_SETFOCUS), 1);
    SetFocus(frame);
    EXPECT_EQ(view.GetStateFlags() & CWBView::kStateFocused, 0);
    EXPECT_EQ(TestWindowView::HostCount(WM_KILLFOCUS), 1);
    // The active view stays until another becomes active.
    EXPECT_EQ(CWBWindowView::ActiveView(), &view);
}

TEST_F(WindowViewTest, DialogCodesFollowOptionB) {
    HWND frame = MakeFrame(0, 0, 640, 480);
    TestWindowView view;
    HWND window = GiveWindow(view, frame);
    const struct {
        WORD optionsB;
        LRESULT code;
    } cases[] = {
        {0x0000, DLGC_WANTARROWS | DLGC_WANTCHARS},
        {0x0001, DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB},
        {0x0100, DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS},
        {0x0101, DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB | DLGC_WANTALLKEYS},
        {0xFEFE, DLGC_WANTARROWS | DLGC_WANTCHARS},
    };
    for (const auto& c : cases) {
        view.SheetWindow().optionsB = c.optionsB;
        EXPECT_EQ(SendMessage(window, WM_GETDLGCODE, 0, 0), c.code) << std::hex << c.optionsB;
    }
}

TEST_F(WindowViewTest, WithCtrlDownTheMouseReachesNobody) {
    HWND frame = MakeFrame(0, 0, 640, 480);
    TestWindowView view;
    HWND window = GiveWindow(view, frame);
    view.SetEventProcess(&TestWindowView::Host);
    DefaultHeadlessBackend().SetKeyState(VK_CONTROL, true);
    TestWindowView::HostCalls().clear();
    for (UINT message = WM_MOUSEMOVE; message <= WM_MBUTTONDBLCLK; ++message)
        EXPECT_EQ(SendMessage(window, message, MK_CONTROL, MAKELPARAM(5, 5)), 0);
    DefaultHeadlessBackend().ClearKeyStates();
    EXPECT_FALSE(view.Reached("OnMouseMessage"));
    EXPECT_TRUE(TestWindowView::HostCalls().empty());
    // The wheel is not among them.
    SendMessage(window, WM_MOUSEWHEEL, 0, 0);
    EXPECT_TRUE(view.Reached("OnMouseWheel"));
}

TEST_F(WindowViewTest, APostedKeyEndsPanningInThePreTranslateHook) {
    HWND frame = MakeFrame(0, 0, 640, 480);
    TestWindowView view;
    ASSERT_EQ(view.InitB(true), WBERR_NONE);
    HWND window = GiveWindow(view, frame);
    view.SetEventProcess(&TestWindowView::Host);
    view.SetDisplayFlags(CWBView::kDisplayPanMode);
    SetCapture(window);

    PostMessage(window, WM_KEYDOWN, VK_NEXT, 1);
    DefaultHeadlessBackend().PumpMessages();
    EXPECT_FALSE(view.IsPanning());
    EXPECT_FALSE(view.Reached("OnKeyDown"));
    EXPECT_EQ(TestWindowView::HostCount(WM_KEYDOWN), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_NE(view.GetDisplayFlags() & CWBView::kDisplayPanIconDue, 0);

    // Not panning: the key goes on to the view.
    PostMessage(window, WM_KEYDOWN, VK_NEXT, 1);
    DefaultHeadlessBackend().PumpMessages();
    EXPECT_TRUE(view.Reached("OnKeyDown"));
}

TEST_F(WindowViewTest, TheWheelEndsPanningUnlessTheVerticalBarIsOff) {
    HWND frame = MakeFrame(0, 0, 640, 480);
    TestWindowView view;
    HWND window = GiveWindow(view, frame);
    view.SetDisplayFlags(CWBView::kDisplayPanMode);
    view.SheetWindow().vScrollMode = CWBSheetWindow::kScrollHidden;
    SendMessage(window, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_TRUE(view.IsPanning());
    view.SheetWindow().vScrollMode = CWBSheetWindow::kScrollAuto;
    SendMessage(window, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_FALSE(view.IsPanning());
}

TEST_F(WindowViewTest, SystemColourChangesReachTheApplicationObject) {
    HWND frame = MakeFrame(0, 0, 640, 480);
    TestWindowView view;
    HWND window = GiveWindow(view, frame);
    const int element = COLOR_BTNFACE;
    const COLORREF saved = GetSysColor(element);
    const COLORREF changed = RGB(12, 34, 56);
    SetSysColors(1, &element, &changed);
    SendMessage(window, WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(TheEngineScreen().buttonFace, changed);
    EXPECT_TRUE(view.Reached("ResolveAutomaticColours"));
    SetSysColors(1, &element, &saved);
    TheApp()->UpdateSysColors();
}

TEST_F(WindowViewTest, ADestroyedCaptureViewLeavesNoViewTakenForIt) {
    HWND frame = MakeFrame(0, 0, 640, 480);
    auto view = std::make_unique<TestWindowView>();
    HWND window = GiveWindow(*view, frame);
    SetCapture(window);
    CWBWindowView::SetCaptureView(view.get());
    view->SetActive(true);
    view.reset();
    EXPECT_EQ(CWBWindowView::CaptureView(), nullptr);
    EXPECT_EQ(CWBWindowView::ActiveView(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(CWSWnd::FromHwndPermanent(window), nullptr);
    // The window outlives the view and no longer reaches it.
    EXPECT_TRUE(IsWindow(window));
    SendMessage(window, WM_PAINT, 0, 0);

    auto next = std::make_unique<TestWindowView>();
    EXPECT_NE(CWBWindowView::CaptureView(), next.get());
    EXPECT_EQ(CWBWindowView::CaptureView(), nullptr);
}

namespace {
struct KindCase {
    int kind;
    bool objectKind;
    bool creating;
};
} // namespace

TEST(WindowViewSmallOperations, ObjectKinds) {
    const KindCase cases[] = {{-1, false, false}, {0, true, false},   {1, true, true},
                              {9, true, true},    {10, false, false}, {100, false, false},
                              {101, true, true},  {102, true, true},  {103, false, false}};
    for (const KindCase& c : cases) {
        EXPECT_EQ(IsObjectKind(c.kind), c.objectKind) << c.kind;
        EXPECT_EQ(IsCreatingObject(c.kind), c.creating) << c.kind;
    }
    EXPECT_EQ(AcceptAlways(), 1);
}

TEST_F(WindowViewTest, SmallOperations) {
    TestWindowView view;
    ASSERT_EQ(view.InitB(true), WBERR_NONE);

    // Scroll to end: the book-window bit and an update with a new maximum.
    view.ClearStateFlags(CWBView::kStateScrollBars);
    view.SetScrollToEnd(true);
    EXPECT_NE(view.BookWindow().flags & CWBBookWindow::kScrollToEnd, 0);
    EXPECT_NE(view.GetStateFlags() & CWBView::kStateScrollBars, 0);
    EXPECT_TRUE(view.Reached("MarkAxesMaximumChanged"));
    view.SetScrollToEnd(false);
    EXPECT_EQ(view.BookWindow().flags & CWBBookWindow::kScrollToEnd, 0);

    // The selection's line: none without a shape selected, else the first
    // selected shape's.
    CWBObjLine line;
    EXPECT_EQ(view.GetSelectionLine(&line), WBERR_OBJECT_NOT_EXIST);
    CWBDrawObj* picture = nullptr;
    CWBDrawObj* rectangle = nullptr;
    ASSERT_EQ(view.GetSheet()->CreateDrawObject(CWBDrawObj::kRectangle, &rectangle), WBERR_NONE);
    ASSERT_EQ(view.GetSheet()->CreateDrawObject(CWBDrawObj::kPicture, &picture), WBERR_NONE);
    const CWBObjLine red{10, 1, 2, 0};
    const CWBObjLine blue{12, 2, 1, 0};
    rectangle->SetLine(red);
    picture->SetLine(blue);
    view.Selection().AddObject(picture);
    view.Selection().AddObject(rectangle);
    EXPECT_EQ(view.GetSelectionLine(&line), WBERR_NONE);
    EXPECT_EQ(line, blue);
    view.Selection().ClearObjects();

    view.SetCreateKind(101);
    EXPECT_EQ(view.GetCreateKind(), 101);
    view.SetDropTargetFlag(true);
    EXPECT_NE(view.GetDisplayFlags() & CWBView::kDisplayDropTarget, 0);
    view.SetDropTargetFlag(false);
    EXPECT_EQ(view.GetDisplayFlags() & CWBView::kDisplayDropTarget, 0);

    view.SetSelectionRect(CWBRange{2, 3, 4, 5}, CWBCellPos{3, 4});
    EXPECT_EQ(FirstRange(view.Selection()), (CWBRange{2, 3, 4, 5}));
    EXPECT_EQ(view.GetActiveCell(), (CWBCellPos{3, 4}));

    view.GetBook()->GetPalette().SetColor(10, RGB(1, 2, 3));
    EXPECT_EQ(view.PaletteColor(10), RGB(1, 2, 3));

    view.SetStateFlags(CWBView::kStateFocused);
    EXPECT_EQ(view.OnKillFocus(), 0);
    EXPECT_EQ(view.GetStateFlags() & CWBView::kStateFocused, 0);
}

TEST_F(WindowViewTest, NextViewOfSheetSkipsViewsThatKeepTheirOwnSettings) {
    TestWindowView first;
    ASSERT_EQ(first.InitB(true), WBERR_NONE);
    CWBBook* book = first.GetBook();
    ASSERT_EQ(book->SetSheetCount(2), WBERR_NONE);
    TestWindowView sharing;
    TestWindowView own;
    TestWindowView elsewhere;
    sharing.SetBookSheet(book, 0, true, 0, false);
    own.SetBookSheet(book, 0, true, 0, false);
    elsewhere.SetBookSheet(book, 0, true, 1, false);
    sharing.SheetWindow().optionsB |= 0x0200;
    own.SheetWindow().optionsB &= static_cast<WORD>(~0x0200);
    elsewhere.SheetWindow().optionsB |= 0x0200;
    int position = 0;
    EXPECT_EQ(first.NextViewOfSheet(&position), &sharing);
    EXPECT_EQ(first.NextViewOfSheet(&position), nullptr);
}
