// Printers without a display: the settings blocks, the print dialog behind
// the scripted responder, printer DCs on the file printer, ResetDC and the
// abort procedure.
#include "platform/gdi.h"
#include "platform/globalmem.h"
#include "platform/printing.h"
#include "platform/responder.h"

#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_script.SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
    }

    static std::string FileStart(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::string head(5, '\0');
        in.read(head.data(), 5);
        return in ? head : std::string();
    }

    static DEVMODEA SettingsOf(HGLOBAL block) {
        DEVMODEA dm{};
        EXPECT_EQ(GlobalSize(block), sizeof dm);
        std::memcpy(&dm, GlobalLock(block), sizeof dm);
        GlobalUnlock(block);
        return dm;
    }

    static PRINTDLGA Dialog(DWORD flags) {
        PRINTDLGA pd{};
        pd.lStructSize = sizeof pd;
        pd.Flags = flags;
        pd.nMinPage = 1;
        pd.nMaxPage = 9;
        pd.nFromPage = 1;
        pd.nToPage = 9;
        pd.nCopies = 1;
        return pd;
    }

    // One page with a line of text; answers EndDoc's result.
    static int PrintOnePage(HDC dc, const char* output) {
        DOCINFOA info{sizeof(DOCINFOA), "Return", output, nullptr, 0};
        if (StartDoc(dc, &info) <= 0)
            return SP_ERROR;
        StartPage(dc);
        TextOutA(dc, 600, 600, "page", 4);
        if (EndPage(dc) <= 0)
            return SP_ERROR;
        return EndDoc(dc);
    }

    ScriptedResponder m_script;
    ResponderScope m_scope{m_script};
    ScratchDir m_dir{"printing"};
};

} // namespace

TEST_F(PrintingTest, DevNamesBlocksCarryTheirThreeNames) {
    HGLOBAL block = MakeDevNamesBlock("winspool", "Office Laser", "IP_10.0.0.5", true);
    CString driver, device, output;
    ASSERT_TRUE(ReadDevNames(block, &driver, &device, &output));
    EXPECT_EQ(driver, "winspool");
    EXPECT_EQ(device, "Office Laser");
    EXPECT_EQ(output, "IP_10.0.0.5");
    DEVNAMES head;
    std::memcpy(&head, GlobalLock(block), sizeof head);
    GlobalUnlock(block);
    EXPECT_EQ(head.wDriverOffset, 8);
    EXPECT_EQ(head.wDeviceOffset, 17);
    EXPECT_EQ(head.wDefault, DN_DEFAULTPRN);
    GlobalFree(block);

    // An offset past the block's end is no DEVNAMES.
    HGLOBAL broken = GlobalAlloc(GMEM_MOVEABLE, 10);
    DEVNAMES bad{8, 200, 9, 0};
    std::memcpy(GlobalLock(broken), &bad, sizeof bad);
    GlobalUnlock(broken);
    EXPECT_FALSE(ReadDevNames(broken, &driver, &device, &output));
    GlobalFree(broken);
}

TEST_F(PrintingTest, PapersAndGeometryFollowTheDevMode) {
    DEVMODEA dm = DefaultDevMode("PDF File");
    EXPECT_EQ(dm.dmSize, sizeof(DEVMODEA));
    EXPECT_STREQ(reinterpret_cast<const char*>(dm.dmDeviceName), "PDF File");
    PageGeometry letter = GeometryFromDevMode(dm);
    EXPECT_DOUBLE_EQ(letter.widthPt, 612);
    EXPECT_DOUBLE_EQ(letter.heightPt, 792);
    EXPECT_FALSE(letter.landscape);
    EXPECT_EQ(letter.dpi, 600);

    dm.dmPaperSize = DMPAPER_A4;
    dm.dmOrientation = DMORIENT_LANDSCAPE;
    dm.dmPrintQuality = 300;
    PageGeometry a4 = GeometryFromDevMode(dm, 12);
    EXPECT_NEAR(a4.widthPt, 595.28, 0.01);
    EXPECT_NEAR(a4.heightPt, 841.89, 0.01);
    EXPECT_TRUE(a4.landscape);
    EXPECT_EQ(a4.dpi, 300);
    EXPECT_EQ(a4.marginPt, 12);

    // A paper the table does not know comes from its width and length.
    dm.dmPaperSize = DMPAPER_USER;
    dm.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
    dm.dmPaperWidth = 1000;  // 100 mm
    dm.dmPaperLength = 1500; // 150 mm
    PageGeometry custom = GeometryFromDevMode(dm);
    EXPECT_NEAR(custom.widthPt, 283.46, 0.01);
    EXPECT_NEAR(custom.heightPt, 425.20, 0.01);

    EXPECT_EQ(PaperCodeFor(595.5, 842), DMPAPER_A4);
    EXPECT_EQ(PaperCodeFor(612, 1008), DMPAPER_LEGAL);
    EXPECT_EQ(PaperCodeFor(500, 500), DMPAPER_USER);
}

