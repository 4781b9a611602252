// The HTML list's rules without a window: items, heights, scrolling,
// selection, keys, clicks, links, measuring and drawing, with a host that
// records what the list asks of its window.
#include "Ledgerly/forms/HtmlListCore.h"
#include "platform/window.h"
#include "tests/platform/gdi_test_support.h"

#include <string>
#include <vector>

namespace {

class RecordingHost : public HtmlListHost {
public:
    struct Bar {
        int maximum = -1;
        int page = -1;
        int position = -1;
    };
    void Repaint(bool erase) override {
        ++repaints;
        erases += erase ? 1 : 0;
    }
    void UpdateNow() override { ++updates; }
    void ShowScrollRange(int maximum, int page, int position) override {
        bar = Bar{maximum, page, position};
    }
    void Notify(const HtmlListNotify& record) override { notes.push_back(record); }
    void TakeFocus() override { ++focusTaken; }

    // "code:item" for each notification, in order.
    std::vector<std::string> Codes() const {
        std::vector<std::string> out;
        for (const HtmlListNotify& n : notes)
            out.push_back(std::to_string(n.code) + ":" + std::to_string(n.item));
        return out;
    }

    std::vector<HtmlListNotify> notes;
    int repaints = 0;
    int erases = 0;
    int updates = 0;
    int focusTaken = 0;
    Bar bar;
};

const CString kLong = "The amount on line 300 of Schedule 1 does not equal the net income "
                      "reported on the income statement of the GIFI.";

class HtmlListTest : public ::testing::Test {
protected:
    void SetUp() override {
        list.SetControlId(1241, reinterpret_cast<HWND>(0x1241));
        list.Start(300, 100);
    }
    // Ten items of 30 pixels: a total of 300 in a client 100 high.
    void InsertTen() {
        for (int i = 0; i < 10; ++i)
            list.InsertItem("Item " + std::to_string(i), 0, kHtmlItemPlain, 30, "");
    }
    // Paints so that every item knows its rectangle.
    void Paint() {
        GdiCanvas canvas(list.ClientWidth(), list.ClientHeight());
        list.Paint(canvas.dc(), RECT{0, 0, list.ClientWidth(), list.ClientHeight()});
    }

    RecordingHost host;
    HtmlListCore list{host};
};

TEST_F(HtmlListTest, InsertedItemsTakeTheNextIdAndAMeasuredOrFixedHeight) {
    EXPECT_EQ(host.bar.maximum, 0); // Start empties the range
    EXPECT_EQ(list.InsertItem("First", 0, kHtmlItemPlain, 0, ""), 0);
    EXPECT_EQ(list.InsertItem("Second", 0, kHtmlItemPlain, 30, ""), 1);
    EXPECT_EQ(list.InsertItem(kLong, 0, kHtmlItemPlain, 0, ""), 2);
    const int first = list.Item(0)->height, third = list.Item(2)->height;
    EXPECT_GT(first, 10);
    EXPECT_GT(third, first); // the long text wraps in 300 pixels
    EXPECT_EQ(list.Item(0)->fixedHeight, 0);
    EXPECT_EQ(list.Item(1)->fixedHeight, 1);
    EXPECT_EQ(list.Item(1)->height, 30);
    EXPECT_EQ(list.TotalHeight(), first + 30 + third);
    EXPECT_EQ(host.bar.maximum, list.TotalHeight());
    EXPECT_EQ(host.bar.page, 100);
    EXPECT_EQ(host.repaints, 0); // inserting does not repaint
    EXPECT_EQ(list.GetItemText(1), CString("Second"));
}

TEST_F(HtmlListTest, UnknownIdsGiveNothing) {
    InsertTen();
    for (int id : {-1, 10, 99}) {
        EXPECT_EQ(list.GetItemText(id), CString("")) << id;
        const RECT r = list.GetItemRect(id);
        EXPECT_TRUE(r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0) << id;
        list.NotifySelection(id);
        list.EnsureVisible(id);
        EXPECT_FALSE(list.DeleteItem(id)) << id;
    }
    EXPECT_TRUE(host.notes.empty());
    EXPECT_EQ(list.ScrollPosition(), 0);
    EXPECT_EQ(list.GetItemCount(), 10);
}

TEST_F(HtmlListTest, DeletingRenumbersAndTheSelectionFollowsItsItem) {
    InsertTen();
    list.KeyDown(VK_DOWN); // selects the last, 9
    ASSERT_EQ(list.Selected(), 9);
    EXPECT_TRUE(list.DeleteItem(2));
    EXPECT_EQ(list.GetItemCount(), 9);
    EXPECT_EQ(list.TotalHeight(), 270);
    EXPECT_EQ(list.GetItemText(2), CString("Item 3"));
    for (int id = 0; id < list.GetItemCount(); ++id)
        EXPECT_EQ(list.Item(id)->id, id);
    EXPECT_EQ(list.Selected(), 8);
    EXPECT_EQ(list.GetItemText(list.Selected()), CString("Item 9"));
    EXPECT_TRUE(list.DeleteItem(8));
    EXPECT_EQ(list.Selected(), -1);
    EXPECT_EQ(host.bar.maximum, 240);
    EXPECT_GE(host.repaints, 2);
}

TEST_F(HtmlListTest, DeleteAllItemsLeavesTheScrollRangeAlone) {
    InsertTen();
    list.VerticalScroll(SB_THUMBPOSITION, 120);
    const RecordingHost::Bar before = host.bar;
    const int repaints = host.repaints;
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.TotalHeight(), 0);
    EXPECT_EQ(list.Selected(), -1);
    EXPECT_EQ(host.bar.maximum, before.maximum);
    EXPECT_EQ(host.bar.position, before.position);
    EXPECT_EQ(host.repaints, repaints);
    EXPECT_EQ(list.InsertItem("again", 0, kHtmlItemPlain, 30, ""), 0);
    EXPECT_EQ(list.ScrollPosition(), 0); // the new range holds no position 120
}

