// The splitters as wx windows: painted on memory bitmaps, their panes
// replaced, hidden and shown on the screen, held to their minimum size, and
// a bar dragged with wx's UI-action simulator (X's XTest).
#include "splitter_gui_support.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <cstring>

using namespace vexaext_gui;

namespace {

bool IsColour(const wxImage& image, int x, int y, COLORREF colour) {
    return image.GetRed(x, y) == GetRValue(colour) && image.GetGreen(x, y) == GetGValue(colour) &&
           image.GetBlue(x, y) == GetBValue(colour);
}

std::string ColourAt(const wxImage& image, int x, int y) {
    return std::to_string(image.GetRed(x, y)) + "," + std::to_string(image.GetGreen(x, y)) + "," +
           std::to_string(image.GetBlue(x, y)) + " at " + std::to_string(x) + "," +
           std::to_string(y);
}

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Paints into a white bitmap of the splitter's client size.
template <typename Paint> wxImage PaintOnBitmap(const CBaseSplitterWnd* splitter, Paint paint) {
    const wxSize size = splitter->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        paint(dc);
    }
    return bitmap.ConvertToImage();
}

TEST_F(SplitterGuiTest, BarsAreFilledFlatAndPanesFramedInTheirColours) {
    Build();
    const wxImage image =
        PaintOnBitmap(splitter, [&](wxMemoryDC& dc) { splitter->DrawAllSplitBars(&dc); });
    const int height = splitter->GetClientSize().y;
    const int barLeft = 1 + 200; // border, then the first column
    for (int x = barLeft + 1; x < barLeft + 5; ++x)
        EXPECT_TRUE(IsColour(image, x, height / 2, kBarColour)) << ColourAt(image, x, height / 2);
    // Each pane's frame, one pixel around it, in black: both sides of the bar,
    // the splitter's edges.
    for (int x : {0, barLeft, barLeft + 5, splitter->GetClientSize().x - 1})
        EXPECT_TRUE(IsColour(image, x, height / 2, kBorderColour))
            << ColourAt(image, x, height / 2);
    EXPECT_TRUE(IsColour(image, 100, 0, kBorderColour)) << ColourAt(image, 100, 0);
    EXPECT_TRUE(IsColour(image, 100, height - 1, kBorderColour))
        << ColourAt(image, 100, height - 1);
    EXPECT_TRUE(IsColour(image, barLeft + 2, 0, kBarColour)) << ColourAt(image, barLeft + 2, 0);
}

struct EdgeCase {
    const char* what;
    int top;
    int bottomFromEnd; // how far the rectangle ends above the client's bottom
    bool topLine, bottomLine;
};

TEST_F(SplitterGuiTest, OnlyHorizontalBordersDrawTheLineBetweenStackedPanes) {
    Build();
    splitter->SetOnlyDrawHorizontalBorder(true);
    const int height = splitter->GetClientSize().y;
    const EdgeCase cases[] = {{"from the top, ending above the bottom", 0, 40, false, true},
                              {"ending at the bottom, starting below the top", 40, 0, true, false},
                              {"the whole height", 0, 0, false, false},
                              {"neither edge", 40, 40, false, false}};
    for (const EdgeCase& c : cases) {
        const wxRect rect(10, c.top, 50, height - c.bottomFromEnd - c.top);
        const wxImage image = PaintOnBitmap(
            splitter, [&](wxMemoryDC& dc) { splitter->OnDrawSplitter(&dc, splitBorder, rect); });
        const int bottom = rect.GetBottom();
        EXPECT_TRUE(IsColour(image, 30, c.top, c.topLine ? kBorderColour : kBarColour))
            << c.what << ": " << ColourAt(image, 30, c.top);
        EXPECT_TRUE(IsColour(image, 30, bottom, c.bottomLine ? kBorderColour : kBarColour))
            << c.what << ": " << ColourAt(image, 30, bottom);
        // The sides take the bar's colour; inside and outside nothing is drawn.
        EXPECT_TRUE(IsColour(image, 10, c.top + 20, kBarColour)) << c.what;
        EXPECT_TRUE(IsColour(image, 59, c.top + 20, kBarColour)) << c.what;
        EXPECT_TRUE(IsColour(image, 30, c.top + 20, kWhite)) << c.what;
        EXPECT_TRUE(IsColour(image, 60, c.top + 20, kWhite)) << c.what;
    }
    // Without a bar colour only the line is drawn.
    splitter->SetDrawColor(vexaext::kNoColour, kBorderColour);
    const wxRect rect(10, 0, 50, 30);
    const wxImage image = PaintOnBitmap(
        splitter, [&](wxMemoryDC& dc) { splitter->OnDrawSplitter(&dc, splitBorder, rect); });
    EXPECT_TRUE(IsColour(image, 30, 29, kBorderColour));
    EXPECT_TRUE(IsColour(image, 10, 10, kWhite));
    EXPECT_TRUE(IsColour(image, 30, 0, kWhite));
}

