// The print dialog's rules and the PDF bookmark step: the proposed PDF
// name, the list of printed forms, the wait for the PDF printer, the tool's
// argument vector and list file, Ctrl+Shift+B, and the page setup's values.
#include "Ledgerly/shell/AppOptions.h"
#include "Ledgerly/shell/PdfBookmarks.h"
#include "Ledgerly/shell/TaxPrintChoices.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Sundry/Files.h"
#include "Sundry/WindowHelpers.h"
#include "T2Data/FormCodeTable.h"
#include "platform/string_table.h"
#include "tests/program/shell/shell_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

class BookmarksTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        box->WriteMachineRegistry(box->Install());
        pdf = CString((box->Path("out") + "/return.pdf").c_str());
        std::filesystem::create_directories(box->Path("out"));
    }
    PdfBookmarks MakeStep() {
        return PdfBookmarks([this](const std::vector<CString>& argv) {
            runs.push_back(argv);
            listTexts.push_back(sundry::ReadTextFile(argv.back()));
            return true;
        });
    }
    void WritePdf(const std::string& bytes) const {
        std::ofstream(pdf.GetString(), std::ios::binary) << bytes;
    }

    CString pdf;
    std::vector<std::vector<CString>> runs;
    std::vector<CString> listTexts;
};

TEST_F(BookmarksTest, ProposedPdfNames) {
    std::set<std::string> files;
    auto exists = [&](const CString& path) { return files.count(path.str()) != 0; };
    const COleDateTime now(2025, 3, 31, 14, 5, 9);
    EXPECT_EQ(TaxPrintChoices::ProposePdfPath("/docs/T2", "A/B: Co.", now, exists),
              "/docs/T2/AB_Co.pdf");
    files.insert("/docs/T2/AB_Co.pdf");
    EXPECT_EQ(TaxPrintChoices::ProposePdfPath("/docs/T2", "A/B: Co.", now, exists),
              "/docs/T2/AB_Co-1.pdf");
    files.insert("/docs/T2/AB_Co-1.pdf");
    EXPECT_EQ(TaxPrintChoices::ProposePdfPath("/docs/T2", "A/B: Co.", now, exists),
              "/docs/T2/AB_Co-2.pdf");
    EXPECT_EQ(TaxPrintChoices::ProposePdfPath("/docs/T2/", "", now, exists),
              "/docs/T2/2025_03_31_14_05_09.pdf");
    const CString longName(std::string(150, 'n').c_str());
    EXPECT_EQ(TaxPrintChoices::ProposePdfPath("/d", longName, now, exists),
              "/d/" + CString(std::string(100, 'n').c_str()) + ".pdf");
}

TEST_F(BookmarksTest, DialogRules) {
    for (int choice = 0; choice <= 5; ++choice) {
        EXPECT_EQ(TaxPrintChoices::IsListEnabled(choice), choice == 2);
        EXPECT_EQ(TaxPrintChoices::AreFooterControlsEnabled(choice), choice != 5);
        EXPECT_EQ(TaxPrintChoices::IsChoiceAvailable(choice, true), choice != 3 && choice != 5);
    }
    std::vector<bool> checks{false, true, false};
    TaxPrintChoices::ToggleAll(checks);
    EXPECT_EQ(checks, std::vector<bool>({true, true, true}));
    TaxPrintChoices::ToggleAll(checks);
    EXPECT_EQ(checks, std::vector<bool>({false, false, false}));
    checks = {true, false};
    TaxPrintChoices::ToggleAll(checks);
    EXPECT_EQ(checks, std::vector<bool>({false, false}));

    EXPECT_EQ(TaxPrintChoices::Validate(2, {}), UINT(IDS_PRINT_SELECT_FORM));
    EXPECT_EQ(TaxPrintChoices::Validate(2, {forms::T2}), 0u);
    EXPECT_EQ(TaxPrintChoices::Validate(0, {}), 0u);
    CString text;
    LoadString(IDS_PRINT_SELECT_FORM, text);
    EXPECT_EQ(text, "Please select an Form to print.");

    PrintDialogMemory memory;
    const CString longText(std::string(250, 'd').c_str());
    TaxPrintChoices::Remember(memory, 2, longText, "W", 1, 1);
    EXPECT_EQ(memory.disclaimer.GetLength(), 200);
    EXPECT_EQ(memory.watermark, "W");
    EXPECT_EQ(memory.choice, 2);
    EXPECT_EQ(memory.bookmarks, 1);
    EXPECT_EQ(memory.maskSin, 1);

    const CString how = TaxPrintChoices::BookmarksText("/home/u/Documents/Harbinlow/T2 2025.2/AB_Co.pdf",
                                                       "/home/u/Documents");
    EXPECT_EQ(how.Left(48), "Choose one of the followings to print bookmarks:");
    EXPECT_GE(how.Find("default path: /home/u/Documents\\Harbinlow\\2025.2\\AB_Co.pdf."), 0);
}

TEST_F(BookmarksTest, PrintSetupValuesGoBackOnlyWhenTold) {
    AppOptions options;
    options.topMargin = 1.5;
    options.printOrientation = 1;
    options.printColor = 0;
    PrintSetupValues values = PrintSetupValues::FromOptions(options);
    EXPECT_EQ(values.top, 1.5);
    EXPECT_EQ(values.left, options.leftMargin);
    EXPECT_EQ(values.orientation, 1);
    EXPECT_EQ(values.color, 0);
    values.top = 0.3;
    values.bottom = 0.4;
    values.left = 0.5;
    values.right = 0.6;
    values.orientation = 0;
    values.color = 1;
    EXPECT_EQ(options.topMargin, 1.5); // a cancelled dialog changes nothing
    values.ToOptions(options);
    EXPECT_EQ(options.topMargin, 0.3);
    EXPECT_EQ(options.bottomMargin, 0.4);
    EXPECT_EQ(options.leftMargin, 0.5);
    EXPECT_EQ(options.rightMargin, 0.6);
    EXPECT_EQ(options.printOrientation, 0);
    EXPECT_EQ(options.printColor, 1);
}