TEST_F(HtmlListTest, AResizeKeepsFixedHeightsAndMeasuresTheRestAgain) {
    list.InsertItem("Fixed", 0, kHtmlItemPlain, 30, "");
    list.InsertItem(kLong, 0, kHtmlItemPlain, 0, "");
    const int wide = list.Item(1)->height;
    list.Resize(120, 80);
    EXPECT_EQ(list.Item(0)->height, 30);
    EXPECT_GT(list.Item(1)->height, wide);
    EXPECT_EQ(list.TotalHeight(), 30 + list.Item(1)->height);
    EXPECT_EQ(host.bar.page, 80);
    list.Resize(300, 100);
    EXPECT_EQ(list.Item(1)->height, wide);
}

TEST_F(HtmlListTest, EnsureVisibleScrollsUpOrDownOnlyAsFarAsNeeded) {
    InsertTen();
    list.EnsureVisible(5); // 150 to 180 below a window of 0 to 100
    EXPECT_EQ(list.ScrollPosition(), 80);
    EXPECT_EQ(host.bar.position, 80);
    list.EnsureVisible(1); // 30 to 60 above the window
    EXPECT_EQ(list.ScrollPosition(), 30);
    const int repaints = host.repaints;
    list.EnsureVisible(2); // 60 to 90: in view
    EXPECT_EQ(list.ScrollPosition(), 30);
    EXPECT_EQ(host.repaints, repaints);
}

TEST_F(HtmlListTest, ArrowKeysWithAndWithoutASelection) {
    InsertTen();
    list.KeyDown(VK_DOWN);
    EXPECT_EQ(list.Selected(), 9);
    EXPECT_EQ(list.ScrollPosition(), 200);
    list.KeyDown(VK_DOWN);
    EXPECT_EQ(list.Selected(), 9); // not below the last
    list.KeyDown(VK_UP);
    EXPECT_EQ(list.Selected(), 8);
    EXPECT_EQ(host.Codes(), (std::vector<std::string>{"1:9", "1:9", "1:8"}));
    EXPECT_EQ(host.notes[2].text, CString("Item 8"));
    EXPECT_EQ(host.notes[2].id, 1241u);
    EXPECT_EQ(host.notes[2].window, reinterpret_cast<HWND>(0x1241));

    HtmlListCore other(host);
    other.Start(300, 100);
    for (int i = 0; i < 3; ++i)
        other.InsertItem("x", 0, kHtmlItemPlain, 30, "");
    other.KeyDown(VK_UP);
    EXPECT_EQ(other.Selected(), 0);
    other.KeyDown(VK_UP);
    EXPECT_EQ(other.Selected(), 0); // not above the first
    other.KeyDown(VK_RIGHT);
    EXPECT_EQ(other.Selected(), 0);

    HtmlListCore empty(host);
    empty.Start(300, 100);
    const size_t before = host.notes.size();
    empty.KeyDown(VK_UP);
    empty.KeyDown(VK_DOWN);
    EXPECT_EQ(empty.Selected(), -1);
    EXPECT_EQ(host.notes.size(), before);
}

