// The printing members that name the print area and titles, the printer's
// copies, the preview, and pages and ranges drawn into a caller's DC or
// window passed by number.
#include "dispatch_test_support.h"

#include "engine/core/book/print_info.h"
#include "engine/view/automation/handle_numbers.h"
#include "engine/view/iface_cells.h"
#include "engine/view/iface_print.h"
#include "engine/view/iface_sheets.h"
#include "engine/view/preview_dlg.h"
#include "engine/view/print_setup.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/targets.h"
#include "platform/window/headless_backend.h"

#include <algorithm>

namespace {

// Automation errors carry 0x800A in the high word and 20,000 plus the view's error number in the
// low one: 0x4E22 is 20,002, so error 2, and 0x4E26 is 20,006, so error 6.
constexpr SCODE kInvalidParameterScode = static_cast<SCODE>(0x800A4E22u); // 20,002
constexpr SCODE kNotExistScode = static_cast<SCODE>(0x800A4E26u);         // 20,006

// The texts a recorder saw, each once, in drawing order.
std::vector<std::string> TextsDrawnOn(HDC recorder) {
    // The search through the kept texts preserves the place of the first sighting, so a text drawn
    // twice cannot be told from one drawn once.
    std::vector<std::string> texts;
    for (const RecordedCall& c : GetRecordedCalls(recorder))
        if (c.kind == RecordedCall::Kind::Text &&
            std::find(texts.begin(), texts.end(), c.text) == texts.end())
            texts.push_back(c.text);
    return texts;
}

// What the windows' DCs drew, kept when each is released.
std::vector<RecordedCall>& WindowDcCalls() {
    // The maker and releaser are plain functions with no object to write to, so the calls live in
    // a static list. It outlasts a test, which is why SetUp empties it.
    static std::vector<RecordedCall> calls;
    return calls;
}
HDC MakeWindowRecorder(HWND, int width, int height) {
    return CreateRecorderDC(width, height);
}
void KeepWindowRecorderCalls(HDC dc) {
    // The copy must come before DeleteDC, after which the handle can no longer be asked for its
    // calls. Successive DCs append, so the list follows the order of release.
    std::vector<RecordedCall> calls = GetRecordedCalls(dc);
    WindowDcCalls().insert(WindowDcCalls().end(), calls.begin(), calls.end());
    DeleteDC(dc);
}

class PrintMembersTest : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        WindowDcCalls().clear();
        DefaultHeadlessBackend().SetDeviceContextMaker(&MakeWindowRecorder,
                                                       &KeepWindowRecorderCalls);
    }
    void TearDown() override {
        // A hook may hold references to a test's locals, and both the hook and the maker pair live
        // outside the fixture object, so they have to be taken out before the next test runs.
        SetPreviewDrawHook(nullptr);
        DefaultHeadlessBackend().SetDeviceContextMaker(nullptr, nullptr);
        DispatchTest::TearDown();
    }
    // Rows 1..pages hold "Row n", each starting a page.
    void FillPages(int pages) {
        // Rows count from 1 for SetTxtRC but from 0 in rowBreaks: row 2 gives Insert(1), and three
        // pages need the breaks 1 and 2. The ASSERT leaves just this helper, so a failed write
        // does not by itself stop the calling test.
        for (int row = 1; row <= pages; ++row) {
            const std::string text = "Row" + std::to_string(row);
            ASSERT_EQ(SetTxtRC(View(), row, 1, text.c_str()), WBERR_NONE);
            if (row > 1)
                Sheet().GetPrintInfo().rowBreaks.Insert(row - 1);
        }
    }
};

TEST_F(PrintMembersTest, PrintAreaAndTitlesAreTheCurrentSheetsOwn) {
    ASSERT_EQ(SetNumSheets(View(), 2), WBERR_NONE);
    struct Case {
        DISPID id;
        std::u16string text;
        CWBRange range; // as printing reads it
    };
    // Ranges count from 0 and include both ends, so $B$2:$C$4 is rows 1 to 3 and columns 1 to 2.
    // IV is 9 * 26 + 22 = 256, the column of index 255.
    const Case cases[] = {
        {46, u"$B$2:$C$4", {1, 1, 3, 2}},
        {47, u"$A$1:$IV$2", {0, 0, 1, 255}},
    };
    for (const Case& c : cases) {
        // An unset area or title raises error 6 instead of answering an empty text.
        EXPECT_EQ(Get(c.id), DISP_E_EXCEPTION) << c.id;
        EXPECT_EQ(m_exception.scode, kNotExistScode) << c.id;
        ASSERT_EQ(Put(c.id, {Text(c.text)}), S_OK) << c.id;
        ASSERT_EQ(Get(c.id), S_OK) << c.id;
        EXPECT_EQ(TextOf(m_result), c.text) << c.id;
        // The text must also reach the ranges that printing reads, the area for 46 and the titles
        // for 47; getting the text back would not show that.
        std::vector<CWBRange> ranges;
        if (c.id == 46)
            Sheet().GetPrintAreaRanges(ranges);
        else
            Sheet().GetPrintTitles(ranges);
        ASSERT_EQ(ranges.size(), 1u) << c.id;
        EXPECT_EQ(ranges[0].row1, c.range.row1) << c.id;
        EXPECT_EQ(ranges[0].col2, c.range.col2) << c.id;
        EXPECT_EQ(ranges[0].row2, c.range.row2) << c.id;
        // The other sheet has none of its own.
        ASSERT_EQ(SetSheet(View(), 2), WBERR_NONE);
        EXPECT_EQ(Get(c.id), DISP_E_EXCEPTION) << c.id;
        EXPECT_EQ(m_exception.scode, kNotExistScode) << c.id;
        // Puts and gets act on the current sheet, so the second case must not inherit sheet 2 from
        // the first.
        ASSERT_EQ(SetSheet(View(), 1), WBERR_NONE);
    }
}