TEST_F(BookmarksTest, ToolCommandIsAnArgumentVector) {
    const std::vector<CString> argv =
        PdfBookmarks::ToolCommand("/usr/bin/java", "/opt/h", "/tmp/a \"b\".pdf", "/tmp/~1");
    EXPECT_EQ(argv, std::vector<CString>({"/usr/bin/java", "-jar", "/opt/h/Quillmark.jar",
                                          "/tmp/a \"b\".pdf", "/tmp/~1"}));
}

TEST_F(BookmarksTest, AutomaticStepWaitsForTheFinishedPdf) {
    PdfBookmarks step = MakeStep();
    step.m_strBookmarks = "T2 - Return::1\r\nS100 - Balance::10";
    int stops = 0;
    ASSERT_TRUE(step.Arm(pdf, [&] { ++stops; }));
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(sundry::GetClipBoardString(), pdf);
    EXPECT_TRUE(step.OnTick()); // nothing yet
    WritePdf("%PDF-1.4\n");
    EXPECT_TRUE(step.OnTick()); // being written
    EXPECT_TRUE(step.OnTick()); // steady, but no trailer
    WritePdf("%PDF-1.4\n...\n%%EOF\n");
    EXPECT_TRUE(step.OnTick()); // its size changed
    EXPECT_FALSE(step.OnTick());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0][1], "-jar");
    EXPECT_EQ(runs[0][2], CString((box->Install() + "/Quillmark.jar").c_str()));
    EXPECT_EQ(runs[0][3], pdf);
    EXPECT_EQ(listTexts[0], "T2 - Return::1\r\nS100 - Balance::10");
    EXPECT_EQ(step.m_nTimerCount, 0);
    const CString listFile = step.m_strListFile;
    EXPECT_TRUE(sundry::PathExists(listFile));
    // The next Print deletes it.
    step.DeleteListFile();
    EXPECT_FALSE(sundry::PathExists(listFile));
}

TEST_F(BookmarksTest, APdfWrittenAfterTheWaitIsNotBookmarked) {
    PdfBookmarks step = MakeStep();
    step.m_strBookmarks = "T2 - Return::1";
    ASSERT_TRUE(step.Arm(pdf, nullptr));
    int ticks = 0;
    while (step.OnTick()) {
        ++ticks;
        AdvanceClock(PdfBookmarks::kTickMs);
    }
    EXPECT_EQ(ticks, PdfBookmarks::kMaxTicks); // 100 seconds
    AdvanceClock(50000);                       // 150 seconds after printing
    WritePdf("%PDF-1.4\n%%EOF\n");
    EXPECT_TRUE(runs.empty());
    // A new print stops a running wait first.
    int stops = 0;
    ASSERT_TRUE(step.Arm(pdf, [&] { ++stops; }));
    EXPECT_TRUE(step.OnTick());
    step.Arm(pdf, [&] { ++stops; });
    EXPECT_EQ(stops, 1);
}

TEST_F(BookmarksTest, NoJavaNoTimerNoTool) {
    box->Set("PATH", "");
    PdfBookmarks step = MakeStep();
    step.m_strBookmarks = "T2 - Return::1";
    responder.Answer(IDCANCEL); // the Java download question
    EXPECT_FALSE(step.Arm(pdf, nullptr));
    responder.Answer(IDCANCEL);
    step.OnAddBookmarks("/docs");
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(step.m_strBookmarks, "T2 - Return::1");
}

TEST_F(BookmarksTest, CtrlShiftBTwice) {
    PdfBookmarks step = MakeStep();
    step.m_strBookmarks = "T2 - Return::1";
    WritePdf("%PDF-1.4\n%%EOF\n");
    responder.ChooseFileAnswer(pdf);
    step.OnAddBookmarks(CString(box->Path("out").c_str()));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0][3], pdf);
    const std::vector<FileChoiceRequest> files = responder.FileRequests();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].defaultExtension, "pdf");
    EXPECT_EQ(files[0].filter, "*.pdf|*.pdf||");
    EXPECT_TRUE(step.m_strBookmarks.IsEmpty());
    responder.Answer(IDOK);
    step.OnAddBookmarks(CString(box->Path("out").c_str()));
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(responder.MessageBoxes().back().text, "Please print your tax return first.");
}

} // namespace

// The page setup's margin edits: what they show and what they accept; a
// text that is not a whole number keeps the dialog open.
TEST_F(BookmarksTest, MarginTextsAreReadAsNumbersOrRefused) {
    EXPECT_EQ(PrintSetupValues::FormatMargin(0.25), "0.25");
    EXPECT_EQ(PrintSetupValues::FormatMargin(1), "1");
    EXPECT_EQ(PrintSetupValues::FormatMargin(0.1), "0.1");
    const struct {
        const char* text;
        bool accepted;
        double value;
    } rows[] = {
        {"0.5", true, 0.5},   {" 1.25 ", true, 1.25}, {"0", true, 0},  {"-0.2", true, -0.2},
        {"", false, 0},       {"   ", false, 0},      {"abc", false, 0}, {"0.5in", false, 0},
        {"1,5", false, 0},    {"nan", false, 0},      {"1e999", false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        double value = 42;
        EXPECT_EQ(PrintSetupValues::ParseMargin(row.text, &value) != FALSE, row.accepted);
        EXPECT_EQ(value, row.accepted ? row.value : 42);
    }
}
