// Print jobs read back by poppler: the file printer's PDF and a job through
// GTK's print-job interface (GTK's own file printer), with Letter and A4 in
// both orientations, texts where they were drawn and the Liberation fonts
// embedded.
#include "wx_test_support.h"

#include "platform/printing.h"
#include "platform/process.h"

#include <cstdio>
#include <cstring>
#include <regex>

namespace {

struct PageCase {
    short paper;
    short orientation;
    const char* word;
    double widthPt;
    double heightPt;
};

const PageCase kPages[] = {
    {DMPAPER_LETTER, DMORIENT_PORTRAIT, "LetterPortrait", 612, 792},
    {DMPAPER_LETTER, DMORIENT_LANDSCAPE, "LetterLandscape", 792, 612},
    {DMPAPER_A4, DMORIENT_PORTRAIT, "FourPortrait", 595.28, 841.89},
    {DMPAPER_A4, DMORIENT_LANDSCAPE, "FourLandscape", 841.89, 595.28},
};

std::string Run(std::vector<CString> argv) {
    CapturedRun run = RunAndCapture(argv);
    EXPECT_EQ(run.exitCode, 0u) << argv[0].GetString();
    return run.output;
}

// One page per case, each with its word at one inch from the left and two
// from the top (600 dpi device units), in Arial 12 pt.
void PrintPages(HDC dc, const char* output) {
    DOCINFOA info{sizeof(DOCINFOA), "Peer check", output, nullptr, 0};
    ASSERT_GT(StartDoc(dc, &info), 0);
    for (const PageCase& page : kPages) {
        DEVMODEA dm = DefaultDevMode(kFilePrinterName);
        dm.dmPaperSize = page.paper;
        dm.dmOrientation = page.orientation;
        ASSERT_EQ(ResetDC(dc, &dm), dc);
        ASSERT_GT(StartPage(dc), 0);
        HFONT font =
            CreateFont(-100, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        HGDIOBJ old = SelectObject(dc, font);
        TextOutA(dc, 600, 1200, page.word, static_cast<int>(std::strlen(page.word)));
        SelectObject(dc, old);
        DeleteObject(font);
        ASSERT_GT(EndPage(dc), 0);
    }
    ASSERT_GT(EndDoc(dc), 0);
}

void CheckWithPoppler(const std::string& pdf) {
    std::string info = Run({"pdfinfo", "-f", "1", "-l", "4", CString::FromUtf8(pdf)});
    std::regex sizeLine(R"(Page\s+(\d+) size:\s+([\d.]+) x ([\d.]+) pts)");
    int pages = 0;
    for (std::sregex_iterator it(info.begin(), info.end(), sizeLine), end; it != end;
         ++it, ++pages) {
        const PageCase& page = kPages[std::stoi((*it)[1]) - 1];
        EXPECT_NEAR(std::stod((*it)[2]), page.widthPt, 0.5) << page.word;
        EXPECT_NEAR(std::stod((*it)[3]), page.heightPt, 0.5) << page.word;
    }
    EXPECT_EQ(pages, 4) << info;

    std::string boxes = Run({"pdftotext", "-bbox", CString::FromUtf8(pdf), "-"});
    for (const PageCase& page : kPages) {
        std::regex word(
            std::string(
                R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">)re") +
            page.word + "</word>");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(boxes, m, word)) << page.word;
        EXPECT_NEAR(std::stod(m[1]), 72, 1.5) << page.word;
        // The cell top is at 144 pt; the glyphs start a little below it.
        EXPECT_GE(std::stod(m[2]), 143) << page.word;
        EXPECT_LE(std::stod(m[2]), 150) << page.word;
    }

    std::string fonts = Run({"pdffonts", CString::FromUtf8(pdf)});
    std::regex liberation(R"(LiberationSans\S*\s+\S.*\s(yes|no)\s+(yes|no)\s+(yes|no))");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(fonts, m, liberation)) << fonts;
    EXPECT_EQ(m[1], "yes") << "embedded\n" << fonts;
}

} // namespace

TEST_F(WxWindowTest, FilePrinterJobReadsBackWithPoppler) {
    std::string pdf = OutputFolder() + "/file-printer.pdf";
    std::remove(pdf.c_str());
    HDC dc = CreateDC("winspool", kFilePrinterName, pdf.c_str(), nullptr);
    ASSERT_TRUE(dc);
    PrintPages(dc, nullptr);
    DeleteDC(dc);
    CheckWithPoppler(pdf);
}

TEST_F(WxWindowTest, GtkPrintJobReadsBackWithPoppler) {
    // GTK's own file printer is no listed printer, but answers by its name.
    for (const PrinterInfo& p : EnumeratePrinters())
        EXPECT_NE(p.name, "Print to File");
    std::string pdf = OutputFolder() + "/gtk-job.pdf";
    std::remove(pdf.c_str());
    HDC dc = CreateDC("winspool", "Print to File", nullptr, nullptr);
    ASSERT_TRUE(dc) << "GTK's file printer is missing";
    PrintPages(dc, pdf.c_str());
    DeleteDC(dc);
    CheckWithPoppler(pdf);
}
