// PrintText through the platform's file printer, the PDF read back by
// poppler (pdfinfo, pdftotext -bbox, pdffonts).
#include "Sundry/Sundry.h"
#include "platform/gdi.h"
#include "platform/printing.h"
#include "platform/responder.h"
#include "tests/sundry/private_home.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

using namespace sundry;

namespace {

std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}

// The page count pdfinfo reports; -1 when it reports none.
int PdfPages(const std::string& pdf) {
    const std::string info = Output("pdfinfo " + pdf);
    std::smatch pages;
    return std::regex_search(info, pages, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(pages[1])
                                                                           : -1;
}

// The fonts' caches go at exit, so the leak checker sees only our own.
class FontCaches : public ::testing::Environment {
public:
    void TearDown() override { ReleaseGdiCaches(); }
};
[[maybe_unused]] auto* const g_fonts = ::testing::AddGlobalTestEnvironment(new FontCaches);

class SundryPrintTextPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("FONTCONFIG_FILE", HARBINLOW_SOURCE_DIR "/tests/platform/fonts/fonts.conf", 1);
        m_pdf = (sundry_test::PrivateDir() / "print-text.pdf").string();
        std::filesystem::remove(m_pdf);
    }
    // Prints through the file printer into m_pdf, as a user choosing it would.
    void Print(const CString& text) {
        ScriptedResponder script;
        PrinterChoice choice;
        choice.printer = kFilePrinterName;
        choice.settings = DefaultDevMode(kFilePrinterName);
        choice.output = m_pdf.c_str();
        script.ChoosePrinterAnswer(choice);
        ResponderScope scope(script);
        PrintText("Letter to the client", text);
        EXPECT_TRUE(script.Failures().empty());
        ASSERT_EQ(script.PrinterRequests().size(), 1u);
        EXPECT_EQ(script.PrinterRequests()[0].minPage, 1);
        EXPECT_EQ(script.PrinterRequests()[0].maxPage, 1);
    }
    std::string m_pdf;
};

} // namespace

TEST_F(SundryPrintTextPeerTest, OnePageInsideTheMarginsInLiberationSans) {
    Print("Dear client, your return was filed today. Thank you.");
    ASSERT_TRUE(std::filesystem::exists(m_pdf));
    EXPECT_EQ(PdfPages(m_pdf), 1);
    EXPECT_NE(Output("pdffonts " + m_pdf).find("LiberationSans"), std::string::npos);

    const std::string boxes = Output("pdftotext -bbox " + m_pdf + " -");
    std::smatch first;
    ASSERT_TRUE(std::regex_search(
        boxes, first,
        std::regex(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>Dear</word>)re")))
        << boxes;
    EXPECT_NEAR(std::stod(first[1]), 54.0, 1.0); // 0.75 inch
    EXPECT_GE(std::stod(first[2]), 54.0);
}

TEST_F(SundryPrintTextPeerTest, WhatDoesNotFitIsNotPrinted) {
    CString text;
    for (int i = 1; i <= 1500; ++i)
        text.AppendFormat("word%d ", i);
    Print(text);
    const std::string words = Output("pdftotext " + m_pdf + " -");
    EXPECT_NE(words.find("word1 "), std::string::npos);
    EXPECT_EQ(words.find("word1500"), std::string::npos);
    EXPECT_EQ(PdfPages(m_pdf), 1);
}

TEST_F(SundryPrintTextPeerTest, CancelPrintsNothing) {
    ScriptedResponder script;
    script.CancelPrinter();
    ResponderScope scope(script);
    PrintText("Letter", "Not printed");
    EXPECT_TRUE(script.Failures().empty());
    EXPECT_FALSE(std::filesystem::exists(m_pdf));
}