TEST_F(PrintMembersTest, CopiesAreTheDefaultPrintersOwn) {
    ASSERT_EQ(Put(1456, {Long(3)}), S_OK);
    int copies = 0;
    ASSERT_EQ(GetPrinterCopies(static_cast<CWBView&>(*View()), &copies), WBERR_NONE);
    EXPECT_EQ(copies, 3);
    ASSERT_EQ(Get(1456), S_OK);
    EXPECT_EQ(m_result.lVal, 3);
    // A count of 0 is refused with error 2 and leaves the 3 in force.
    EXPECT_EQ(Put(1456, {Long(0)}), DISP_E_EXCEPTION);
    EXPECT_EQ(m_exception.scode, kInvalidParameterScode);
    ASSERT_EQ(Get(1456), S_OK);
    EXPECT_EQ(m_result.lVal, 3);
    // The copies belong to the printer and not to this test's view, so a 3 left behind could be
    // seen by later tests.
    ASSERT_EQ(Put(1456, {Long(1)}), S_OK);
}

TEST_F(PrintMembersTest, PagesAreDrawnIntoTheDcOfTheNumberGiven) {
    // With three pages the count, 3, differs from the page asked for first, 2, so the two cannot
    // be mistaken for each other.
    FillPages(3);
    HDC recorder = CreateRecorderDC(5100, 6600);
    const LONG number = HandleNumber(recorder);
    // The count through a short's place, or as the answer.
    SHORT count = -1;
    ASSERT_EQ(Method(1313, {Long(number), Short(2), Ref(VT_I2, &count)}), S_OK);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(TextsDrawnOn(recorder), std::vector<std::string>{"Row2"});
    // The recorder adds up its calls; without clearing, the next check would find Row2 before
    // Row3.
    ClearRecordedCalls(recorder);
    ASSERT_EQ(Method(1386, {Long(number), Long(3)}), S_OK);
    EXPECT_EQ(m_result.vt, VT_I4);
    EXPECT_EQ(m_result.lVal, 3);
    EXPECT_EQ(TextsDrawnOn(recorder), std::vector<std::string>{"Row3"});
    DeleteDC(recorder);

    // A memory DC over a white bitmap: the page's frame and text show.
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(memory, 120, 160);
    // A bitmap cannot be deleted while a DC holds it, so the old one is kept here and selected
    // back before DeleteObject.
    HGDIOBJ before = SelectObject(memory, bitmap);
    // The loop below counts every pixel that is not white as a mark, so the bitmap must begin
    // white.
    PatBlt(memory, 0, 0, 120, 160, WHITENESS);
    ASSERT_EQ(Method(1386, {Long(HandleNumber(memory)), Long(1)}), S_OK);
    EXPECT_EQ(m_result.lVal, 3);
    int marked = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 120; ++x)
            marked += GetPixel(memory, x, y) != RGB(255, 255, 255) ? 1 : 0;
    EXPECT_GT(marked, 0);
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

TEST_F(PrintMembersTest, ARangeIsDrawnIntoTheDcAndItsCountsWrittenBack) {
    FillPages(3);
    HDC recorder = CreateRecorderDC(400, 300);
    LONG rows = 0, cols = 0;
    // Drawing starts at row 2, column 1, in an area of 300 by 200. Row3 shows as well although a
    // page break stands before it: a range is not cut at page breaks.
    ASSERT_EQ(Method(140, {Long(HandleNumber(recorder)), Long(0), Long(0), Long(300), Long(200),
                           Long(2), Long(1), Ref(VT_I4, &rows), Ref(VT_I4, &cols), Long(1), Long(1),
                           Long(0), Long(0)}),
              S_OK);
    EXPECT_EQ(TextsDrawnOn(recorder), (std::vector<std::string>{"Row2", "Row3"}));
    // From row 2 on just two rows hold text, so a count above 2 shows that empty rows are counted
    // too.
    EXPECT_GT(rows, 2);
    EXPECT_GT(cols, 0);
    // The cells are still checked after the DC.
    EXPECT_EQ(Method(140, {Long(HandleNumber(recorder)), Long(0), Long(0), Long(300), Long(200),
                           Long(0), Long(1), Ref(VT_I4, &rows), Ref(VT_I4, &cols), Long(1), Long(1),
                           Long(0), Long(0)}),
              DISP_E_EXCEPTION);
    // The DC is valid and the row is 0, so the failure comes from the cell check: 0x4E27 is
    // 20,007, error 7.
    EXPECT_EQ(m_exception.scode, static_cast<SCODE>(0x800A4E27u)); // 7
    DeleteDC(recorder);
}