TEST_F(PrintingTest, ReturnDefaultNamesTheFilePrinterWithoutAQuestion) {
    PRINTDLGA pd = Dialog(PD_RETURNDEFAULT);
    pd.lStructSize = kPrintDlgSize32; // callers written for the 32-bit structure
    ASSERT_TRUE(PrintDlg(&pd));
    CString driver, device, output;
    ASSERT_TRUE(ReadDevNames(pd.hDevNames, &driver, &device, &output));
    EXPECT_EQ(device, kFilePrinterName);
    EXPECT_EQ(output, "FILE:");
    EXPECT_STREQ(reinterpret_cast<const char*>(SettingsOf(pd.hDevMode).dmDeviceName),
                 kFilePrinterName);
    EXPECT_TRUE(m_script.PrinterRequests().empty());

    // Blocks already given are a caller's mistake with this flag.
    EXPECT_FALSE(PrintDlg(&pd));
    EXPECT_EQ(CommDlgExtendedError(), PDERR_RETDEFFAILURE);
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);

    PRINTDLGA wrong = Dialog(PD_RETURNDEFAULT);
    wrong.lStructSize = 12;
    EXPECT_FALSE(PrintDlg(&wrong));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

TEST_F(PrintingTest, DialogAnswerBecomesBlocksPagesCopiesAndADC) {
    PRINTDLGA pd = Dialog(PD_RETURNDC | PD_NOSELECTION);
    pd.nCopies = 2;
    pd.hDevNames = MakeDevNamesBlock("winspool", kFilePrinterName, "FILE:", false);
    DEVMODEA old = DefaultDevMode(kFilePrinterName);
    pd.hDevMode = MakeDevModeBlock(old);
    HGLOBAL oldNames = pd.hDevNames;
    HGLOBAL oldMode = pd.hDevMode;

    PrinterChoice answer;
    answer.printer = kFilePrinterName;
    answer.settings = old;
    answer.settings.dmPaperSize = DMPAPER_A4;
    answer.settings.dmOrientation = DMORIENT_LANDSCAPE;
    answer.settings.dmCopies = 3;
    answer.pageRange = true;
    answer.fromPage = 2;
    answer.toPage = 4;
    m_script.ChoosePrinterAnswer(answer);
    ASSERT_TRUE(PrintDlg(&pd));

    ASSERT_EQ(m_script.PrinterRequests().size(), 1u);
    PrinterChoiceRequest asked = m_script.PrinterRequests()[0];
    EXPECT_EQ(asked.printer, kFilePrinterName);
    EXPECT_EQ(asked.settings.dmCopies, 2)
        << "the dialog's own copies when the DEVMODE's are not used";
    EXPECT_EQ(asked.maxPage, 9);
    EXPECT_FALSE(asked.setup);

    EXPECT_EQ(GlobalSize(oldNames), 0u) << "old blocks are freed";
    EXPECT_EQ(GlobalSize(oldMode), 0u);
    EXPECT_TRUE(pd.Flags & PD_PAGENUMS);
    EXPECT_EQ(pd.nFromPage, 2);
    EXPECT_EQ(pd.nToPage, 4);
    EXPECT_EQ(pd.nCopies, 3);
    DEVMODEA chosen = SettingsOf(pd.hDevMode);
    EXPECT_EQ(chosen.dmCopies, 1) << "the caller makes the copies";
    EXPECT_EQ(chosen.dmPaperSize, DMPAPER_A4);
    ASSERT_TRUE(pd.hDC);
    EXPECT_EQ(GetDeviceCaps(pd.hDC, PHYSICALWIDTH), 7016); // 297 mm at 600 dpi
    EXPECT_EQ(GetDeviceCaps(pd.hDC, PHYSICALHEIGHT), 4961);
    DeleteDC(pd.hDC);
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);
}

TEST_F(PrintingTest, CancelledOrUnknownChoicesChangeNothing) {
    PRINTDLGA pd = Dialog(0);
    m_script.CancelPrinter();
    EXPECT_FALSE(PrintDlg(&pd));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(pd.hDevMode, nullptr);

    PrinterChoice gone;
    gone.printer = "No Such Printer";
    gone.settings = DefaultDevMode(gone.printer);
    m_script.ChoosePrinterAnswer(gone);
    EXPECT_FALSE(PrintDlg(&pd));
    EXPECT_EQ(CommDlgExtendedError(), PDERR_PRINTERNOTFOUND);
    EXPECT_EQ(CreateDC("winspool", "No Such Printer", nullptr, nullptr), nullptr);
}

