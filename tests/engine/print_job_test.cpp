// Printing a sheet headless: pages of a layout, a page drawn into a
// caller's DC, and documents on the file printer.
#include "print_test_support.h"

#include "engine/core/book/printer_defaults.h"
#include "engine/view/automation/ole_control.h"
#include "engine/view/automation/type_library.h"
#include "engine/view/idle_update.h"
#include "engine/view/iface_objects.h"
#include "engine/view/iface_print.h"
#include "engine/view/iface_sheets.h"
#include "engine/view/print_layout.h"
#include "engine/view/print_setup.h"
#include "engine/view/printing_dlg.h"
#include "engine/view/view_print.h"
#include "gdi_test_support.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/targets.h"
#include "platform/globalmem.h"
#include "platform/window/controls.h"

namespace {

// The progress window of the job in progress, titled with the view's
// caption or the engine's; null when none is open.
HWND ProgressWindow(const char* caption = "GRX") {
    // The title is part of the search, so a test that sets a view caption must pass the same
    // caption here or the window will not be found.
    return FindWindow("#32770", caption);
}

// The buffer starts empty, so an item without text gives an empty string; text beyond 255
// characters is cut.
std::string ItemText(HWND dialog, int id) {
    char text[256] = "";
    GetWindowText(GetDlgItem(dialog, id), text, sizeof text);
    return text;
}

// The texts drawn on page `page` of the current sheet, in drawing order,
// each once (a pane also draws, clipped away, the texts of the cells
// before it that could reach into it).
std::vector<std::string> PageTexts(CWBWindowView& view, int page) {
    // 5100 x 6600 is 8.5 x 11 inches at 600 dpi. If printing the page fails the result is empty,
    // and two cells with equal text appear as one entry.
    HDC recorder = CreateRecorderDC(5100, 6600);
    int count = 0;
    std::vector<std::string> texts;
    if (PrintPageToDC(view, recorder, page, &count) == WBERR_NONE)
        for (const RecordedCall& c : GetRecordedCalls(recorder))
            if (c.kind == RecordedCall::Kind::Text &&
                std::find(texts.begin(), texts.end(), c.text) == texts.end())
                texts.push_back(c.text);
    DeleteDC(recorder);
    return texts;
}

TEST_F(PrintTest, PagesAreNumberedAcrossOrDownTheirArea) {
    // A 3 x 2 area: three column pages, two row pages.
    for (int row : {1, 2})
        for (int col : {1, 2, 3})
            SetCellValue(m_worksheet, 1, row, col, row * 10 + col, nullptr);
    // A break at n ends a page after row or column n, counted from 1. Column breaks at 1 and 2
    // therefore split A:C into A, B and C, and the row break separates rows 1 and 2.
    Print().rowBreaks.Insert(1);
    Print().colBreaks.Insert(1);
    Print().colBreaks.Insert(2);
    HDC printer = CreateDC(nullptr, kFilePrinterName, nullptr, nullptr);
    struct Case {
        bool across;
        int index;
        int columnPage;
        int rowPage;
    };
    // Indexes and places count from 0. Across first, index 4 is column page 4 % 3 = 1 and row page
    // 4 / 3 = 1; down first, it is column page 4 / 2 = 2 and row page 4 % 2 = 0.
    const Case cases[] = {{true, 4, 1, 1},  {true, 2, 2, 0},  {true, 3, 0, 1},
                          {false, 4, 2, 0}, {false, 1, 0, 1}, {false, 5, 2, 1}};
    for (const Case& c : cases) {
        // The flag lives in the sheet's setup and outlasts a case, so it is set or cleared each
        // time before a fresh layout is begun.
        if (c.across)
            Print().flags |= PrintInfo::kAcrossThenDown;
        else
            Print().flags &= static_cast<WORD>(~PrintInfo::kAcrossThenDown);
        PrintLayout layout(*m_view, printer, printer);
        ASSERT_EQ(layout.Begin(), WBERR_NONE);
        ASSERT_EQ(layout.PageCount(), 6);
        const PrintLayout::PagePlace place = layout.PlaceOf(c.index);
        EXPECT_EQ(place.columnPage, c.columnPage) << c.across << " " << c.index;
        EXPECT_EQ(place.rowPage, c.rowPage) << c.across << " " << c.index;
    }
    DeleteDC(printer);
}

TEST_F(PrintTest, ManualBreaksEndPagesAndHiddenRowsStartNone) {
    FillPages(3);
    // This cell stretches the used area to row 40. Page bounds are zero-based and inclusive, so
    // the third page runs from index 2 to 39, which is rows 3 to 40.
    SetCellValue(m_worksheet, 1, 40, 1, 0, "far");
    HDC printer = CreateDC(nullptr, kFilePrinterName, nullptr, nullptr);
    PrintLayout layout(*m_view, printer, printer);
    ASSERT_EQ(layout.Begin(), WBERR_NONE);
    ASSERT_EQ(layout.Areas().size(), 1u);
    const auto& rows = layout.Areas()[0].rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].first, 0);
    EXPECT_EQ(rows[0].last, 0);
    EXPECT_EQ(rows[1].last, 1);
    EXPECT_EQ(rows[2].first, 2);
    EXPECT_EQ(rows[2].last, 39);
    DeleteDC(printer);
}

