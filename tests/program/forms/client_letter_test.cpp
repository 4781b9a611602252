// The client letter: the merge of one template line (fields, quotes, the
// dropped "Submitted Electronically" lines, due dates, the provincial
// amount and the refund-or-balance word), the letter built on a fixture
// return (letter_src/) from the return's own text, a user template or the
// built-in one, and the template files.
#include "forms_test_support.h"
#include "lines_test_support.h"

#include "Ledgerly/forms/ClientLetterFields.h"
#include "Ledgerly/forms/ClientLetterTemplates.h"
#include "Ledgerly/shell/AppOptions.h"
#include "T2Data/ContractCells.h"
#include "T2Data/FormCodeTable.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

const std::string kLetterTemplates = LETTER_FIXTURE_TPL;

std::string LetterReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void LetterWriteBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Formulas that name each field by its number, so a merged line shows which
// field went where.
CStringArray NumberedFormulas() {
    CStringArray formulas;
    for (int i = 0; i < ClientLetterFieldNames().GetSize(); ++i) {
        CString f;
        f.Format("F%d", i);
        formulas.Add(f);
    }
    return formulas;
}

TEST(ClientLetterMerge, LinesBecomeTextOrFormulas) {
    ClientLetterFacts facts;
    facts.yearEnd = COleDateTime(2025, 12, 31, 0, 0, 0);
    const CStringArray formulas = NumberedFormulas();
    const struct {
        const char* line;
        bool formula;
        const char* text;
    } cases[] = {
        {"Dear {Client Sign First Name},\r", true, "\"Dear \" & F3 & \",\""},
        {"He said \"hi\"", false, "He said \"\"hi\"\""},
        {"Say \"{Client City}\"", true, "\"Say \"\"\" & F6 & \"\"\"\""},
        {"", false, ""},
        {"{Year End} to {Year End}", true, "\"\" & F16 & \" to \" & F16 & \"\""},
        {"Due {File DueDate}", false, "Due Jun 30, 2026"},
        {"{Client Province}{Client Postal}", true, "\"\" & F7 & \"\" & F8 & \"\""},
        {"{Unknown Field}", false, "{Unknown Field}"},
    };
    for (const auto& c : cases) {
        const ClientLetterLine merged = MergeClientLetterLine(c.line, facts, formulas);
        EXPECT_FALSE(merged.dropped) << c.line;
        EXPECT_EQ(merged.formula, c.formula) << c.line;
        EXPECT_EQ(merged.text, c.text) << c.line;
    }
}

TEST(ClientLetterMerge, SubmittedLinesDropOnlyWhileNotSubmittedAndOnlyAlone) {
    const CStringArray formulas = NumberedFormulas();
    ClientLetterFacts facts;
    for (const char* line : {"{Submitted Electronically}", "{Submitted Electronically Continued}"}) {
        facts.submitted = false;
        EXPECT_TRUE(MergeClientLetterLine(line, facts, formulas).dropped) << line;
        facts.submitted = true;
        const ClientLetterLine kept = MergeClientLetterLine(line, facts, formulas);
        EXPECT_FALSE(kept.dropped);
        EXPECT_TRUE(kept.formula);
    }
    facts.submitted = false;
    EXPECT_FALSE(MergeClientLetterLine("Note: {Submitted Electronically}", facts, formulas).dropped);
}

TEST(ClientLetterMerge, WorkedOutFieldsFollowTheFacts) {
    const CStringArray formulas = NumberedFormulas();
    ClientLetterFacts facts;
    facts.yearEnd = COleDateTime(2025, 12, 31, 0, 0, 0);
    facts.provincialAmount = -1234567.6;
    facts.alberta = true;
    facts.refundOrBalance = -1;
    EXPECT_EQ(MergeClientLetterLine("{Provincial Payable}", facts, formulas).text,
              "-1,234,568 (AT1)");
    EXPECT_EQ(MergeClientLetterLine("{Refund or Balance owing}", facts, formulas).text, "Refund");
    EXPECT_EQ(MergeClientLetterLine("{Pay DueDate}", facts, formulas).text, "Feb 28, 2026");
    facts.payInThreeMonths = true;
    facts.alberta = false;
    facts.provincialAmount = 980;
    facts.refundOrBalance = 0;
    EXPECT_EQ(MergeClientLetterLine("{Provincial Payable}", facts, formulas).text, "980");
    EXPECT_EQ(MergeClientLetterLine("{Refund or Balance owing}", facts, formulas).text,
              "Balance owing");
    EXPECT_EQ(MergeClientLetterLine("{Pay DueDate}", facts, formulas).text, "Mar 31, 2026");
}