TEST_F(HtmlListTest, ScrollCodesMoveFiftyPixelsWithinTheRange) {
    InsertTen(); // positions 0 to 201: the range 0 to 300 with a page of 100
    struct Step {
        int code;
        int track;
        int position;
    };
    const Step steps[] = {
        {SB_LINEDOWN, 0, 50},  {SB_PAGEDOWN, 0, 100},        {SB_THUMBTRACK, 180, 180},
        {SB_LINEDOWN, 0, 201}, {SB_LINEDOWN, 0, 201},        {SB_LINEUP, 0, 151},
        {SB_TOP, 0, 151},      {SB_ENDSCROLL, 0, 151},       {SB_THUMBPOSITION, 0, 0},
        {SB_PAGEUP, 0, 0},     {SB_THUMBPOSITION, 999, 201},
    };
    for (const Step& step : steps) {
        const int erases = host.erases, updates = host.updates;
        list.VerticalScroll(step.code, step.track);
        EXPECT_EQ(list.ScrollPosition(), step.position) << step.code;
        EXPECT_EQ(host.erases, erases + 1);
        EXPECT_EQ(host.updates, updates + 1);
    }
    EXPECT_EQ(host.bar.position, 201);
}

TEST_F(HtmlListTest, TheWheelMovesFortyPixelsAndStopsAtTheEnds) {
    InsertTen();
    list.MouseWheel(-120);
    EXPECT_EQ(list.ScrollPosition(), 40);
    list.MouseWheel(-1); // any turn is one step
    EXPECT_EQ(list.ScrollPosition(), 80);
    list.MouseWheel(480);
    EXPECT_EQ(list.ScrollPosition(), 40);
    list.MouseWheel(120);
    list.MouseWheel(120);
    EXPECT_EQ(list.ScrollPosition(), 0);
    for (int i = 0; i < 10; ++i)
        list.MouseWheel(-120);
    EXPECT_EQ(list.ScrollPosition(), 201);
    EXPECT_GE(host.updates, 14);
}

TEST_F(HtmlListTest, ClicksWithoutLinksSendPressAndSelection) {
    InsertTen();
    Paint();
    list.LeftButtonDown(POINT{20, 45}); // item 1
    EXPECT_EQ(host.Codes(), (std::vector<std::string>{"2:-1", "1:1"}));
    EXPECT_EQ(host.notes[0].text, CString(""));
    EXPECT_EQ(host.notes[1].text, CString("Item 1"));
    EXPECT_EQ(list.Selected(), 1);
    EXPECT_EQ(host.focusTaken, 1);
    // In the link area, but the list has no links.
    list.LeftButtonDown(POINT{290, 62});
    EXPECT_EQ(list.Selected(), 2);
    EXPECT_EQ(host.Codes().back(), "1:2");
    EXPECT_EQ(host.notes.size(), 4u);
    list.RightButtonDown(POINT{20, 10});
    list.LeftDoubleClick(POINT{20, 10});
    EXPECT_EQ(host.Codes(),
              (std::vector<std::string>{"2:-1", "1:1", "2:-1", "1:2", "3:-1", "4:-1"}));
    EXPECT_EQ(list.Selected(), 2); // a right click keeps the selection
}

TEST_F(HtmlListTest, AClickOnNothingClearsTheSelection) {
    list.InsertItem("only", 0, kHtmlItemPlain, 30, "");
    Paint();
    list.LeftButtonDown(POINT{10, 10});
    ASSERT_EQ(list.Selected(), 0);
    const int repaints = host.repaints;
    list.LeftButtonDown(POINT{10, 70});
    EXPECT_EQ(list.Selected(), -1);
    EXPECT_EQ(host.Codes(), (std::vector<std::string>{"2:-1", "1:0", "2:-1", "1:-1"}));
    EXPECT_EQ(host.repaints, repaints + 1); // the highlight goes
}

TEST_F(HtmlListTest, TheLinkAreaIsTheRightFiftyFiveByFifteenPixels) {
    list.SetExtendedStyle(kHtmlListLinks);
    ASSERT_NE(list.LinkFont(), nullptr);
    for (int i = 0; i < 3; ++i)
        list.InsertItem("<b>Finding</b> " + std::to_string(i), 0, kHtmlItemMarkup, 40, "Review");
    Paint();
    list.LeftButtonDown(POINT{300 - 55, 40 + 14}); // item 1's link area, its corner
    EXPECT_EQ(host.Codes(), (std::vector<std::string>{"2:-1", "6:1", "1:1"}));
    EXPECT_EQ(host.notes[1].text, CString("<b>Finding</b> 1"));
    host.notes.clear();
    list.LeftButtonDown(POINT{300 - 55, 40 + 15}); // below the area
    list.LeftButtonDown(POINT{300 - 56, 40 + 2});  // left of it
    EXPECT_EQ(host.Codes(), (std::vector<std::string>{"2:-1", "1:1", "2:-1", "1:1"}));
    list.MouseMove(POINT{299, 81});
    EXPECT_TRUE(list.OverLink());
    list.MouseMove(POINT{200, 81});
    EXPECT_FALSE(list.OverLink());
    list.SetExtendedStyle(0);
    list.MouseMove(POINT{299, 81});
    EXPECT_FALSE(list.OverLink());
}