TEST_F(PrintMembersTest, APageIsPreviewedInTheWindowOfTheNumberGiven) {
    FillPages(2);
    HWND window = MakeFrame(0, 0, 500, 500);
    const LONG number = HandleNumber(window);
    SHORT count = -1;
    ASSERT_EQ(Method(1314, {Long(number), Long(0), Long(0), Long(400), Long(400), Short(2),
                            Ref(VT_I2, &count)}),
              S_OK);
    EXPECT_EQ(count, 2);
    // Calls reach this list when a DC is released, so a match also shows that the member gave the
    // window's DC back.
    const auto drew = [](const char* text) {
        return std::any_of(WindowDcCalls().begin(), WindowDcCalls().end(),
                           [&](const RecordedCall& c) { return c.text == text; });
    };
    EXPECT_TRUE(drew("Row2"));
    EXPECT_FALSE(drew("Row1"));
    WindowDcCalls().clear();
    ASSERT_EQ(Method(1387, {Long(number), Long(0), Long(0), Long(400), Long(400), Long(1)}), S_OK);
    EXPECT_EQ(m_result.lVal, 2);
    EXPECT_TRUE(drew("Row1"));
    // Window 0 is none: the preview's own answer.
    EXPECT_EQ(Method(1387, {Long(0), Long(0), Long(0), Long(400), Long(400), Long(1)}),
              DISP_E_EXCEPTION);
    // Window 0 does not get the error 2 of an unknown number; it gets through to the preview,
    // which answers WBERR_NO_WINDOW.
    EXPECT_EQ(m_exception.scode, static_cast<SCODE>(0x800A0000u | (20'000 + WBERR_NO_WINDOW)));
}

// A number is looked up as the kind of handle the member takes; one the
// tables do not know as such gives 2 and is never used.
TEST_F(PrintMembersTest, ANumberThatNamesNoDcOrWindowGives2) {
    FillPages(1);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HDC recorder = CreateRecorderDC(100, 100);
    HWND destroyed = MakeFrame(0, 0, 50, 50);
    DestroyWindow(destroyed);
    const LONG notAWindow = HandleNumber(recorder); // a DC is no window
    const LONG notADc = HandleNumber(pen);          // a pen is no DC
    LONG rows = 0, cols = 0;
    SHORT count = -1;
    struct Case {
        DISPID id;
        std::vector<VARIANT> args;
    };
    // Two bad DC numbers go to three members and three bad window numbers to two, which makes
    // twelve cases. Their pages and cells are valid, so error 2 can be put down to the number.
    std::vector<Case> cases;
    for (LONG dc : {notADc, LONG{987'654}}) {
        cases.push_back({1313, {Long(dc), Short(1), Ref(VT_I2, &count)}});
        cases.push_back({1386, {Long(dc), Long(1)}});
        cases.push_back(
            {140,
             {Long(dc), Long(0), Long(0), Long(10), Long(10), Long(1), Long(1), Ref(VT_I4, &rows),
              Ref(VT_I4, &cols), Long(1), Long(1), Long(0), Long(0)}});
    }
    for (LONG window : {notAWindow, HandleNumber(destroyed), LONG{987'654}}) {
        cases.push_back(
            {1314,
             {Long(window), Long(0), Long(0), Long(10), Long(10), Short(1), Ref(VT_I2, &count)}});
        cases.push_back({1387, {Long(window), Long(0), Long(0), Long(10), Long(10), Long(1)}});
    }
    for (Case& c : cases) {
        EXPECT_EQ(Method(c.id, std::move(c.args)), DISP_E_EXCEPTION) << c.id;
        EXPECT_EQ(m_exception.scode, kInvalidParameterScode) << c.id;
    }
    // The cases share these places for results, so values still at their start show that no
    // refused call wrote to them.
    EXPECT_EQ(count, -1);
    EXPECT_EQ(rows, 0);
    // The recorder's own number was passed as a window, so its empty list shows that a handle of
    // the wrong kind was not drawn on.
    EXPECT_TRUE(GetRecordedCalls(recorder).empty());
    EXPECT_TRUE(WindowDcCalls().empty());
    DeleteDC(recorder);
    DeleteObject(pen);
}

TEST_F(PrintMembersTest, ThePreviewMemberShowsThePreview) {
    FillPages(2);
    ASSERT_NE(GiveWindow(*View(), MakeFrame(0, 0, 640, 480)), nullptr);
    std::vector<int> drawn;
    // Posting IDCANCEL, not sending it, lets the page finish drawing before the dialog closes;
    // without it nothing here would end the preview. The single entry, 1, shows that it opens on
    // the first page.
    SetPreviewDrawHook([&](HWND dialog, int page, int) {
        drawn.push_back(page);
        PostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    });
    ASSERT_EQ(Method(1325), S_OK);
    EXPECT_EQ(drawn, std::vector<int>{1});
}

} // namespace
