// The AT1 listing printed through the platform's file printer and read back
// by poppler: the four "##" lines and the records, the page count of the
// grouping, the one-and-a-half line spacing and the header.
#include "Ledgerly/shell/At1Listing.h"
#include "T2Data/ContractCells.h"
#include "platform/gdi.h"
#include "platform/printing.h"
#include "platform/responder.h"
#include "print_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <unistd.h>

namespace {

std::string PopplerOutput(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}

int PopplerPages(const std::string& pdf) {
    std::smatch m;
    const std::string info = PopplerOutput("pdfinfo '" + pdf + "'");
    return std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1]) : -1;
}

// yMin of the first word that is exactly `word`; -1 when missing.
double WordTop(const std::string& boxes, const std::string& word) {
    const std::regex pattern(R"re(<word xMin="[0-9.]+" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    for (std::sregex_iterator it(boxes.begin(), boxes.end(), pattern), end; it != end; ++it)
        if ((*it)[2] == word)
            return std::stod((*it)[1]);
    return -1;
}

class At1ListingPeer : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("FONTCONFIG_FILE", HARBINLOW_SOURCE_DIR "/tests/platform/fonts/fonts.conf", 1);
        const char* base = std::getenv("HARBINLOW_TEST_TMP");
        m_dir = std::filesystem::path(base ? base : "/tmp") /
                ("at1-listing-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        m_pdf = (m_dir / "at1.pdf").string();
        const cells::Address& p51 = cells::S23TooManyClaims;
        m_host.formValues[FakePrintHost::Key(p51.form, p51.page, p51.a1)] = 0;
        const cells::Address& tye = cells::T2TaxYearEndText;
        m_host.formTexts[FakePrintHost::Key(tye.form, tye.page, tye.a1)] = "2025-12-31";
        const cells::Address& can = cells::RefAt1AccountNumber;
        m_host.refTexts[{can.firstRow, can.firstCol}] = "AB0001234";
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Prints `count` short records of one code to m_pdf.
    void PrintRecords(int count) {
        for (int i = 1; i <= count; ++i) {
            CString record;
            record.Format("01AAA record %02d\n", i);
            m_host.at1Records.push_back(record);
        }
        ScriptedResponder script;
        PrinterChoice choice;
        choice.printer = kFilePrinterName;
        choice.settings = DefaultDevMode(kFilePrinterName);
        choice.output = m_pdf.c_str();
        script.ChoosePrinterAnswer(choice);
        ResponderScope scope(script);
        EXPECT_TRUE(at1listing::PrintAt1Rsi(m_host));
        EXPECT_TRUE(script.Failures().empty());
        EXPECT_EQ(m_host.busyFlag, 0);
    }

    FakePrintHost m_host;
    std::filesystem::path m_dir;
    std::string m_pdf;
};

} // namespace

TEST_F(At1ListingPeer, OnePageOfHeaderLinesAndRecordsAtOneAndAHalfLines) {
    PrintRecords(31);
    EXPECT_EQ(PopplerPages(m_pdf), 1);
    const std::string text = PopplerOutput("pdftotext -layout '" + m_pdf + "' -");
    for (const char* pattern :
         {R"(##AT1\s+RETURN\s+AND\s+SCHEDULE\s+INFORMATION)", R"(##CAN\s+AB0001234)",
          R"(##TYE\s+2025-12-31)", R"(##PAGE\s+1\s+of\s+1\s+Maple\s+&\s+Sons\s+Ltd\.)",
          R"(01AAA record 01)", R"(01AAA record 31)",
          R"(Maple & Sons Ltd\.\s+Year End: 2025/12/31\s+BN:123456782RC0001)"})
        EXPECT_TRUE(std::regex_search(text, std::regex(pattern))) << pattern << "\n" << text;

    // Liberation Mono at twelve points is 13.6 points from ascent to
    // descent: baselines one and a half of that apart.
    const std::string boxes = PopplerOutput("pdftotext -bbox '" + m_pdf + "' -");
    const double first = WordTop(boxes, "##AT1"), second = WordTop(boxes, "##CAN"),
                 third = WordTop(boxes, "##TYE"), fourth = WordTop(boxes, "##PAGE");
    ASSERT_GT(first, 0) << boxes;
    EXPECT_NEAR(second - first, 1.5 * 13.6, 0.3);
    EXPECT_NEAR(third - second, 1.5 * 13.6, 0.3);
    EXPECT_NEAR(fourth - third, 1.5 * 13.6, 0.3);
    // The text starts at the three-quarter-inch margin.
    EXPECT_NEAR(first, 54, 3);
}

TEST_F(At1ListingPeer, ThirtyTwoRecordsTakeTwoPages) {
    PrintRecords(32);
    EXPECT_EQ(PopplerPages(m_pdf), 2);
    const std::string second = PopplerOutput("pdftotext -f 2 -l 2 -layout '" + m_pdf + "' -");
    EXPECT_TRUE(std::regex_search(second, std::regex(R"(##PAGE\s+2\s+of\s+2)"))) << second;
    EXPECT_NE(second.find("01AAA record 31"), std::string::npos);
    EXPECT_EQ(second.find("01AAA record 30"), std::string::npos);
}

TEST_F(At1ListingPeer, DocumentIsNamedAfterTheCleanedBusinessNameAndYear) {
    m_host.businessName = "Maple & Sons Ltd.";
    m_host.at1Records = {"01AAA one\n"};
    ScriptedResponder script;
    PrinterChoice choice;
    choice.printer = kFilePrinterName;
    choice.settings = DefaultDevMode(kFilePrinterName);
    script.ChoosePrinterAnswer(choice).ChooseFileAnswer(m_pdf.c_str());
    ResponderScope scope(script);
    EXPECT_TRUE(at1listing::PrintAt1Rsi(m_host));
    ASSERT_EQ(script.FileRequests().size(), 1u);
    EXPECT_EQ(script.FileRequests()[0].fileName, "Maple_&_Sons_Ltd_2025");
    EXPECT_EQ(PopplerPages(m_pdf), 1);
}