TEST_F(HtmlListTest, ItemsKeepWhereTheLastPaintDrewThem) {
    InsertTen();
    list.VerticalScroll(SB_THUMBPOSITION, 45);
    Paint();
    const RECT r = list.GetItemRect(2);
    EXPECT_EQ(r.top, 60 - 45);
    EXPECT_EQ(r.bottom, 90 - 45);
    EXPECT_EQ(r.right, 300);
    EXPECT_EQ(list.GetItemRect(9).top, 270 - 45); // out of view, still placed
    list.LeftButtonDown(POINT{10, 0});            // item 1 (30 - 45 to 60 - 45)
    EXPECT_EQ(list.Selected(), 1);
}

TEST_F(HtmlListTest, MeasuringTheThreeKinds) {
    CImageList images;
    ASSERT_TRUE(images.Create(32, 32, ILC_COLOR32 | ILC_MASK, 1, 1));
    HBITMAP picture = CreateBitmap(32, 32, 1, 32, nullptr);
    images.Add(picture, RGB(255, 0, 255));
    DeleteObject(picture);
    const CString markup = "<b>Schedule 8</b> " + kLong;
    const int plain = list.MeasureItem(kLong, kHtmlItemPlain, 0, 300);
    const int marked = list.MeasureItem(markup, kHtmlItemMarkup, 0, 300);
    const int path =
        list.MeasureItem("/home/user/a/very/long/path/return.t252", kHtmlItemPath, 0, 40);
    EXPECT_EQ(list.MeasureItem("x", 7, 0, 300), 0);
    EXPECT_EQ(path, list.MeasureItem("x", kHtmlItemPath, 0, 300)); // one line, whatever the width
    EXPECT_GT(plain, path);
    EXPECT_GE(marked, plain);

    list.SetImageList(&images);
    list.SetExtendedStyle(kHtmlListImages);
    EXPECT_GE(list.MeasureItem(kLong, kHtmlItemPlain, 0, 300), plain);
    EXPECT_EQ(list.MeasureItem(kLong, kHtmlItemPlain, 5, 300), plain); // no image 5: no room
    const int narrow = list.MeasureItem(kLong, kHtmlItemPlain, 0, 120);
    list.SetExtendedStyle(kHtmlListImages | kHtmlListLinks);
    EXPECT_GT(list.MeasureItem(kLong, kHtmlItemPlain, 0, 120), narrow);
    EXPECT_GT(list.MeasureItem(markup, kHtmlItemMarkup, 0, 175), marked);
    EXPECT_EQ(list.MeasureItem("x", kHtmlItemPath, 0, 300), path);
}

std::vector<RecordedCall> CallsOf(HDC dc, RecordedCall::Kind kind) {
    std::vector<RecordedCall> out;
    for (const RecordedCall& call : GetRecordedCalls(dc))
        if (call.kind == kind)
            out.push_back(call);
    return out;
}

