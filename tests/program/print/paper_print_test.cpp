// A paper print job against a recording worksheet: the pages each form
// gives, the page setup in the engine's own call order, headers, footers,
// watermarks, the masked cells, the invoice lines, the checks before a job
// and the worksheet put back after it.
#include "print_test_support.h"

#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/res/ResourceIds.h"
#include "tests/program/shell/shell_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using sundry::FORM_TYPE;

class PaperPrintTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        std::filesystem::create_directories(box->Install() + "/T2Data");
        std::ofstream(box->Install() + "/T2Data/Vexa.dat", std::ios::binary)
            << "[TITLES]\r\nT2=T2,Corporation Income Tax Return\r\nS100=S100,Balance Sheet "
               "Information\r\nS6=S6,Capital Gains\r\nT106=T106,Information Return\r\n"
               "T1134=T1134,Foreign Affiliates\r\nT1135=T1135,Foreign Property\r\n"
               "CBC=RC4649,Country-by-Country\r\nT106SLIP=T106 Slip,Reporting Entity\r\n";
        options.disclaimer = "Prepared for tax purposes only";
        options.watermark = "COPY";
    }
    // The e-file hint, and the answers that follow it.
    void ExpectJob(std::initializer_list<int> answers = {}) {
        responder.Answer(IDOK);
        for (int answer : answers)
            responder.Answer(answer);
    }
    BOOL Print(PaperPrintRequest request, CString* list = nullptr) {
        PaperPrintJob job(host, options);
        return job.PrintPaperReturn(request, list);
    }
    // Every form of the fake return, ticked in the dialog.
    PaperPrintRequest All() const {
        PaperPrintRequest request;
        request.choice = kPrintSelectedForms;
        request.forms = host.formList;
        return request;
    }
    std::vector<std::string> Footers() const { return host.sheet.Calls("SetPrnFter"); }

    FakePrintHost host;
    PaperPrintOptions options;
};

TEST_F(PaperPrintTest, PageSetupOfStatementsAndOtherForms) {
    host.AddForm(forms::BALANCE, "BALANCE", 1);
    host.AddForm(forms::T2, "T2", 1);
    options.orientation = 1;
    options.left = 0.5;
    options.right = 0.6;
    options.top = 0.7;
    options.bottom = 0.8;
    ExpectJob();
    ASSERT_TRUE(Print(All()));
    const std::vector<std::string> balance = host.sheet.CallsOn(2);
    const std::vector<std::string> expectedBalance = {
        "SetPrnNoColor(0)",
        "SetPrnCells()",
        "SetPrnFit(0)",
        "SetPrnStyle(1)",
        "SetPrnMargin(-1,0.25,-1,-1)",
        "SetPrnMargin(-1,-1,-1,0.2)",
        "SetPrnMargin(0.2,-1,-1,-1)",
        "SetPrnMargin(-1,-1,0.1,-1)",
        "SetPrnCells(A1:Q60)", // the columns left of "R", to the last row
        "SetPrnHdrMargin(0)",
        "SetPrnFtMargin(0)",
        "SetPrnStyle(1)",
        "SetShowZero(0)",
    };
    ASSERT_GE(balance.size(), expectedBalance.size());
    EXPECT_EQ(std::vector<std::string>(balance.begin(), balance.begin() + 13), expectedBalance);
    const std::vector<std::string> t2 = host.sheet.CallsOn(3);
    const std::vector<std::string> expectedT2 = {
        "SetPrnNoColor(0)",
        "SetPrnCells()",
        "SetPrnFit(1)",
        "SetPrnScal(400)",
        "SetPrnMargin(-1,0.7,-1,-1)",
        "SetPrnMargin(-1,-1,-1,0.8)",
        "SetPrnMargin(0.5,-1,-1,-1)",
        "SetPrnMargin(-1,-1,0.6,-1)",
        "SetPrnHdrMargin(0)",
        "SetPrnFtMargin(0)",
        "SetPrnStyle(1)",
        "SetShowZero(0)",
    };
    ASSERT_GE(t2.size(), expectedT2.size());
    EXPECT_EQ(std::vector<std::string>(t2.begin(), t2.begin() + 12), expectedT2);
}