TEST_F(PrintTest, FitToPagesShrinksButNotBelowZoom10) {
    // A cell in every seventh row is enough to make the area long: the last one lands in row 2997.
    for (int row = 1; row <= 3000; row += 7)
        SetCellValue(m_worksheet, 1, row, 1, row, nullptr);
    HDC printer = CreateDC(nullptr, kFilePrinterName, nullptr, nullptr);
    Print().flags |= PrintInfo::kFitToPages;
    Print().pagesWide = Print().pagesTall = 1;
    {
        PrintLayout layout(*m_view, printer, printer);
        ASSERT_EQ(layout.Begin(), WBERR_NONE);
        // One page would need a smaller zoom than 10. The zoom stops there and the page count
        // gives way instead.
        EXPECT_EQ(layout.Zoom(), 10);
        EXPECT_GT(layout.PageCount(), 1);
    }
    // The width stays at one page; the looser height lets the zoom rise above the floor, and the
    // rows must still keep within the 100 pages allowed.
    Print().pagesTall = 100;
    {
        PrintLayout layout(*m_view, printer, printer);
        ASSERT_EQ(layout.Begin(), WBERR_NONE);
        EXPECT_GT(layout.Zoom(), 10);
        EXPECT_LE(layout.Areas()[0].rows.size(), 100u);
    }
    DeleteDC(printer);
}

TEST_F(PrintTest, MarginsLeavingNoRoomGive22) {
    FillPages(1);
    // 4.25 + 4.25 = 8.5 inches uses up the whole width of Letter paper, and a body of zero width
    // is refused. With 4.2 on the right, 0.05 inch is left and the page draws.
    Print().margins[PrintInfo::kLeft] = 4.25;
    Print().margins[PrintInfo::kRight] = 4.25;
    HDC memory = CreateCompatibleDC(nullptr);
    int count = -1;
    EXPECT_EQ(PrintPageToDC(*m_view, memory, 1, &count), WBERR_PRINT_MARGINS);
    // A failed call leaves the caller's page count untouched.
    EXPECT_EQ(count, -1);
    Print().margins[PrintInfo::kRight] = 4.2;
    EXPECT_EQ(PrintPageToDC(*m_view, memory, 1, &count), WBERR_NONE);
    // The margins are valid again here, so the null DC is the reason for this code.
    EXPECT_EQ(PrintPageToDC(*m_view, nullptr, 1, &count), WBERR_INVALID_PARAMETER);
    DeleteDC(memory);
}

TEST_F(PrintTest, PrintPageToDcDrawsThePageRectangleInTheDcsPenAndBrush) {
    FillPages(3);
    RecorderOptions options;
    options.listStateCalls = true;
    HDC recorder = CreateRecorderDC(5100, 6600, options);
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(10, 20, 30));
    HBRUSH brush = CreateSolidBrush(RGB(200, 210, 220));
    SelectObject(recorder, pen);
    SelectObject(recorder, brush);
    // Cleared after the two selections, so the list holds just the calls made by the printing.
    ClearRecordedCalls(recorder);
    int count = 0;
    ASSERT_EQ(PrintPageToDC(*m_view, recorder, 9, &count), WBERR_NONE);
    EXPECT_EQ(count, 3);
    const std::vector<RecordedCall> calls = GetRecordedCalls(recorder);
    auto rectangle = std::find_if(calls.begin(), calls.end(),
                                  [](const RecordedCall& c) { return c.call == "Rectangle"; });
    ASSERT_NE(rectangle, calls.end());
    EXPECT_EQ(rectangle->bounds.right, 5100); // Letter at the file printer's 600 dpi
    EXPECT_EQ(rectangle->bounds.bottom, 6600);
    // The page asked for was past the end: the last page is drawn.
    bool lastRow = false, firstRow = false;
    for (const RecordedCall& c : calls) {
        lastRow = lastRow || (c.kind == RecordedCall::Kind::Text && c.text == "Row3");
        firstRow = firstRow || (c.kind == RecordedCall::Kind::Text && c.text == "Row1");
    }
    EXPECT_TRUE(lastRow);
    EXPECT_FALSE(firstRow);
    // The DC's own objects are back.
    EXPECT_EQ(GetCurrentObject(recorder, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(recorder, OBJ_BRUSH), brush);
    // The DC goes first: GDI objects must not be deleted while they are selected into a DC.
    DeleteDC(recorder);
    DeleteObject(pen);
    DeleteObject(brush);
}