TEST_F(SplitterGuiTest, AThreeDimensionalBorderIsAFrameInTheBorderColour) {
    Build();
    splitter->SetDraw3DBorder(true);
    const wxRect rect(10, 10, 50, 30);
    const wxImage image = PaintOnBitmap(
        splitter, [&](wxMemoryDC& dc) { splitter->OnDrawSplitter(&dc, splitBorder, rect); });
    for (const wxPoint& edge : {wxPoint(10, 20), wxPoint(59, 20), wxPoint(30, 10), wxPoint(30, 39)})
        EXPECT_TRUE(IsColour(image, edge.x, edge.y, kBorderColour))
            << ColourAt(image, edge.x, edge.y);
    EXPECT_TRUE(IsColour(image, 30, 20, kWhite));
}

TEST_F(SplitterGuiTest, WithoutColoursTheFlatSplitterPaintsAsThePlainOne) {
    Build();
    auto* plain = new CBaseSplitterWnd;
    ASSERT_TRUE(plain->CreateStatic(frame, 1, 1, WS_CHILD));
    auto* uncoloured = new CFlatSplitterWnd;
    ASSERT_TRUE(uncoloured->CreateStatic(frame, 1, 1, WS_CHILD));
    plain->SetSize(0, 0, 200, 100);
    uncoloured->SetSize(0, 0, 200, 100);
    const wxRect rect(20, 10, 60, 40);
    for (ESplitType type : {splitBar, splitBorder}) {
        const wxImage expected =
            PaintOnBitmap(plain, [&](wxMemoryDC& dc) { plain->OnDrawSplitter(&dc, type, rect); });
        const wxImage painted = PaintOnBitmap(
            uncoloured, [&](wxMemoryDC& dc) { uncoloured->OnDrawSplitter(&dc, type, rect); });
        ASSERT_EQ(painted.GetWidth(), expected.GetWidth());
        EXPECT_EQ(0, std::memcmp(painted.GetData(), expected.GetData(),
                                 3 * static_cast<size_t>(painted.GetWidth()) * painted.GetHeight()))
            << type;
        EXPECT_FALSE(IsColour(painted, 40, 10, kWhite)) << type; // something was drawn
    }
}

TEST_F(SplitterGuiTest, ReplacingAViewKeepsItsDocumentAndTheActivePane) {
    Build();
    EXPECT_FALSE(splitter->ReplaceView(0, 2, CLASSINFO(OtherPaneView), SIZE{0, 0}));
    EXPECT_FALSE(splitter->ReplaceView(0, 1, CLASSINFO(TestPaneView), SIZE{0, 0}));
    EXPECT_TRUE(document.switches.empty());

    activeFrame.active = Pane(0, 1);
    // The old view's address may come back as the new one's (its block is
    // freed and reused), so what is held is that the old window is gone.
    const wxWeakRef<wxWindow> old(Pane(0, 1));
    ASSERT_TRUE(splitter->ReplaceView(0, 1, CLASSINFO(OtherPaneView), SIZE{0, 0}));
    CWnd* made = Pane(0, 1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_TRUE(made->IsKindOf(CLASSINFO(OtherPaneView)));
    EXPECT_EQ(dynamic_cast<CPaneView*>(made)->GetDocument(), &document);
    EXPECT_EQ(document.switches, (std::vector<BOOL>{FALSE, TRUE}));
    EXPECT_EQ(activeFrame.active, made);
    ASSERT_EQ(activeFrame.calls.size(), 1u);
    EXPECT_EQ(activeFrame.calls[0].second, TRUE);
    EXPECT_EQ(PaneLeft(1), 1 + 200 + 6);
    EXPECT_EQ(PaneLeft(1) + PaneWidth(1), splitter->GetClientSize().x - 1);

    // A pane that is not the active view stays inactive.
    ASSERT_TRUE(splitter->ReplaceView(0, 0, CLASSINFO(OtherPaneView), SIZE{200, 0}));
    EXPECT_EQ(activeFrame.active, made);
    EXPECT_EQ(activeFrame.calls.size(), 1u);
    // The new pane is the one the column hides.
    CWnd* left = Pane(0, 0);
    splitter->HideColumn(0);
    EXPECT_FALSE(left->IsShown());
    splitter->ShowColumn(0);
    EXPECT_TRUE(left->IsShown());

    // With no active view at all, the new pane becomes it.
    activeFrame.active = nullptr;
    EXPECT_FALSE(
        splitter->ReplaceView(0, 0, CLASSINFO(TestPaneView), SIZE{200, 0})); // a kind of it
    ASSERT_TRUE(splitter->ReplaceView(0, 0, CLASSINFO(ThirdPaneView), SIZE{200, 0}));
    EXPECT_EQ(activeFrame.active, Pane(0, 0));
}

TEST_F(SplitterGuiTest, TheLeftPaneHidesAndComesBackOnTheScreen) {
    Build();
    constexpr COLORREF kGreen = RGB(0, 160, 0);
    Pane(0, 0)->SetBackgroundColour(wxColour(0, 160, 0));
    Pane(0, 0)->Refresh();
    const int width = splitter->GetClientSize().x;
    EXPECT_TRUE(ScreenShows(100, 100, kGreen));

    splitter->HideColumn(0);
    EXPECT_EQ(splitter->GetColumnCount(), 1);
    CWnd* right = Pane(0, 0); // the right pane now carries the first id
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->GetPosition().x, 1);
    EXPECT_EQ(right->GetSize().x, width - 2);
    EXPECT_TRUE(ScreenShows(100, 100, kWhite));
    EXPECT_TRUE(ScreenShows(203, 100, kWhite));
    EXPECT_TRUE(ScreenShows(0, 100, kBorderColour));
    Screenshot("left_hidden");

    splitter->ShowColumn(0);
    EXPECT_EQ(PaneWidth(0), 200);
    EXPECT_EQ(PaneLeft(1), 207);
    EXPECT_TRUE(ScreenShows(100, 100, kGreen));
    EXPECT_TRUE(ScreenShows(203, 100, kBarColour));
    Screenshot("left_shown_again");
}