TEST_F(PaperPrintTest, S6PageLeftOutAndPagesNumberedOverThePrintedOnes) {
    host.AddForm(forms::S6, "S6", 6);
    host.formValues[FakePrintHost::Key(forms::S6, 4, "A19")] = 0;
    ExpectJob();
    CString list;
    ASSERT_TRUE(Print(All(), &list));
    const std::vector<std::string> footers = Footers();
    ASSERT_EQ(footers.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(footers[size_t(i)],
                  "SetPrnFter(&CVersion 2025.2&RHL31 Page " + std::to_string(i + 1) + " of 5)");
    EXPECT_EQ(host.sheet.Calls("PrintWSEx").back(),
              "PrintWSEx(0,0) S6_P1 S6_P2 S6_P3 S6_P5 S6_P6");
    EXPECT_EQ(list, "S6 - Capital Gains::1");
}

TEST_F(PaperPrintTest, PageRulesOfTheOtherForms) {
    struct Case {
        FORM_TYPE form;
        const char* code;
        int pages;
        int page;
        const char* ref;
        bool text;
        std::vector<int> printed;
    };
    const Case cases[] = {
        {forms::S100, "S100", 5, 3, "R12", false, {1, 2, 4, 5}},
        {forms::S100, "S100", 5, 4, "B7", true, {1, 2, 3, 5}},
        {forms::S8, "S8", 4, 3, "A22", false, {1, 2, 4}},
        {forms::S3, "S3", 5, 4, "C29", true, {1, 2, 3, 5}},
        {forms::CBC, "CBC", 6, 6, "A6", false, {1, 2, 3, 4, 5}},
        {forms::S421, "S421", 4, 4, "A4", false, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        FakePrintHost fresh;
        fresh.AddForm(c.form, c.code, c.pages);
        if (c.text)
            fresh.formTexts[FakePrintHost::Key(c.form, c.page, c.ref)] = "";
        else
            fresh.formValues[FakePrintHost::Key(c.form, c.page, c.ref)] = 0;
        PaperPrintJob job(fresh, options);
        EXPECT_EQ(job.PrintedPages(c.form), c.printed) << c.code << " page " << c.page;
    }
}

TEST_F(PaperPrintTest, OnePageFormsAndRc59CarryNoPageNumber) {
    host.AddForm(forms::T2, "T2", 1);
    host.AddForm(forms::RC59, "RC59", 2);
    ExpectJob();
    ASSERT_TRUE(Print(All()));
    EXPECT_EQ(Footers(), std::vector<std::string>({"SetPrnFter(&CVersion 2025.2&RHL31)",
                                                  "SetPrnFter(&CVersion 2025.2&RHL31)",
                                                  "SetPrnFter(&CVersion 2025.2&RHL31)"}));
}

TEST_F(PaperPrintTest, Rc59AloneAfterContinueAnywayHasOnlyTheUsersWatermark) {
    host.AddForm(forms::RC59, "RC59", 2);
    host.valid = FALSE;
    host.errorDialogAnswer = -1;
    for (int watermarkFlag : {0, 1}) {
        host.sheet.log.clear();
        ExpectJob();
        PaperPrintRequest request;
        request.choice = kPrintSelectedForms;
        request.forms = {forms::RC59};
        request.watermark = watermarkFlag;
        ASSERT_TRUE(Print(request));
        EXPECT_EQ(host.sheet.Calls("SetWatermk"),
                  std::vector<std::string>({watermarkFlag ? "SetWatermk(COPY)" : "SetWatermk()"}));
    }
    // Another form with it keeps the error watermark.
    host.AddForm(forms::T2, "T2", 1);
    host.sheet.log.clear();
    ExpectJob();
    PaperPrintRequest both;
    both.choice = kPrintSelectedForms;
    both.forms = {forms::T2, forms::RC59};
    ASSERT_TRUE(Print(both));
    EXPECT_EQ(host.sheet.Calls("SetWatermk"),
              std::vector<std::string>({"SetWatermk(Print with error(s) on March 05, 2026)"}));
}

TEST_F(PaperPrintTest, MixedFormsQuestionCancelPrintsNothing) {
    host.AddForm(forms::T2, "T2", 1);
    host.AddForm(forms::T1135, "T1135", 1);
    host.valid = FALSE;
    host.errorDialogAnswer = -1;
    ExpectJob({IDCANCEL});
    PaperPrintRequest request;
    request.choice = kPrintSelectedForms;
    request.forms = {forms::T2, forms::T1135};
    EXPECT_FALSE(Print(request));
    EXPECT_TRUE(host.sheet.Calls("PrintWS").empty());
    const std::vector<MessageBoxRequest> boxes = responder.MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_GE(boxes[1].text.Find("CRA requires Watermark to be printed."), 0);
    EXPECT_EQ(boxes[1].type, UINT(MB_OKCANCEL | MB_ICONINFORMATION));
    // Put back all the same.
    EXPECT_EQ(host.sheet.Calls("SetShowZero(1)").size(), host.sheet.names.size());
}

TEST_F(PaperPrintTest, WholeReturnLeavesOutWorksheetsButTheClientLetter) {
    host.AddForm(forms::CLIENTLETTER, "CLIENTLETTER", 1);
    host.AddForm(forms::T2, "T2", 1);
    host.AddForm(forms::INVOICE, "INVOICE", 1);
    ASSERT_TRUE(sundry::IsWorksheetForm(forms::INVOICE));
    ExpectJob();
    ASSERT_TRUE(Print({}));
    EXPECT_EQ(host.sheet.Calls("PrintWSEx"), std::vector<std::string>({"PrintWSEx(0,0) CLIENTLETTER T2"}));
}

TEST_F(PaperPrintTest, T106SlipsNumberedInEachJob) {
    for (int copy = 1; copy <= 3; ++copy) {
        CString code;
        code.Format("T106SLIP_%d", copy);
        host.AddForm(MakeFormCopy(forms::T106SLIP, copy), code, 1);
    }
    for (int job = 0; job < 2; ++job) {
        host.calls.clear();
        ExpectJob();
        ASSERT_TRUE(Print(All()));
        std::vector<std::string> numbers;
        for (const std::string& call : host.calls)
            if (call.rfind("SetFormValue", 0) == 0)
                numbers.push_back(call.substr(call.size() - 1));
        EXPECT_EQ(numbers, std::vector<std::string>({"1", "2", "3"})) << "job " << job;
    }
}

TEST_F(PaperPrintTest, InvoiceRowsHiddenForTheCurrentPageAndShownAgain) {
    host.AddForm(forms::INVOICE, "INVOICE", 1);
    host.selectedForm = forms::INVOICE;
    host.sheet.shown = host.SheetIndexOf(forms::INVOICE, 1);
    host.sheet.texts[{25, 4}] = "line";
    host.sheet.texts[{30, 4}] = "line";
    host.sheet.values[{31, 9}] = 12.5;
    ExpectJob();
    PaperPrintRequest request;
    request.choice = kPrintCurrentPage;
    ASSERT_TRUE(Print(request));
    const std::vector<std::string> rows = host.sheet.Calls("SetRowColHid");
    ASSERT_EQ(rows.size(), 14u + 17u); // 14 empty lines hidden (25, 30 have text, 31 an amount), then all 17 shown
    EXPECT_EQ(std::count(rows.begin(), rows.begin() + 14, "SetRowColHid(25,1)"), 0);
    EXPECT_EQ(std::count(rows.begin(), rows.begin() + 14, "SetRowColHid(31,1)"), 0);
    for (size_t i = 14; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], "SetRowColHid(" + std::to_string(23 + i - 14) + ",0)");
    // Hidden before the print, shown after it; no header or footer.
    const std::vector<std::string>& log = host.sheet.log;
    const auto print = std::find_if(log.begin(), log.end(),
                                    [](const std::string& e) { return e.find("PrintWS(0)") != std::string::npos; });
    ASSERT_NE(print, log.end());
    EXPECT_TRUE(host.sheet.Calls("SetPrnHder").empty());
    EXPECT_TRUE(host.sheet.Calls("SetPrnFter").empty());
    // The whole return leaves them alone.
    host.sheet.log.clear();
    ExpectJob();
    ASSERT_TRUE(Print(All()));
    EXPECT_TRUE(host.sheet.Calls("SetRowColHid").empty());
}

TEST_F(PaperPrintTest, T1134MaskBackToGeneralAfterPrintedAndCancelledJobs) {
    host.AddForm(forms::T1134, "T1134", 1);
    for (long answer : {1L, 2L}) {
        host.sheet.log.clear();
        host.sheet.dialogAnswer = answer;
        ExpectJob();
        EXPECT_EQ(Print(All()), answer == 1 ? TRUE : FALSE);
        const std::vector<std::string> settings = host.sheet.Calls("SetCellSetting");
        if (answer == 1) {
            EXPECT_EQ(settings, std::vector<std::string>(
                                    {"SetCellSetting(;;;)", "SetCellSetting(General)"}));
            EXPECT_EQ(host.sheet.Calls("SetSel(21,15,21,20)").size(), 2u);
        } else {
            // Cancelled before any page was masked: nothing to put back.
            EXPECT_TRUE(settings.empty());
        }
        EXPECT_EQ(host.eventFlag, 1);
        EXPECT_EQ(host.busyFlag, 0);
    }
}

TEST_F(PaperPrintTest, HeadersWithAmpersandAndWithAt1) {
    host.AddForm(forms::T2, "T2", 1);
    ExpectJob();
    ASSERT_TRUE(Print(All()));
    EXPECT_EQ(host.sheet.Calls("SetPrnHder"),
              std::vector<std::string>(
                  {"SetPrnHder(&B&L   Name: Maple && Sons Ltd.        BN: 123456782RC0001)"}));
    host.AddForm(forms::AT1, "AT1", 2);
    host.sheet.log.clear();
    ExpectJob();
    PaperPrintRequest request;
    request.choice = kPrintSelectedForms;
    request.forms = {forms::AT1};
    request.disclaimer = 1;
    ASSERT_TRUE(Print(request));
    EXPECT_EQ(host.sheet.Calls("SetPrnHder")[0],
              "SetPrnHder(&B&L   Maple && Sons Ltd.&B&C Year End: 2025/12/31&B&R BN:123456782RC0001)");
    // AT1's footer, its disclaimer on page 2 only.
    EXPECT_EQ(Footers(), std::vector<std::string>(
                             {"SetPrnFter(&B&CVersion 2025.2 - HL31)",
                              "SetPrnFter(&LPrepared for tax purposes only&B&CVersion 2025.2 - HL31)"}));
}

TEST_F(PaperPrintTest, DisclaimerOnThePagesItsTableNames) {
    PaperPrintOptions o;
    o.disclaimer = "D";
    PaperPrintJob job(host, o);
    EXPECT_EQ(job.MakeFooter(forms::T2, 9, 9, 9, false, true), "&LD&CVersion 2025.2&RHL31 Page 9 of 9");
    EXPECT_EQ(job.MakeFooter(forms::T2, 8, 9, 8, false, true), "&CVersion 2025.2&RHL31 Page 8 of 9");
    EXPECT_EQ(job.MakeFooter(forms::S100, 1, 2, 1, false, true), "&LD&CVersion 2025.2&RHL31 Page 1 of 2");
    EXPECT_EQ(job.MakeFooter(MakeFormCopy(FORM_TYPE(80), 2), 1, 1, 1, false, true),
              "&LD&CVersion 2025.2&RHL31");
    EXPECT_EQ(job.MakeFooter(forms::S6, 2, 5, 3, true, true), "&LD&CVersion 2025.2&RHL31 Page 3 of 5");
    EXPECT_EQ(job.MakeFooter(forms::S100, 1, 2, 1, false, false), "&CVersion 2025.2&RHL31 Page 1 of 2");
}

TEST_F(PaperPrintTest, InformationReturnWatermarks) {
    host.AddForm(forms::T1135, "T1135", 1);
    PaperPrintJob job(host, options);
    bool applies = false;
    EXPECT_EQ(job.InformationWatermark(forms::T1135, &applies), "");
    EXPECT_TRUE(applies);
    host.refTexts[{5, 17}] = "sent";
    EXPECT_EQ(job.InformationWatermark(forms::T1135, &applies), "DUPLICATE \x96 DO NOT SEND BY MAIL");
    host.formTexts[FakePrintHost::Key(forms::T1135, 1, "H13")] = "X";
    host.refValues[{5, 5}] = COleDateTime(2026, 1, 2, 0, 0, 0);  // amended on
    host.refValues[{5, 18}] = COleDateTime(2026, 2, 3, 0, 0, 0); // sent on
    EXPECT_EQ(job.InformationWatermark(forms::T1135, &applies),
              "DUPLICATE OF AMENDED RETURN SENT\non February 03, 2026-DO NOT SEND BY MAIL");
    host.refValues[{5, 5}] = COleDateTime(2026, 4, 9, 0, 0, 0);
    EXPECT_EQ(job.InformationWatermark(forms::T1135, &applies), "AMENDED on April 09, 2026");
    EXPECT_EQ(job.InformationWatermark(forms::T2, &applies), "");
    EXPECT_FALSE(applies);
    // Slips in any copy, their main form's mark.
    job.InformationWatermark(MakeFormCopy(forms::T1134SUPP, 3), &applies);
    EXPECT_TRUE(applies);
}

TEST_F(PaperPrintTest, OrderOfTheChecks) {
    host.AddForm(forms::T2, "T2", 1);
    struct Case {
        BOOL claim, valid;
        int errorAnswer;
        BOOL verify;
        bool marker;
        int confirm; // the BN question's answer, 0: not asked
        CString number;
        bool printed;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {FALSE, TRUE, 0, TRUE, true, 0, "123456782RC0001", false, {"HideEditor", "AskClaimLine920"}},
        {TRUE, FALSE, IDCANCEL, TRUE, true, 0, "123456782RC0001", false,
         {"HideEditor", "AskClaimLine920", "IsActiveReturnValid 0 0", "ErrorBeforePrint"}},
        {TRUE, FALSE, IDOK, FALSE, true, 0, "123456782RC0001", false,
         {"HideEditor", "AskClaimLine920", "IsActiveReturnValid 0 0", "ErrorBeforePrint",
          "VerifyAllTaxReturns 0 1 0 0"}},
        {TRUE, FALSE, IDOK, TRUE, true, 0, "123456782RC0001", true,
         {"HideEditor", "AskClaimLine920", "IsActiveReturnValid 0 0", "ErrorBeforePrint",
          "VerifyAllTaxReturns 0 1 0 0"}},
        {TRUE, FALSE, -1, TRUE, true, 0, "123456782RC0001", true,
         {"HideEditor", "AskClaimLine920", "IsActiveReturnValid 0 0", "ErrorBeforePrint"}},
        {TRUE, TRUE, 0, TRUE, false, IDCANCEL, "123456782RC0001", false,
         {"HideEditor", "AskClaimLine920", "IsActiveReturnValid 0 0"}},
        {TRUE, TRUE, 0, TRUE, false, IDOK, "123456782RC0001", true,
         {"HideEditor", "AskClaimLine920", "IsActiveReturnValid 0 0"}},
        {TRUE, TRUE, 0, TRUE, true, 0, "123456789RC0001", false,
         {"HideEditor", "AskClaimLine920", "IsActiveReturnValid 0 0", "GoToFormCell 26:1:G18"}},
    };
    for (const Case& c : cases) {
        host.calls.clear();
        host.sheet.log.clear();
        host.claimLine920 = c.claim;
        host.valid = c.valid;
        host.errorDialogAnswer = c.errorAnswer;
        host.verifyAnswer = c.verify;
        host.marker = c.marker;
        host.businessNumber = c.number;
        const size_t boxesBefore = responder.MessageBoxes().size();
        if (c.claim)
            responder.Answer(IDOK); // the e-file hint
        if (c.confirm)
            responder.Answer(c.confirm);
        if (c.number != "123456782RC0001")
            responder.Answer(IDOK);
        const BOOL printed = Print(All());
        EXPECT_EQ(printed != FALSE, c.printed) << c.calls.size();
        std::vector<std::string> checks;
        for (const std::string& call : host.calls)
            if (call.rfind("SetCellValue", 0) != 0)
                checks.push_back(call);
        EXPECT_EQ(checks, c.calls);
        const std::vector<MessageBoxRequest> boxes = responder.MessageBoxes();
        if (c.claim) {
            ASSERT_GT(boxes.size(), boxesBefore);
            EXPECT_EQ(boxes[boxesBefore].text.Left(38), "File your return electronically. It's ");
        }
        if (c.number != "123456782RC0001") {
            EXPECT_EQ(boxes.back().text, "Please enter a valid business number");
        }
        EXPECT_EQ(host.sheet.Calls("PrintWSEx").empty(), !c.printed);
    }
}

TEST_F(PaperPrintTest, MaskCellsSetOnlyWhilePrintingAndBookmarkListBuilt) {
    host.AddForm(forms::T2, "T2", 9);
    host.AddForm(forms::S100, "S100", 2);
    options.maskSin = 1;
    ExpectJob();
    CString list;
    ASSERT_TRUE(Print(All(), &list));
    EXPECT_EQ(host.calls.back(), "SetCellValue 1:3:11=0 printed 1");
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "SetCellValue 1:2:11=1 printed 0"),
              host.calls.end());
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "SetCellValue 1:3:11=1 printed 0"),
              host.calls.end());
    EXPECT_EQ(list, "T2 - Corporation Income Tax Return::1\r\nS100 - Balance Sheet Information::10");
}