TEST(ClientLetterMerge, DueDatesKeepMonthEnds) {
    const struct {
        int y, m, d, months;
        const char* due;
    } cases[] = {
        {2025, 6, 30, 6, "Dec 31, 2025"},  {2023, 8, 31, 6, "Feb 29, 2024"},
        {2025, 8, 31, 6, "Feb 28, 2026"},  {2025, 11, 30, 3, "Feb 28, 2026"},
        {2025, 12, 31, 2, "Feb 28, 2026"}, {2025, 3, 15, 2, "May 15, 2025"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LetterDueDate(COleDateTime(c.y, c.m, c.d, 0, 0, 0), c.months), c.due)
            << c.y << "-" << c.m << "-" << c.d << " + " << c.months;
}

TEST(ClientLetterFields, FormulasNameTheReturnsCells) {
    const CStringArray formulas = ClientLetterFormulas([](const cells::Address& cell) {
        if (cell.sheet)
            return CString("REF");
        CString name;
        name.Format("%s_%d", GetFormCodeName(cell.form).GetString(), cell.page);
        return name;
    });
    ASSERT_EQ(formulas.GetSize(), 25);
    EXPECT_EQ(formulas[1], "REF!B3");
    EXPECT_EQ(formulas[3], "T2_9!I77");
    EXPECT_EQ(formulas[5], "T2_1!C28 & IF(T2_1!C29<>\"\",\" \" & T2_1!C29,\"\")");
    EXPECT_EQ(formulas[12], "REF!H4 & IF(REF!H9<>\"\",\" \" & REF!H9,\"\")");
    EXPECT_EQ(formulas[22], "TEXT(ROUND(ABS(REF!B96),0),\"#,##0\")");
    for (int computed : {9, 10, 20, 23})
        EXPECT_EQ(formulas[computed], "");
}

// A return built from letter_src/ with its letter sheet, on a headless
// window, its user templates in the sandbox's data folder.
class ClientLetterTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        InstallTemplates(kLetterTemplates, TemplateFolder());
        window = MakeViewStandIn(&messages);
        view = std::make_unique<DetailsViewCore>(&host, options);
        host.view = view.get();
        host.lookup = &lookup;
        ASSERT_TRUE(view->CreateWorksheet(window));
        ASSERT_TRUE(view->LoadMainWorkbook());
        for (FORM_TYPE form : {forms::T2, forms::CLIENTLETTER, forms::SUMMARY}) {
            ASSERT_TRUE(AddFormPages(*view, form));
            host.held.insert(form);
        }
        letter = view->SheetIndexOf("CLIENTLETTER");
        ASSERT_GT(letter, 0);
        WriteBuiltIn("{Client Business Name}\r\nBuilt-in\r\n");
    }
    void TearDown() override {
        view.reset();
        DestroyWindow(window);
        FormsTest::TearDown();
    }
    void WriteBuiltIn(const std::string& bytes) {
        LetterWriteBytes(box->Install() + "/T2Data/ClientLetterTempl.dat", bytes);
    }
    void SetRef(const char* ref, double value) { view->SetCellValue("Ref", ref, value); }
    void SetRefText(const char* ref, const char* text) { view->SetCellText("Ref", ref, text); }
    void SetOwnText(const CString& text) { view->SetFormText(forms::CLIENTLETTER, 1, "L3", text); }
    CString Row(int row) { return view->GetCellText(letter, row, 2); }
    CString RowFormula(int row) { return view->GetSheet()->GetCellFormula(letter, row, 2); }
    void Recalc() { view->GetSheet()->Recal(); }
    // The letter sheet's last row shown, read with the letter displayed.
    long LetterMaxRow() {
        const long shown = view->GetSheet()->GetIndex();
        view->SelectSheet(letter);
        const long rows = view->GetSheet()->GetMxRow();
        view->SelectSheet(static_cast<int>(shown));
        return rows;
    }

    AppOptions options;
    LinesReturnHost host;
    LineCellLookup lookup;
    std::vector<RecordedMessage> messages;
    HWND window = nullptr;
    std::unique_ptr<DetailsViewCore> view;
    int letter = -1;
};

