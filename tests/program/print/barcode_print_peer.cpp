// The bar-coded return printed for real: the barcode template on a headless
// engine window, every segment through Sundry's encoder and Ghostscript,
// the pages through the engine to the platform's file printer. poppler
// renders the PDF (pdftoppm -r 300) and reads its text; zxing-cpp's
// ZXingReader decodes every symbol, and the payloads joined in segment
// order must give the text back.
#include "Ledgerly/shell/FrameBarcode.h"
#include "T2Data/ContractCells.h"
#include "platform/printing.h"
#include "print_test_support.h"
#include "tests/program/shell/shell_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <string>

namespace {

std::string ToolOutput(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}

// The fake e-file builder's text: readable, varied, `chunks` pieces long.
CString EfileTextOf(int chunks) {
    CString text;
    const int length = chunks * 700 - 123;
    for (int i = 0; text.GetLength() < length; ++i)
        text.AppendFormat("T2|%05d|AMOUNT=%d;", i, i * 37 % 100000);
    return text.Left(length);
}

class BuilderServices : public FrameBarcodeServices {
public:
    using FrameBarcodeServices::FrameBarcodeServices;
    CString text;
    int BuildBarcodeText(CString& out) override {
        out = text;
        return 0;
    }
};

struct Symbol {
    int index = -1, count = -1;
    std::string id, text;
};

class BarcodePrintPeer : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        const std::string tpl = box->Install() + "/T2Data/tpl";
        std::filesystem::create_directories(tpl);
        std::filesystem::copy_file(HARBINLOW_BINARY_DIR "/T2Data/tpl/barcode.t",
                                   tpl + "/barcode.t");
        frame = MakeFrameWindow();
        m_dir = box->Path("out");
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        services.reset();
        if (frame)
            DestroyWindow(frame);
        ShellTest::TearDown();
    }

    // Prints a return whose e-file text has `chunks` pieces into a PDF.
    std::string Print(int chunks, const std::string& name) {
        services = std::make_unique<BuilderServices>(
            frame, [] { return std::vector<sundry::FORM_TYPE>{}; },
            [](sundry::FORM_TYPE) { return CString(); });
        services->text = EfileTextOf(chunks);
        const std::string pdf = m_dir + "/" + name + ".pdf";
        PrinterChoice choice;
        choice.printer = kFilePrinterName;
        choice.settings = DefaultDevMode(kFilePrinterName);
        choice.output = pdf.c_str();
        responder.Answer(IDOK).Answer(IDYES).ChoosePrinterAnswer(choice);
        BarcodeOptions options;
        BarcodeReturnPrint(host, *services, options).PrintBarCodedReturn();
        return pdf;
    }

    // Every symbol of every page, by its segment index.
    std::map<int, Symbol> Decode(const std::string& pdf, int pages) {
        std::map<int, Symbol> symbols;
        const std::string prefix = m_dir + "/page";
        ToolOutput("pdftoppm -r 300 -png '" + pdf + "' '" + prefix + "'");
        for (const auto& entry : std::filesystem::directory_iterator(m_dir)) {
            const std::string path = entry.path().string();
            if (path.rfind(prefix, 0) != 0)
                continue;
            const std::string out = ToolOutput("ZXingReader -format PDF417 '" + path + "' 2>&1");
            lastOutput += out;
            std::smatch m;
            std::string rest = out;
            const std::regex block(
                R"re(Text:\s+"([^"]*)"[\s\S]*?Structured Append:\s+symbol (\d+) of (\d+) \(parity/id: '([^']*)'\))re");
            while (std::regex_search(rest, m, block)) {
                Symbol s{std::stoi(m[2]) - 1, std::stoi(m[3]), m[4], m[1]};
                symbols[s.index] = s;
                rest = m.suffix();
            }
        }
        (void)pages;
        return symbols;
    }

    HWND frame = nullptr;
    std::unique_ptr<BuilderServices> services;
    FakePrintHost host;
    std::string m_dir;
    std::string lastOutput;
};

} // namespace

TEST_F(BarcodePrintPeer, EverySegmentReadsBackAndTheSummaryPrints) {
    host.refTexts[{cells::RefBusinessName.firstRow, cells::RefBusinessName.firstCol}] =
        CString('N', 55) + " Ltd. Extra";
    host.refTexts[{cells::RefBusinessNumber.firstRow, cells::RefBusinessNumber.firstCol}] =
        "123456782RC0001";
    const std::string pdf = Print(6, "six");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string info = ToolOutput("pdfinfo '" + pdf + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages:\s+3\n)"))) << info;
    const std::string text = ToolOutput("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(text.find("HL31 Page 3 of 3"), std::string::npos) << text;
    EXPECT_NE(text.find("12345 6782RC0001"), std::string::npos) << text;
    // The name's first 60 characters on its line, the rest on the next.
    EXPECT_TRUE(std::regex_search(text, std::regex(std::string(55, 'N') + R"( Ltd\.\n\s*Extra\n)")))
        << text;
    EXPECT_NE(text.find("Version 2025.2"), std::string::npos) << text;

    const auto symbols = Decode(pdf, 3);
    ASSERT_EQ(symbols.size(), 6u) << lastOutput.substr(0, 2500);
    std::string joined;
    for (const auto& [index, symbol] : symbols) {
        // The encoder writes no optional segment count: the reader tells
        // none, and the last segment carries the terminator instead.
        EXPECT_TRUE(symbol.count == 0 || symbol.count == 6) << symbol.count;
        EXPECT_EQ(symbol.id, symbols.begin()->second.id);
        joined += symbol.text;
    }
    EXPECT_EQ(symbols.rbegin()->first, 5);
    EXPECT_FALSE(symbols.begin()->second.id.empty());
    EXPECT_EQ(joined, std::string(services->text.GetString()));
}

TEST_F(BarcodePrintPeer, PageCountsFollowTheChunks) {
    for (const auto& [chunks, pages] : std::vector<std::pair<int, int>>{{1, 2}, {14, 4}}) {
        const std::string pdf = Print(chunks, "chunks" + std::to_string(chunks));
        const std::string info = ToolOutput("pdfinfo '" + pdf + "'");
        EXPECT_TRUE(
            std::regex_search(info, std::regex("Pages:\\s+" + std::to_string(pages) + "\\n")))
            << chunks << " chunks\n"
            << info;
        const auto symbols = Decode(pdf, pages);
        ASSERT_EQ(symbols.size(), size_t(chunks)) << chunks << " chunks";
        std::string joined;
        for (const auto& [index, symbol] : symbols)
            joined += symbol.text;
        EXPECT_EQ(joined, std::string(services->text.GetString())) << chunks << " chunks";
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            std::filesystem::remove(entry.path());
    }
}