TEST_F(PaperPrintTest, FailedPrintSaysSoAndPutsTheWorksheetBack) {
    host.AddForm(forms::T1134, "T1134", 1);
    host.sheet.throwOnPrint = true;
    host.sheet.shown = 1;
    ExpectJob({IDOK});
    CString list = "kept";
    EXPECT_FALSE(Print(All(), &list));
    EXPECT_EQ(list, "kept");
    EXPECT_EQ(responder.MessageBoxes().back().text.Find("Please exit Harbinlow, reinsall "), 0);
    EXPECT_EQ(host.calls.back(), "SetCellValue 1:3:11=0 printed 1");
    EXPECT_EQ(host.sheet.Calls("SetCellSetting").back(), "SetCellSetting(General)");
    EXPECT_EQ(host.sheet.shown, 1);
    EXPECT_EQ(host.busyFlag, 0);
    EXPECT_EQ(host.eventFlag, 1);
}

} // namespace

namespace {

TEST_F(PaperPrintTest, CopiesShareABookmarkLineAndTheCurrentPageKeepsTheList) {
    for (int copy = 1; copy <= 2; ++copy) {
        CString code;
        code.Format("T106SLIP_%d", copy);
        host.AddForm(MakeFormCopy(forms::T106SLIP, copy), code, 1);
    }
    host.AddForm(forms::T2, "T2", 1);
    ExpectJob();
    CString list;
    ASSERT_TRUE(Print(All(), &list));
    EXPECT_EQ(list, "T106 Slip - Reporting Entity::1\r\nT2 - Corporation Income Tax Return::3");
    host.selectedForm = forms::T2;
    host.sheet.shown = host.SheetIndexOf(forms::T2, 1);
    ExpectJob();
    PaperPrintRequest current;
    current.choice = kPrintCurrentPage;
    ASSERT_TRUE(Print(current, &list));
    EXPECT_EQ(list, "T106 Slip - Reporting Entity::1\r\nT2 - Corporation Income Tax Return::3");
}

} // namespace