// A drawing object prints on the page of the cells it is anchored to, at
// the top of that page's body, and on no other page.
TEST_F(PrintTest, ADrawingObjectPrintsOnItsOwnPageOnly) {
    FillPages(3);
    LONG id = 0;
    // The anchor counts cells from 0, so 1.0 is the start of row 2, the first row of page 2.
    ASSERT_EQ(ObjCreate(m_view, 2, 1.0f, 1.0f, 2.0f, 1.5f, &id), WBERR_NONE);
    ASSERT_EQ(ObjSelectItem(m_view, id), WBERR_NONE);
    // The red line tells the object's rectangle from the page rectangle, which is drawn with the
    // DC's own pen.
    constexpr COLORREF kLine = RGB(255, 0, 0);
    ASSERT_EQ(ObjSetLine(m_view, 0, kLine, 1), WBERR_NONE);
    HDC recorder = CreateRecorderDC(5100, 6600);
    std::vector<RECT> objectRects;
    for (int page = 1; page <= 3; ++page) {
        ClearRecordedCalls(recorder);
        int count = 0;
        ASSERT_EQ(PrintPageToDC(*m_view, recorder, page, &count), WBERR_NONE);
        // The list grows over the three pages, so a page's share is the difference in size. It
        // ends with a single rectangle, the one checked below.
        size_t before = objectRects.size();
        for (const RecordedCall& c : GetRecordedCalls(recorder))
            if (c.call == "Rectangle" && c.colour == kLine)
                objectRects.push_back(c.bounds);
        EXPECT_EQ(objectRects.size() - before, page == 2 ? 1u : 0u) << page;
    }
    ASSERT_EQ(objectRects.size(), 1u);
    // Row 2 starts page 2, so the object sits at the body's top margin
    // (0.75 inch at 600 dpi, less the printer's unprintable offset).
    EXPECT_GT(objectRects[0].top, 0);
    EXPECT_LT(objectRects[0].top, 600);
    EXPECT_GT(objectRects[0].bottom, objectRects[0].top);
    DeleteDC(recorder);
}

// Whole rows (columns) of the print titles start every page below (right
// of) them; a page that shows them itself shows them once.
TEST_F(PrintTest, PrintTitlesRepeatOnThePagesAfterThem) {
    // Column A gets Row1 to Row3, and row 5 gets Col2 to Col4 in B to D. The used area is thus
    // A1:D5, and the breaks below cut it into three row pages by two column pages.
    for (int i = 1; i <= 3; ++i) {
        SetCellValue(m_worksheet, 1, i, 1, 0, ("Row" + std::to_string(i)).c_str());
        SetCellValue(m_worksheet, 1, 5, i + 1, 0, ("Col" + std::to_string(i + 1)).c_str());
    }
    Print().rowBreaks.Insert(1);
    Print().rowBreaks.Insert(2);
    Print().colBreaks.Insert(2);
    struct Case {
        const char* titles;
        int page; // down first: rows 1, 2, 3..5 in columns A:B, then in C:D
        std::vector<std::string> texts;
    };
    // Page 6 is rows 3 to 5 of C:D, so title column A adds Row3 in front of Col3 and Col4. Page 5
    // is row 2 of C:D, empty by itself: Row1 comes from the corner where both titles meet and Row2
    // from the title column.
    const Case cases[] = {
        {"$A$1:$IV$1", 1, {"Row1"}},
        {"$A$1:$IV$1", 2, {"Row1", "Row2"}},
        {"$A$1:$IV$1", 3, {"Row1", "Row3", "Col2"}},
        {"$A$1:$IV$2", 3, {"Row1", "Row2", "Row3", "Col2"}},
        {"$A$1:$A$65536", 6, {"Row3", "Col3", "Col4"}},
        {"$A$1:$A$65536", 4, {"Row1"}},
        {"$A$1:$A$65536,$A$1:$IV$1", 5, {"Row1", "Row2"}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(DefineName(m_view, "Print_Titles", c.titles), WBERR_NONE) << c.titles;
        EXPECT_EQ(PageTexts(*m_view, c.page), c.texts) << c.titles << " page " << c.page;
    }
}

TEST_F(PrintTest, NoPageInAnySheetGives21AndLeavesNoFile) {
    ASSERT_EQ(m_view->GetBook()->SetSheetCount(2), WBERR_NONE);
    const std::string path = OutputPath("empty.pdf");
    AnswerPrintDialog(path);
    // The first flag asks for the print dialog, the second for the whole book. Both sheets are
    // still empty here, so even the whole book yields no page.
    EXPECT_EQ(PrintFile(*m_view, true, true), WBERR_PRINT_NOTHING);
    EXPECT_FALSE(std::filesystem::exists(path));
    // A sheet without cells is skipped; the other one prints.
    FillPages(2, 1);
    AnswerPrintDialog(path);
    EXPECT_EQ(PrintFile(*m_view, true, true), WBERR_NONE);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(PrintTest, CancellingTheDialogGives23) {
    FillPages(2);
    m_responder.CancelPrinter();
    EXPECT_EQ(PrintFile(*m_view, true, false), WBERR_ABORTED);
}

TEST_F(PrintTest, ADocumentThatCannotStartShowsTheMessageAndGives1) {
    FillPages(2);
    // The folder does not exist, so the output file cannot be created and the job fails at its
    // start, after the dialog was accepted.
    AnswerPrintDialog(OutputPath("no-such-folder/out.pdf"));
    // Queued ahead for the message box, which opens while PrintFile is still running.
    m_responder.Answer(IDOK);
    EXPECT_EQ(PrintFile(*m_view, true, false), 1);
    const std::vector<MessageBoxRequest> boxes = m_responder.MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "Printing failed. Please ensure the selected PDF file is not currently open.");
    // The failure must undo what the job set up: the printing flag, the modal count, the disabled
    // frame and the progress window.
    EXPECT_EQ((m_view->GetDisplayFlags() & CWBView::kDisplayPrinting), 0);
    EXPECT_EQ(m_view->ModalCount(), 0u);
    EXPECT_TRUE(IsWindowEnabled(m_frame));
    EXPECT_EQ(ProgressWindow(), nullptr);
}

TEST_F(PrintTest, PrintingCountsAsAChangeOfTheBook) {
    FillPages(2);
    // Cleared first, so the flag read at the end can only come from the printing.
    ASSERT_EQ(SetModifiedFlag(m_view, 0), WBERR_NONE);
    AnswerPrintDialog(OutputPath("changed.pdf"));
    ASSERT_EQ(PrintFile(*m_view, true, false), WBERR_NONE);
    int on = 0;
    ASSERT_EQ(GetModifiedFlag(m_view, &on), WBERR_NONE);
    EXPECT_EQ(on, 1);
}

} // namespace