TEST_F(HtmlListTest, DrawingAnItemWithGridImageLinkAndFocus) {
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1));
    HBITMAP picture = CreateBitmap(16, 16, 1, 32, nullptr);
    images.Add(picture, RGB(255, 0, 255));
    DeleteObject(picture);
    list.SetImageList(&images);
    list.SetExtendedStyle(kHtmlListGrid | kHtmlListImages | kHtmlListLinks);
    list.InsertItem("<font color=#ff0000>Missing</font> line", 0, kHtmlItemMarkup, 0, "Review");
    list.FocusChanged(true);
    HDC dc = CreateRecorderDC(300, 100);
    SelectObject(dc, list.ListFont());
    const RECT r{0, 20, 300, 60};
    list.DrawItem(dc, r, *list.Item(0), TRUE);

    const auto fills = CallsOf(dc, RecordedCall::Kind::Fill);
    ASSERT_GE(fills.size(), 3u);
    EXPECT_EQ(fills[0].call, "FillRect");
    EXPECT_EQ(fills[0].colour, kHtmlSelectionColour);
    EXPECT_EQ(fills[1].call, "DrawEdge"); // the grid: left and bottom
    EXPECT_EQ(fills[1].bounds.right, 1);
    EXPECT_EQ(fills[2].call, "DrawEdge");
    EXPECT_EQ(fills[2].bounds.top, 59);
    EXPECT_EQ(fills.back().call, "DrawFocusRect");
    const auto blits = CallsOf(dc, RecordedCall::Kind::Blit);
    ASSERT_FALSE(blits.empty());
    EXPECT_EQ(blits[0].bounds.left, 5);
    EXPECT_EQ(blits[0].bounds.top, 22);
    const auto texts = CallsOf(dc, RecordedCall::Kind::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Missing");
    EXPECT_EQ(texts[0].colour, RGB(255, 0, 0));
    EXPECT_EQ(texts[0].points[0].x, 16 + 10 + 5); // after the image
    EXPECT_EQ(texts[0].bounds.top, 25);           // 5 below a measured item's top
    EXPECT_EQ(texts[1].colour, RGB(0, 0, 0));
    EXPECT_EQ(texts[2].text, "Review");
    EXPECT_EQ(texts[2].colour, RGB(0, 0, 255));
    EXPECT_EQ(std::string(texts[2].font.lfFaceName), "Tahoma");
    EXPECT_TRUE(texts[2].font.lfUnderline);
    EXPECT_GE(texts[2].points[0].x, 300 - 55);
    EXPECT_LE(texts[2].bounds.right, 300);

    // Unselected, without focus: white, no focus rectangle.
    ClearRecordedCalls(dc);
    list.DrawItem(dc, r, *list.Item(0), FALSE);
    const auto plainFills = CallsOf(dc, RecordedCall::Kind::Fill);
    EXPECT_EQ(plainFills[0].colour, RGB(255, 255, 255));
    EXPECT_NE(plainFills.back().call, "DrawFocusRect");
    // Wholly outside the clip box: nothing.
    ClearRecordedCalls(dc);
    list.DrawItem(dc, RECT{0, 120, 300, 160}, *list.Item(0), FALSE);
    EXPECT_TRUE(GetRecordedCalls(dc).empty());
    DeleteDC(dc);
}

TEST_F(HtmlListTest, APathIsShortenedToTheItemUnlessItIsTooLongToShorten) {
    const CString path = "/home/user/Documents/Returns/2025/Brimwell Holdings Ltd/return.t252";
    list.InsertItem(path, 0, kHtmlItemPath, 30, "");
    CString huge = "/";
    while (huge.GetLength() < 260)
        huge += "folder/";
    huge += "return.t252";
    list.InsertItem(huge, 0, kHtmlItemPath, 30, "");
    HDC dc = CreateRecorderDC(300, 100);
    SelectObject(dc, list.ListFont());
    list.DrawItem(dc, RECT{0, 0, 150, 30}, *list.Item(0), FALSE);
    list.DrawItem(dc, RECT{0, 30, 150, 60}, *list.Item(1), FALSE);
    const auto texts = CallsOf(dc, RecordedCall::Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].text.find(".../return.t252"), std::string::npos) << texts[0].text;
    EXPECT_EQ(texts[0].points[0].x, 5);
    EXPECT_EQ(texts[1].text, std::string(huge.GetString()));
    DeleteDC(dc);
}

TEST_F(HtmlListTest, PaintingFillsTheSelectionAndOnlyTheItemsInTheClip) {
    InsertTen();
    list.KeyDown(VK_UP); // selects item 0
    GdiCanvas canvas(300, 100);
    list.Paint(canvas.dc(), RECT{0, 0, 300, 100});
    EXPECT_EQ(canvas.at(150, 2), kHtmlSelectionColour);
    EXPECT_EQ(canvas.at(150, 32), RGB(255, 255, 255));
    // A paint of the lower half draws into that part only.
    GdiCanvas half(300, 100);
    RECT all{0, 0, 300, 100};
    HBRUSH green = CreateSolidBrush(kGreen);
    FillRect(half.dc(), &all, green);
    DeleteObject(green);
    list.Paint(half.dc(), RECT{0, 50, 300, 100});
    EXPECT_EQ(half.at(150, 2), kGreen);
    EXPECT_EQ(half.at(150, 52), RGB(255, 255, 255));
}

TEST_F(HtmlListTest, FocusRepaintsTheSelectedItem) {
    InsertTen();
    list.FocusChanged(true);
    EXPECT_EQ(host.erases, 0); // nothing selected
    list.KeyDown(VK_DOWN);
    list.FocusChanged(false);
    EXPECT_EQ(host.erases, 1);
    EXPECT_FALSE(list.HasFocus());
}

} // namespace