TEST_F(ClientLetterTest, TotalPayableWithTheThreeMonthDueDate) {
    SetRef("B6", COleDateTime(2025, 12, 31, 0, 0, 0).m_dt);
    SetRef("B19", 1);
    SetRef("B96", 12345.4);
    view->EnterFormInt(forms::T2, 8, "G14", 1, TRUE);
    SetOwnText("Total: {Total Payable} due {Pay DueDate}");
    view->BuildClientLetter(0);
    Recalc();
    EXPECT_EQ(RowFormula(5), "\"Total: \"&TEXT(ROUND(ABS(Ref!B96),0),\"#,##0\")&\" due Mar 31, 2026\"");
    EXPECT_EQ(Row(5), "Total: 12,345 due Mar 31, 2026");
    // Without the small-business answer the balance is due in two months.
    view->EnterFormInt(forms::T2, 8, "G14", 0, TRUE);
    view->BuildClientLetter(0);
    Recalc();
    EXPECT_EQ(Row(5), "Total: 12,345 due Feb 28, 2026");
}

TEST_F(ClientLetterTest, SubmittedLinesFollowTheConfirmationNumber) {
    SetRefText("B2", "Maple Widgets Ltd");
    SetOwnText("Hello\n{Submitted Electronically}\n{Submitted Electronically Continued}\nBye");
    view->BuildClientLetter(0);
    EXPECT_EQ(Row(5), "Hello");
    EXPECT_EQ(Row(6), "Bye");
    EXPECT_EQ(Row(7), "");
    EXPECT_EQ(LetterMaxRow(), 7);

    view->SetFormText(forms::SUMMARY, 1, "E6", "ABC123");
    view->BuildClientLetter(0);
    Recalc();
    EXPECT_EQ(Row(6), "We have submitted the tax return for Maple Widgets Ltd");
    EXPECT_EQ(Row(7), "electronically to the Canada Revenue Agency (CRA) by Corporation Internet "
                      "Filing.");
    EXPECT_EQ(Row(8), "Bye");
    EXPECT_EQ(LetterMaxRow(), 9);
}

TEST_F(ClientLetterTest, TextLinesAreTypedWithQuotesDoubled) {
    SetOwnText("He said \"hi\"\r\n1234\r\n\r\nEnd");
    view->BuildClientLetter(0);
    EXPECT_EQ(Row(5), "He said \"\"hi\"\"");
    EXPECT_EQ(RowFormula(5), "");
    EXPECT_EQ(view->GetCellValue(letter, 6, 2), 1234.0);
    EXPECT_EQ(Row(7), "");
    EXPECT_EQ(Row(8), "End");
}

TEST_F(ClientLetterTest, ARebuildClearsTheOldLetterAndKeepsTheShownSheet) {
    const int t2 = view->SheetIndexOf("T2_1");
    view->SelectSheet(t2);
    SetOwnText("a\nb\nc\nd");
    view->BuildClientLetter(0);
    EXPECT_EQ(Row(8), "d");
    SetOwnText("x");
    view->BuildClientLetter(0);
    EXPECT_EQ(Row(5), "x");
    for (int row = 6; row <= 8; ++row)
        EXPECT_EQ(Row(row), "") << row;
    EXPECT_EQ(view->GetSheet()->GetIndex(), t2);
    EXPECT_GT(host.modified, 0);
}

TEST_F(ClientLetterTest, ProvincialAmountAndRefundWord) {
    view->EnterFormText(forms::T2, 8, "G10", "AB", TRUE);
    view->EnterFormAmount(forms::T2, 8, "G12", 1000.4, TRUE);
    SetRef("B116", -50);
    SetOwnText("{Refund or Balance owing}: {Provincial Payable}");
    view->BuildClientLetter(0);
    EXPECT_EQ(Row(5), "Refund: 1,000 (AT1)");

    ASSERT_TRUE(AddFormPages(*view, forms::AT1));
    host.held.insert(forms::AT1);
    view->EnterFormAmount(forms::AT1, 1, "H20", 250, TRUE);
    view->EnterFormText(forms::T2, 8, "G10", "ON", TRUE);
    SetRef("B116", 10);
    view->BuildClientLetter(0);
    EXPECT_EQ(Row(5), "Balance owing: 1,250");
}