namespace {

TEST_F(PrintTest, PrintDlgAOnAWindowThatIsNoWorksheetAnswersMinusOneAndAsksNothing) {
    EXPECT_EQ(PrintDlgA(m_frame), -1);
    // No request was recorded, so the window is checked before a dialog is shown.
    EXPECT_TRUE(m_responder.PrinterRequests().empty());
}

TEST_F(PrintTest,
       TheSetupDialogMakesTheChosenPrinterTheEnginesAndGivesItsSettingsToTheSelectedSheets) {
    ASSERT_EQ(m_view->GetBook()->SetSheetCount(2), WBERR_NONE);
    m_responder.CancelPrinter();
    // The return value tells the outcomes apart: 2 for a cancelled dialog, 1 for an accepted one,
    // and -1 in the test above for a wrong window.
    EXPECT_EQ(PrintDlgA(m_worksheet), 2);
    PrinterChoice choice;
    choice.printer = kFilePrinterName;
    choice.settings = DefaultDevMode(kFilePrinterName);
    choice.settings.dmOrientation = DMORIENT_LANDSCAPE;
    choice.settings.dmPrintQuality = 300;
    m_responder.ChoosePrinterAnswer(choice);
    EXPECT_EQ(PrintDlgA(m_worksheet), 1);
    ASSERT_EQ(m_responder.PrinterRequests().size(), 2u);
    EXPECT_TRUE(m_responder.PrinterRequests()[1].setup);
    // The chosen settings are the engine's now; every sheet prints at their
    // quality.
    const auto* chosen =
        static_cast<const DEVMODEA*>(GlobalLock(ThePrinterDefaults()->GetDefaultDevMode()));
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->dmOrientation, DMORIENT_LANDSCAPE);
    // Ends the lock taken above; the pointer must not be used after this line.
    GlobalUnlock(ThePrinterDefaults()->GetDefaultDevMode());
    EXPECT_EQ(Print(0).quality, 300);
    EXPECT_EQ(Print(1).quality, 300);
}

// The hook is a process-wide setting, and the lambdas given to it capture locals of a test.
// Declare the scope after those locals: it is then destroyed first, and no hook is left that
// refers to them.
class PageHookScope {
public:
    explicit PageHookScope(std::function<void(int)> hook) { SetPrintPageHook(std::move(hook)); }
    ~PageHookScope() { SetPrintPageHook(nullptr); }
};

TEST_F(PrintTest, TheDialogsSheetChoiceDecidesWhichSheetsPrint) {
    ASSERT_EQ(m_view->GetBook()->SetSheetCount(2), WBERR_NONE);
    FillPages(2, 0);
    FillPages(3, 1);
    int pages = 0;
    PageHookScope hook([&](int) { ++pages; });
    struct Case {
        bool allSheets;
        int answer; // -1 (or no such choice) keeps the one offered
        int offered;
        int printed;
    };
    // The sheets have 2 and 3 pages, so 2 means the current sheet alone and 5 means both. Choice 0
    // is the current sheet and 1 the book. The caller's flag picks the choice offered, but the
    // user's answer decides: {true, 0} offers 1 and prints 2 pages.
    const Case cases[] = {
        {false, -1, 0, 2}, {false, 1, 0, 5}, {true, 0, 1, 2}, {true, -1, 1, 5}, {false, 7, 0, 2},
    };
    for (const Case& c : cases) {
        // The hook keeps counting across jobs, so the count restarts with each case.
        pages = 0;
        AnswerPrintDialog(OutputPath("sheets.pdf"), 0, 0, c.answer);
        EXPECT_EQ(PrintFile(*m_view, true, c.allSheets), WBERR_NONE);
        const PrinterChoiceRequest asked = m_responder.PrinterRequests().back();
        EXPECT_EQ(asked.choices.size(), 2u);
        EXPECT_EQ(asked.choice, c.offered) << c.allSheets << " " << c.answer;
        EXPECT_EQ(pages, c.printed) << c.allSheets << " " << c.answer;
    }
}