// The caller's choices and buttons reach the question; the answer's pick
// and button come back only when they name one that was offered.
TEST_F(PrintingTest, TheCallersChoicesAndButtonsGoToTheQuestionAndBack) {
    struct Case {
        int picked;  // the answer's choice
        int pressed; // the answer's button
        int chosen;  // what the caller reads back
        int button;
    };
    const Case cases[] = {{0, 0, 0, 0}, {-1, -1, 1, -1}, {5, 3, 1, -1}, {1, -1, 1, -1}};
    for (const Case& c : cases) {
        PRINTDLGA pd = Dialog(0);
        PrintDlgExtras extras;
        extras.choices = {"&Current sheet", "&Whole book"};
        extras.chosen = 1;
        extras.buttons = {"Pre&view"};
        PrinterChoice answer;
        answer.printer = kFilePrinterName;
        answer.settings = DefaultDevMode(kFilePrinterName);
        answer.choice = c.picked;
        answer.button = c.pressed;
        m_script.ChoosePrinterAnswer(answer);
        ASSERT_TRUE(PrintDlgWithExtras(&pd, extras));
        const PrinterChoiceRequest asked = m_script.PrinterRequests().back();
        EXPECT_EQ(asked.choices, extras.choices);
        EXPECT_EQ(asked.choice, 1);
        EXPECT_EQ(asked.buttons, extras.buttons);
        EXPECT_EQ(extras.chosen, c.chosen) << c.picked;
        EXPECT_EQ(extras.pressed, c.button) << c.pressed;
        GlobalFree(pd.hDevMode);
        GlobalFree(pd.hDevNames);
    }
}

TEST_F(PrintingTest, FilePrinterAsksForTheFileWhenNoneIsNamed) {
    HDC dc = CreateDC("winspool", kFilePrinterName, "FILE:", nullptr);
    ASSERT_TRUE(dc);
    std::string path = m_dir.Path("asked.pdf");
    m_script.ChooseFileAnswer(path.c_str());
    EXPECT_GT(PrintOnePage(dc, nullptr), 0);
    ASSERT_EQ(m_script.FileRequests().size(), 1u);
    EXPECT_FALSE(m_script.FileRequests()[0].open);
    EXPECT_EQ(m_script.FileRequests()[0].defaultExtension, "pdf");
    EXPECT_EQ(m_script.FileRequests()[0].fileName, "Return");
    EXPECT_EQ(FileStart(path), "%PDF-");

    // Cancelled: the job does not start and no file appears.
    m_script.CancelFile();
    DOCINFOA info{sizeof(DOCINFOA), "Return", nullptr, nullptr, 0};
    EXPECT_EQ(StartDoc(dc, &info), SP_ERROR);
    DeleteDC(dc);

    // An output named by CreateDC needs no question.
    std::string named = m_dir.Path("named.pdf");
    dc = CreateDC(nullptr, kFilePrinterName, named.c_str(), nullptr);
    EXPECT_GT(PrintOnePage(dc, nullptr), 0);
    EXPECT_EQ(FileStart(named), "%PDF-");
    DeleteDC(dc);
}

TEST_F(PrintingTest, ResetDcChangesThePaperFromTheNextPage) {
    HDC dc = CreateDC(nullptr, kFilePrinterName, m_dir.Path("reset.pdf").c_str(), nullptr);
    DOCINFOA info{sizeof(DOCINFOA), "Return", nullptr, nullptr, 0};
    ASSERT_GT(StartDoc(dc, &info), 0);
    StartPage(dc);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 5100); // 8.5 in
    EndPage(dc);
    DEVMODEA landscape = DefaultDevMode(kFilePrinterName);
    landscape.dmOrientation = DMORIENT_LANDSCAPE;
    EXPECT_EQ(ResetDC(dc, &landscape), dc);
    StartPage(dc);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 6600); // 11 in
    EndPage(dc);
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);

    HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_EQ(ResetDC(memory, &landscape), nullptr) << "not a printer DC";
    EXPECT_EQ(SetAbortProc(memory, nullptr), SP_ERROR);
    DeleteDC(memory);
}

TEST_F(PrintingTest, AbortProcedureStopsTheJobAndNoFileIsLeft) {
    std::string path = m_dir.Path("aborted.pdf");
    HDC dc = CreateDC(nullptr, kFilePrinterName, path.c_str(), nullptr);
    static int asked;
    asked = 0;
    ASSERT_GT(SetAbortProc(dc, [](HDC, int) -> BOOL { return ++asked < 2; }), 0);
    DOCINFOA info{sizeof(DOCINFOA), "Return", nullptr, nullptr, 0};
    ASSERT_GT(StartDoc(dc, &info), 0);
    StartPage(dc);
    EXPECT_GT(EndPage(dc), 0);
    StartPage(dc);
    EXPECT_EQ(EndPage(dc), SP_ERROR);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    DeleteDC(dc);
    EXPECT_FALSE(std::ifstream(path).good());
}