TEST_F(ClientLetterTest, TheStartingTextComesFromL3ThenTheDefaultThenTheBuiltIn) {
    SetRefText("B2", "Maple");
    const std::string folder = std::string(ClientLetterTemplateFolder());
    LetterWriteBytes(folder + "/Mine.tpl", "From mine\r\n");
    options.defaultClientLetterTemplate = "Mine";
    view->BuildClientLetter(0);
    EXPECT_EQ(Row(5), "From mine");

    SetOwnText("Own text");
    std::filesystem::remove(folder + "/Mine.tpl");
    std::filesystem::create_directory(folder + "/Mine.tpl"); // unreadable as a file
    view->BuildClientLetter(0);
    EXPECT_EQ(Row(5), "Own text");
    std::filesystem::remove(folder + "/Mine.tpl");

    SetOwnText("");
    view->BuildClientLetter(0);
    Recalc();
    EXPECT_EQ(Row(5), "Maple");
    EXPECT_EQ(Row(6), "Built-in");

    std::filesystem::remove(box->Install() + "/T2Data/ClientLetterTempl.dat");
    view->BuildClientLetter(0);
    EXPECT_EQ(Row(5), "");
    EXPECT_EQ(Row(6), "");
    EXPECT_EQ(LetterMaxRow(), 6);
}

TEST_F(ClientLetterTest, AnEditedTextIsRecordedRebuiltAndItsOptionKept) {
    DetailsViewCore::ClientLetterOption() = 0;
    view->ApplyClientLetterText("Line one\r\nLine two", 1);
    int kind = -1;
    EXPECT_EQ(view->GetCellEntry(letter, 3, 12, &kind), "Line one\r\nLine two");
    EXPECT_EQ(view->GetFormText(forms::CLIENTLETTER, 1, "L3"), "Line one\nLine two");
    EXPECT_EQ(kind, DetailsViewCore::kEntryText);
    EXPECT_EQ(Row(6), "Line two");
    EXPECT_EQ(DetailsViewCore::ClientLetterOption(), 1);
    DetailsViewCore::ClientLetterOption() = 0;
}

TEST_F(ClientLetterTest, TemplatesAreListedAndSavedWhole) {
    const CString folder = ClientLetterTemplateFolder();
    EXPECT_TRUE(ListClientLetterTemplates(folder).empty());
    ASSERT_TRUE(std::filesystem::create_directories(std::string(folder)));
    ASSERT_TRUE(SaveClientLetterTemplate(ClientLetterTemplatePath(folder, "First"), "a\nb\r\nc"));
    EXPECT_EQ(LetterReadBytes(std::string(folder) + "/First.tpl"), "a\r\nb\r\nc");
    LetterWriteBytes(std::string(folder) + "/other.txt", "x");
    std::filesystem::create_directory(std::string(folder) + "/sub.tpl");
    const std::vector<CString> names = ListClientLetterTemplates(folder);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "First");
    // A folder that cannot take the file keeps nothing and says so.
    EXPECT_FALSE(SaveClientLetterTemplate(ClientLetterTemplatePath(folder + "/none", "X"), "a"));
}

} // namespace

// The letter is rebuilt each time its page is shown and once the return
// has loaded, so that it always reads the return's current figures.
TEST_F(ClientLetterTest, ShowingTheLetterAndLoadingTheReturnRebuildIt) {
    SetRefText("B2", "Maple Widgets Ltd");
    SetOwnText("Dear {Client Business Name}");
    FORM_TYPE form = forms::CLIENTLETTER;
    ASSERT_GE(view->ActivateFormPage(&form, 1), 1);
    Recalc();
    EXPECT_EQ(Row(5), "Dear Maple Widgets Ltd");
    SetOwnText("For {Client Business Name}");
    view->SelectSheet(view->SheetIndexOf("T2_1"));
    view->RunPostLoadStep();
    Recalc();
    EXPECT_EQ(Row(5), "For Maple Widgets Ltd");
}