TEST_F(PrintTest, PrintWsExPrintsEverySheet) {
    ASSERT_EQ(m_view->GetBook()->SetSheetCount(2), WBERR_NONE);
    FillPages(1, 0);
    FillPages(2, 1);
    const std::string path = OutputPath("book.pdf");
    AnswerPrintDialog(path);
    EXPECT_EQ(PrintFileEx(m_view, true, true), WBERR_NONE);
    EXPECT_TRUE(std::filesystem::exists(path));
    // Without the whole book only the current sheet prints: a cancelled
    // dialog shows that PrintWS reached the printing.
    m_responder.CancelPrinter();
    PrintWS(m_worksheet, 1);
    // One request came from PrintFileEx and one from PrintWS.
    EXPECT_EQ(m_responder.PrinterRequests().size(), 2u);
}

} // namespace

namespace {

// A printer with a hard edge of a quarter inch, and one that opens no job.
class TestPrinters : public PrinterProvider {
public:
    explicit TestPrinters(const char* name, bool opens) : m_name(name), m_opens(opens) {}
    std::vector<PrinterInfo> Printers() override { return {PrinterInfo{m_name, "LPT1:", true}}; }
    // The try is counted and its copies noted before the decision, so refused openings show up
    // too. A null result means that no job could be opened, either because of the flag or because
    // the name is another printer's.
    std::unique_ptr<PageSink> OpenPrinter(const CString& name, const DEVMODEA& settings) override {
        ++opened;
        copies = settings.dmCopies;
        return m_opens && name == m_name ? CreatePdfSink(output.c_str()) : nullptr;
    }
    // 18 points are 18 / 72 = 0.25 inch, or 150 pixels at 600 dpi.
    double MarginPt(const CString&, const DEVMODEA&) override { return 18; }
    int opened = 0;
    short copies = 0; // of the last job opened
    std::string output = (std::filesystem::current_path() / "test-printer.pdf").string();

private:
    CString m_name;
    bool m_opens;
};

// Holds a plain pointer and does not own the provider, so the provider must be declared before the
// scope and outlive it. The destructor puts back null.
class ProviderScope {
public:
    explicit ProviderScope(PrinterProvider* provider) { SetPrinterProvider(provider); }
    ~ProviderScope() { SetPrinterProvider(nullptr); }
};

TEST_F(PrintTest, HardMarginsMoveTheBodyByThePhysicalOffsets) {
    FillPages(1);
    TestPrinters printers("Edge Printer", true);
    ProviderScope scope(&printers);
    HDC edge = CreateDC(nullptr, "Edge Printer", nullptr, nullptr);
    ASSERT_NE(edge, nullptr);
    // The printable width lacks 150 pixels on each side, 300 in total.
    EXPECT_EQ(GetDeviceCaps(edge, PHYSICALWIDTH) - GetDeviceCaps(edge, HORZRES), 300);
    HDC plain = CreateDC(nullptr, kFilePrinterName, nullptr, nullptr);
    PrintLayout onEdge(*m_view, edge, edge);
    ASSERT_EQ(onEdge.Begin(), WBERR_NONE);
    PrintLayout onPlain(*m_view, plain, plain);
    ASSERT_EQ(onPlain.Begin(), WBERR_NONE);
    // Half an inch at 600 dpi, less the 150 pixels the printer cannot reach.
    EXPECT_EQ(onPlain.Body().left, 300);
    EXPECT_EQ(onEdge.Body().left, 150);
    EXPECT_EQ(onEdge.Body().top, 150);
    // Margins count from the paper's edge, so the unprintable strip shifts the body's origin but
    // does not change its width.
    EXPECT_EQ(onPlain.Body().right - onPlain.Body().left, onEdge.Body().right - onEdge.Body().left);
    DeleteDC(edge);
    DeleteDC(plain);
}

// The copies are the engine's printer setting: the print dialog offers
// them and a job without the dialog asks the printer for them.
TEST_F(PrintTest, ThePrintersCopiesReachTheDialogAndTheJob) {
    FillPages(1);
    TestPrinters printers("Copy Printer", true);
    ProviderScope scope(&printers);
    int copies = 0;
    ASSERT_EQ(GetPrinterCopies(*m_view, &copies), WBERR_NONE);
    EXPECT_EQ(copies, 1);
    // dmCopies is a short, so 32'767 is the largest count it can hold; 32'768 is the first one
    // beyond it.
    for (int wrong : {0, -2, 32'768})
        EXPECT_EQ(SetPrinterCopies(*m_view, wrong), WBERR_INVALID_PARAMETER) << wrong;
    ASSERT_EQ(SetPrinterCopies(*m_view, 3), WBERR_NONE);
    ASSERT_EQ(GetPrinterCopies(*m_view, &copies), WBERR_NONE);
    EXPECT_EQ(copies, 3);
    // No dialog is shown here, so the 3 can reach OpenPrinter only through the stored printer
    // settings.
    EXPECT_EQ(PrintFile(*m_view, false, false), WBERR_NONE);
    EXPECT_EQ(printers.copies, 3);
    m_responder.CancelPrinter();
    EXPECT_EQ(PrintFile(*m_view, true, false), WBERR_ABORTED);
    ASSERT_EQ(m_responder.PrinterRequests().size(), 1u);
    EXPECT_EQ(m_responder.PrinterRequests()[0].settings.dmCopies, 3);
}

// A dialog that fails (here: it names a printer that went away) is asked
// once more with the printer looked up again; a cancelled one is not.
TEST_F(PrintTest, AFailedPrintDialogIsAskedOnceMore) {
    FillPages(1);
    const std::string path = OutputPath("retried.pdf");
    struct Case {
        int failures;
        bool cancel;
        WBError result;
        size_t questions;
    };
    // With one failure the second question decides: an answer prints, a cancel aborts. Two
    // failures use up the single retry and end as an abort without a third question.
    const Case cases[] = {{0, true, WBERR_ABORTED, 1},
                          {1, false, WBERR_NONE, 2},
                          {1, true, WBERR_ABORTED, 2},
                          {2, false, WBERR_ABORTED, 2}};
    for (const Case& c : cases) {
        // The responder keeps its requests over all cases, so each case counts from where it
        // began.
        const size_t before = m_responder.PrinterRequests().size();
        for (int i = 0; i < c.failures; ++i) {
            PrinterChoice gone;
            gone.printer = "Gone Printer";
            gone.settings = DefaultDevMode("Gone Printer");
            m_responder.ChoosePrinterAnswer(gone);
        }
        // After two failures there is no third question. An answer queued for one would be left
        // over and show up in PendingAnswers.
        if (c.failures < 2) {
            if (c.cancel)
                m_responder.CancelPrinter();
            else
                AnswerPrintDialog(path);
        }
        EXPECT_EQ(PrintFile(*m_view, true, false), c.result) << c.failures << c.cancel;
        EXPECT_EQ(m_responder.PrinterRequests().size() - before, c.questions)
            << c.failures << c.cancel;
        EXPECT_EQ(m_responder.PendingAnswers(), 0u);
        EXPECT_EQ(m_view->ModalCount(), 0u);
    }
    // The second case alone printed; the cases after it ended before a job was opened and left its
    // file in place.
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(PrintTest, APrinterThatOpensNoJobGives24AfterOneRetry) {
    FillPages(1);
    TestPrinters printers("Broken Printer", false);
    ProviderScope scope(&printers);
    EXPECT_EQ(PrintFile(*m_view, false, false), WBERR_PRINTER_INIT);
    // The first try and one retry, after which the job gives up and clears its printing state.
    EXPECT_EQ(printers.opened, 2);
    EXPECT_EQ(m_view->ModalCount(), 0u);
    EXPECT_EQ(m_view->GetDisplayFlags() & CWBView::kDisplayPrinting, 0);
}

} // namespace

namespace {

TEST_F(PrintTest, AbortBetweenPagesGives23AndLeavesNoFile) {
    FillPages(3);
    std::vector<int> pages;
    // The hook runs once per page within the job. The abort requested at page 2 is noticed before
    // page 3, so the list stops at 2 and the unfinished file is removed.
    PageHookScope hook([&](int page) {
        pages.push_back(page);
        if (page == 2)
            AbortPrinting();
    });
    const std::string path = OutputPath("aborted.pdf");
    AnswerPrintDialog(path);
    EXPECT_EQ(PrintFile(*m_view, true, false), WBERR_ABORTED);
    EXPECT_EQ(pages, (std::vector<int>{1, 2}));
    EXPECT_FALSE(std::filesystem::exists(path));
    // The next job starts without the old abort.
    SetPrintPageHook(nullptr);
    AnswerPrintDialog(path);
    EXPECT_EQ(PrintFile(*m_view, true, false), WBERR_NONE);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(PrintTest, AWorkbookControlDrawsNothingWhileAViewPrints) {
    FillPages(1);
    CWBOleControl* control = nullptr;
    ASSERT_EQ(CWBOleControl::Create(kBookClassId, nullptr, nullptr, &control), S_OK);
    // Stays -1 if the hook never runs, which tells a job without pages from a control that drew
    // nothing.
    int drawnWhilePrinting = -1;
    PageHookScope hook([&](int) {
        GdiCanvas canvas(60, 40);
        control->DrawInto(canvas.dc(), RECT{0, 0, 60, 40}, 1);
        // Pixels that are not white count as drawn, out of 60 x 40 = 2400.
        drawnWhilePrinting = 60 * 40 - canvas.count(kWhiteColour);
        EXPECT_EQ(PrintingViewCount(), 1);
    });
    AnswerPrintDialog(OutputPath("guarded.pdf"));
    ASSERT_EQ(PrintFile(*m_view, true, false), WBERR_NONE);
    EXPECT_EQ(drawnWhilePrinting, 0);
    EXPECT_EQ(PrintingViewCount(), 0);
    GdiCanvas canvas(60, 40);
    control->DrawInto(canvas.dc(), RECT{0, 0, 60, 40}, 1);
    // The same call now leaves marks, so the zero above was due to the running job and not to a
    // control with nothing to draw.
    EXPECT_GT(60 * 40 - canvas.count(kWhiteColour), 0);
    control->Release();
}

TEST_F(PrintTest, TheProgressWindowFollowsThePagesAndItsAbortEndsTheJob) {
    FillPages(3);
    // Book name and view caption differ on purpose: the caption titles the window, while the book
    // name appears as the document inside it.
    ASSERT_EQ(m_view->GetBook()->SetBookName("Return 2024", 0), WBERR_NONE);
    m_view->SetCaption("Corporate return");
    const std::string path = OutputPath("abort-button.pdf");
    std::vector<std::string> pageTexts;
    std::vector<bool> frameEnabled;
    PageHookScope hook([&](int page) {
        HWND progress = ProgressWindow("Corporate return");
        // A failed ASSERT in a lambda returns from the lambda only, so the job would go on to its
        // next page.
        ASSERT_NE(progress, nullptr);
        pageTexts.push_back(ItemText(progress, kPrintingPageItem));
        // The frame is disabled for the length of the job, while the progress window stays enabled
        // so that its button can be clicked.
        frameEnabled.push_back(IsWindowEnabled(m_frame) != FALSE);
        EXPECT_TRUE(IsWindowEnabled(progress));
        if (page == 1) {
            EXPECT_EQ(ItemText(progress, kPrintingDocumentItem), "Return 2024");
            EXPECT_EQ(ItemText(progress, kPrintingPrinterItem), kFilePrinterName);
            EXPECT_EQ(ItemText(progress, kPrintingPortItem), "on " + path);
        }
        // SendMessage returns after the click has been handled, so the abort is known before page
        // 2's hook ends and page 3 never starts.
        if (page == 2)
            SendMessage(GetDlgItem(progress, IDCANCEL), BM_CLICK, 0, 0);
    });
    AnswerPrintDialog(path);
    EXPECT_EQ(PrintFile(*m_view, true, false), WBERR_ABORTED);
    EXPECT_EQ(pageTexts, (std::vector<std::string>{"Page 1", "Page 2"}));
    EXPECT_EQ(frameEnabled, (std::vector<bool>{false, false}));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(IsWindowEnabled(m_frame));
    EXPECT_EQ(ProgressWindow("Corporate return"), nullptr);
}

TEST_F(PrintTest, AnExceptionInThePageLeavesTheViewAsItWasAndReportsTheCode) {
    FillPages(3);
    bool openWhileThrown = false;
    PageHookScope hook([&](int page) {
        if (page == 2) {
            // Recorded just before the throw, to show that there was an open window and a disabled
            // frame for the unwinding to put right.
            openWhileThrown = ProgressWindow() != nullptr && !IsWindowEnabled(m_frame);
            throw CWSMemoryException();
        }
    });
    const std::string path = OutputPath("thrown.pdf");
    AnswerPrintDialog(path);
    // The exception does not leave the call: PrintFileEx turns it into an error code once the job
    // is undone.
    EXPECT_EQ(PrintFileEx(m_view, true, false), WBERR_MEMORY);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(openWhileThrown);
    EXPECT_TRUE(IsWindowEnabled(m_frame));
    EXPECT_EQ(ProgressWindow(), nullptr);
    EXPECT_EQ(m_view->ModalCount(), 0u);
    EXPECT_EQ(m_view->GetDisplayFlags() & CWBView::kDisplayPrinting, 0);
    EXPECT_EQ(IdleCounter(), 0);
}

} // namespace

namespace {

// The "Row n" texts drawn on the recorder, in order.
std::vector<std::string> RowTexts(HDC recorder) {
    std::vector<std::string> texts;
    // rfind with position 0 can match at the start alone, so it is a prefix test. A text drawn
    // again keeps the place of its first drawing.
    for (const RecordedCall& c : GetRecordedCalls(recorder))
        if (c.kind == RecordedCall::Kind::Text && c.text.rfind("Row", 0) == 0 &&
            std::find(texts.begin(), texts.end(), c.text) == texts.end())
            texts.push_back(c.text);
    return texts;
}

// Both ends are included; a first above last gives an empty list.
std::vector<std::string> RowNames(int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i)
        names.push_back("Row" + std::to_string(i));
    return names;
}

// Rows of the default height at 96 dpi are 17 pixels: 11 fit in 200.
TEST_F(PrintTest, DrawRangeToDcDrawsTheRangeAndReportsTheCountsItChose) {
    for (int row = 1; row <= 60; ++row)
        SetCellValue(m_worksheet, 1, row, 1, 0, ("Row" + std::to_string(row)).c_str());
    Print().rowBreaks.Insert(3); // a range is no page: breaks do not end it
    struct Case {
        LONG row, rows, cols, fixedRow, fixedRows;
        std::vector<std::string> drawn;
        LONG rowsAfter, colsAfter; // as the counts stand afterwards
    };
    // 11 rows take 187 pixels and a twelfth would need 204. In the last case the two fixed rows
    // use up part of the 200, which leaves room for 11 - 2 = 9 rows, 30 to 38.
    const Case cases[] = {
        {1, 0, 0, 1, 0, RowNames(1, 11), 11, 0},  // both 0: the counts that fit
        {5, 3, 0, 1, 0, RowNames(5, 7), 3, 0},    // given counts stay
        {1, 40, 1, 1, 0, RowNames(1, 40), 40, 1}, // shrinks until 40 rows fit
        {30,
         0,
         0,
         1,
         2,
         {"Row1", "Row2", "Row30", "Row31", "Row32", "Row33", "Row34", "Row35", "Row36", "Row37",
          "Row38"},
         9,
         0},
    };
    for (const Case& c : cases) {
        HDC recorder = CreateRecorderDC(400, 300);
        // The counts are read and written by the call, so it works on copies and the table keeps
        // its inputs.
        LONG rows = c.rows, cols = c.cols;
        // The 200 is a height and not a bottom edge: from 20 down to 200 just 10 rows would fit.
        ASSERT_EQ(DrawRangeToDC(m_view, recorder, 10, 20, 300, 200, c.row, 1, &rows, &cols,
                                c.fixedRow, 1, c.fixedRows, 0),
                  WBERR_NONE)
            << c.row;
        EXPECT_EQ(RowTexts(recorder), c.drawn) << c.row;
        EXPECT_EQ(rows, c.rowsAfter) << c.row;
        // How many columns fit depends on their widths, so a chosen count is merely checked to be
        // above 0 and the table's 0 is not compared. When rows were given, a column count of 0
        // comes back as 0.
        if (c.rows == 0)
            EXPECT_GT(cols, 0) << c.row;
        else
            EXPECT_EQ(cols, c.colsAfter) << c.row;
        DeleteDC(recorder);
    }
}

TEST_F(PrintTest, DrawRangeToDcChecksItsCellsAndCounts) {
    FillPages(1);
    HDC recorder = CreateRecorderDC(100, 100);
    struct Case {
        LONG row, col, rows, cols, fixedRow, fixedCol, fixedRows, fixedCols;
        WBError result;
    };
    // The last cell is row 65'536, column 256, and a range must end within it: two rows from
    // 65'536 would reach 65'537. Fixed columns from 2 may number 255, ending at 256, but not 256.
    // A fixed column of 0 is refused even when no columns are fixed.
    const Case cases[] = {
        {0, 1, 1, 1, 1, 1, 0, 0, WBERR_CELL_REFERENCE},
        {1, 257, 1, 1, 1, 1, 0, 0, WBERR_CELL_REFERENCE},
        {1, 1, 1, 1, 1, 0, 0, 0, WBERR_CELL_REFERENCE},
        {1, 1, -1, 1, 1, 1, 0, 0, WBERR_CELL_REFERENCE},
        {65'536, 1, 2, 1, 1, 1, 0, 0, WBERR_CELL_REFERENCE},
        {65'536, 256, 1, 1, 1, 1, 0, 0, WBERR_NONE},
        {1, 1, 1, 1, 1, 2, 0, 255, WBERR_NONE},
        {1, 1, 1, 1, 1, 2, 0, 256, WBERR_CELL_REFERENCE},
        {1, 1, 1, 1, 65'535, 1, 3, 0, WBERR_CELL_REFERENCE},
    };
    for (const Case& c : cases) {
        LONG rows = c.rows, cols = c.cols;
        EXPECT_EQ(DrawRangeToDC(m_view, recorder, 0, 0, 100, 100, c.row, c.col, &rows, &cols,
                                c.fixedRow, c.fixedCol, c.fixedRows, c.fixedCols),
                  c.result)
            << c.row << " " << c.col << " " << c.rows << " " << c.fixedCol << " " << c.fixedCols;
    }
    // Null counts stand for 0: nothing to write back to.
    EXPECT_EQ(DrawRangeToDC(m_view, recorder, 0, 0, 100, 100, 1, 1, nullptr, nullptr, 1, 1, 0, 0),
              WBERR_NONE);
    DeleteDC(recorder);
}

TEST_F(PrintTest, DrawRangeToDcRefusesARangeWithinARangeAndReportsAThrow) {
    FillPages(2);
    HDC recorder = CreateRecorderDC(200, 200);
    const auto draw = [&] {
        LONG rows = 0, cols = 0;
        return DrawRangeToDC(m_view, recorder, 0, 0, 200, 200, 1, 1, &rows, &cols, 1, 1, 0, 0);
    };
    // The hook runs inside the outer drawing, so its own call is a range within a range. That call
    // returns 1 without running the hook again, which is why there is one entry, and the outer
    // drawing still succeeds.
    std::vector<WBError> inner;
    {
        PageHookScope hook([&](int) { inner.push_back(draw()); });
        EXPECT_EQ(draw(), WBERR_NONE);
    }
    EXPECT_EQ(inner, std::vector<WBError>{static_cast<WBError>(1)});
    {
        PageHookScope hook([](int) { throw CWSMemoryException(); });
        EXPECT_EQ(draw(), WBERR_MEMORY);
        EXPECT_EQ(IdleCounter(), 0);
    }
    // The throw must also have cleared the mark of a drawing in progress; if it were left set,
    // this call would return 1 like the nested one.
    EXPECT_EQ(draw(), WBERR_NONE);
    DeleteDC(recorder);
}

} // namespace
