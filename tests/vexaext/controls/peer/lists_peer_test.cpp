// The lists' outside checks: a printed list read back by poppler (pdftotext,
// pdfinfo, pdffonts), and GetFileText against what Python reads.
#include "VexaExt/lists/FileText.h"
#include "VexaExt/lists/ListTablePrinter.h"
#include "platform/gdi.h"
#include "platform/printing.h"
#include "platform/process.h"
#include "platform/responder.h"
#include "tests/sundry/frame_sandbox.h"
#include "tests/vexaext/controls/fake_list_source.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

using namespace vexaext;
using vexaext_test::FakeListSource;

namespace {

std::string RunPeer(std::vector<CString> args) {
    const CapturedRun run = RunAndCapture(args, 60000);
    EXPECT_TRUE(run.finished && run.exitCode == 0) << args[0];
    return run.output;
}

std::string Hex(const CString& text) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : text.str()) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex.empty() ? "-" : hex;
}

// The pages the printed list needs by its page-break rule: the heading
// with the header row, then rows as tall as the title's text, each starting
// a new page when it would pass the printable height.
int PredictedPages(int rows, const std::string& scratchPdf) {
    HDC dc = CreateDC("winspool", kFilePrinterName, scratchPdf.c_str(), nullptr);
    auto height = [dc](int points, const char* text) {
        HFONT font = CreatePointSizeFont(dc, points, "Arial");
        HGDIOBJ previous = SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32(dc, text, static_cast<int>(strlen(text)), &size);
        SelectObject(dc, previous);
        DeleteObject(font);
        return static_cast<int>(size.cy);
    };
    const int m = ListTablePrinter::kMargin;
    const int printable = GetDeviceCaps(dc, VERTRES);
    const int heading = 130 + 3 * m + height(18, "Width") + height(12, "Width");
    int y = heading + 3 * m + height(10, "r59c2") + 4 * m + 2 * m;
    const int rowHeight = height(18, "Filed returns");
    int pages = 1;
    for (int row = 0; row < rows; ++row) {
        if (printable < y + 4 * m + rowHeight) {
            ++pages;
            y = 130;
        }
        y += rowHeight + 4 * m + 2 * m;
    }
    DeleteDC(dc);
    return pages;
}

TEST(ListsPeerTest, APrintedListReadsBackInOrderOnThePredictedPages) {
    FrameSandbox sandbox;
    const std::string pdf = sandbox.Path("list.pdf");
    ScriptedResponder script;
    PrinterChoice choice;
    choice.printer = kFilePrinterName;
    choice.settings = DefaultDevMode(kFilePrinterName);
    choice.output = pdf.c_str();
    script.ChoosePrinterAnswer(choice);
    ResponderScope scope(script);

    const FakeListSource list = FakeListSource::Numbered(3, 60);
    ASSERT_TRUE(PrintListTable(list, "Filed returns"));
    EXPECT_TRUE(script.Failures().empty());
    ASSERT_TRUE(std::filesystem::exists(pdf));

    std::istringstream words(RunPeer({"pdftotext", "-raw", pdf.c_str(), "-"}));
    std::vector<std::string> expected = {"Column", "1", "Column", "2",
                                         "Column", "3", "Filed",  "returns"};
    for (int row = 0; row < 60; ++row)
        for (int column = 0; column < 3; ++column)
            expected.push_back("r" + std::to_string(row) + "c" + std::to_string(column));
    std::vector<std::string> read;
    for (std::string word; words >> word;)
        read.push_back(word);
    EXPECT_EQ(read, expected);

    const std::string info = RunPeer({"pdfinfo", pdf.c_str()});
    std::smatch pages;
    ASSERT_TRUE(std::regex_search(info, pages, std::regex(R"(Pages:\s+(\d+))"))) << info;
    const int predicted = PredictedPages(60, sandbox.Path("scratch.pdf"));
    EXPECT_GT(predicted, 1);
    EXPECT_EQ(std::stoi(pages[1]), predicted);

    const std::string fonts = RunPeer({"pdffonts", pdf.c_str()});
    EXPECT_TRUE(std::regex_search(fonts, std::regex(R"(LiberationSans\S*\s.*\syes\s)"))) << fonts;
}

TEST(ListsPeerTest, GetFileTextReadsWhatPythonReadsUpToTheFirstZeroByte) {
    FrameSandbox sandbox;
    const std::string folder = sandbox.Path("files");
    std::filesystem::create_directories(folder);
    std::istringstream answers(RunPeer(
        {"/usr/bin/python3", HARBINLOW_SOURCE_DIR "/tests/vexaext/controls/peer/controls_peer.py",
         "files", folder.c_str()}));
    int checked = 0;
    for (std::string name, hex; answers >> name >> hex; ++checked)
        EXPECT_EQ(Hex(GetFileText((folder + "/" + name).c_str())), hex) << name;
    EXPECT_EQ(checked, 6);
    EXPECT_EQ(GetFileText((folder + "/missing.bin").c_str()), "");
}

} // namespace