TEST_F(SplitterGuiTest, TheWindowKeepsItsMinimumSizeAndItsRightEdge) {
    Build();
    splitter->SetColumnInfo(0, 200, 120);
    splitter->SetColumnInfo(1, 0, 100);
    splitter->SetRowInfo(0, 0, 50);
    const int minimum = 2 + 120 + 100 + 6;
    splitter->SetSize(0, 0, 500, 300);
    splitter->SetSize(300, 0, 200, 300); // narrowed from the left: the right edge stays at 500
    EXPECT_EQ(splitter->GetSize().x, minimum);
    EXPECT_EQ(splitter->GetPosition().x, 500 - minimum);
    splitter->SetSize(0, 0, 500, 20);
    EXPECT_EQ(splitter->GetSize().y, 2 + 50);
}

TEST_F(SplitterGuiTest, ASimulatedDragStopsAtTheMinimumSizes) {
    Build();
    splitter->SetColumnInfo(0, 200, 80);
    splitter->SetColumnInfo(1, 0, 100);
    const int width = splitter->GetClientSize().x;
    const int y = splitter->GetClientSize().y / 2;
    wxUIActionSimulator sim;
    const auto drag = [&](int fromX, int toX) {
        sim.MouseMove(ScreenPoint(fromX, y));
        PumpWxFor(100);
        sim.MouseDown();
        PumpWxFor(100);
        sim.MouseMove(ScreenPoint((fromX + toX) / 2, y));
        PumpWxFor(100);
        sim.MouseMove(ScreenPoint(toX, y));
        PumpWxFor(100);
        sim.MouseUp();
        PumpWxFor(200);
    };
    drag(203, 5);
    EXPECT_EQ(PaneWidth(0), 80);
    drag(1 + 80 + 3, width - 5);
    EXPECT_EQ(PaneWidth(1), 100);
    EXPECT_EQ(PaneLeft(1) + PaneWidth(1), width - 1);
}

} // namespace

namespace vexaext_gui {

// A pane made by its owner joins the splitter at a free place, with its
// size asked for, and hides and comes back like a made one; a window that
// is not the splitter's child, a taken place or one outside the grid is
// refused and the window left alone.
TEST_F(SplitterGuiTest, APaneMadeByItsOwnerJoinsAndHides) {
    frame = new wxFrame(nullptr, wxID_ANY, "VexaExt splitter", wxPoint(60, 60), wxSize(640, 420));
    splitter = new CFlatSplitterWnd;
    ASSERT_TRUE(splitter->CreateStatic(frame, 1, 2));
    splitter->SetLayOut(4, 0, 4, 1);
    auto* left = new wxWindow(splitter, wxID_ANY);
    auto* right = new wxWindow(splitter, wxID_ANY);
    auto* stranger = new wxWindow(frame, wxID_ANY);
    EXPECT_FALSE(splitter->AttachView(0, 0, stranger, SIZE{150, 0}));
    EXPECT_FALSE(splitter->AttachView(0, 2, left, SIZE{150, 0}));
    ASSERT_TRUE(splitter->AttachView(0, 0, left, SIZE{150, 0}));
    EXPECT_FALSE(splitter->AttachView(0, 0, right, SIZE{150, 0}));
    const int rightId = right->GetId();
    ASSERT_TRUE(splitter->AttachView(0, 1, right, SIZE{100, 0}));
    EXPECT_NE(right->GetId(), rightId);
    EXPECT_EQ(stranger->GetParent(), frame);
    // A frame stretches its child over its client area only when it has
    // one child: the stranger goes before the frame is shown.
    stranger->Destroy();
    frame->Show();
    ASSERT_TRUE(PumpWxUntil([&] { return frame->IsShownOnScreen(); }));
    splitter->RecalcLayout();
    PumpWxFor(100);
    EXPECT_EQ(Pane(0, 0), left);
    EXPECT_EQ(PaneWidth(0), 150);

    splitter->HideColumn(0);
    EXPECT_FALSE(left->IsShown());
    EXPECT_EQ(Pane(0, 0), right);
    splitter->ShowColumn(0);
    EXPECT_TRUE(left->IsShown());
    EXPECT_EQ(PaneWidth(0), 150);
}

} // namespace vexaext_gui
