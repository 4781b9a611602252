// Names, external sheets, add-in calls and INDIRECT's compile step.
#include "calc_eval_test_support.h"

#include "engine/core/framework/errors.h"

#include <functional>

namespace {
class CalcEvalNamesTest : public EvalTest {
protected:
    void SetUp() override {
        EvalTest::SetUp();
        Number(0, 0, 1);    // A1
        Number(1, 1, 7);    // B2
        Number(5, 2, 9);    // C6
        Number(2, 1, 5, 1); // Sheet2!B3
    }
};

TEST_F(CalcEvalNamesTest, NamesGiveTheirFormulasValue) {
    DefineName("Ten", "10");
    DefineName("Twice", "Ten*2");
    DefineName("Corner", "$A$1");
    DefineName("Below", "A2"); // relative: one row down
    DefineName("Self", "Self+1");
    DefineName("Ping", "Pong");
    DefineName("Pong", "Ping*2");
    DefineName("Nothing", nullptr); // defined without a formula
    // Z100 (99, 25) lies clear of the filled cells, so a result there owes nothing to its
    // neighbours. Self and the pair Ping and Pong lead back to themselves and must end in #NAME?
    // instead of recursing without end.
    const struct {
        LONG row, col;
        const char* formula;
        const char* expected;
    } cases[] = {
        {99, 25, "Ten+1", "11"},       {99, 25, "Twice", "20"},
        {99, 25, "Corner*3", "3"},     {0, 1, "Below", "7"}, // B1 reads B2
        {4, 2, "Below", "9"},                                // C5 reads C6
        {99, 25, "Self", "#NAME?"},    {99, 25, "Ping", "#NAME?"},
        {99, 25, "Nothing", "#NAME?"}, {99, 25, "IF(Ten>5,Ten,0)", "10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EvalAt(c.row, c.col, c.formula), c.expected) << c.formula;
}

TEST_F(CalcEvalNamesTest, NamesNestAtMost64Deep) {
    // Step1 = Step2 + 1, ..., Stepk = 0: Step1 is k - 1 when the chain fits.
    auto chain = [this](int length) {
        // A name may be used in a formula before it has a definition of its own: Step1 is entered
        // while Step2 does not exist yet.
        for (int i = 1; i < length; ++i)
            DefineName("Step" + std::to_string(i), ("Step" + std::to_string(i + 1) + "+1").c_str());
        DefineName("Step" + std::to_string(length), "0");
    };
    chain(64);
    EXPECT_EQ(Eval("Step1"), "63");
    // Step64 is redefined from 0 to Step65+1, so Step1 now needs 100 levels and fails. Step40
    // needs only 61, from 40 to 100, and gives 60.
    chain(100);
    EXPECT_EQ(Eval("Step1"), "#NAME?");
    EXPECT_EQ(Eval("Step40"), "60");
}

TEST_F(CalcEvalNamesTest, ExternalSheetsAndAddIns) {
    // Entry 0 reads a book that was closed since, entry 1 a sheet of this
    // book that was deleted since.
    CWBBook* other = NewBook();
    ASSERT_EQ(other->SetBookName("Other.xls", 0), WBERR_NONE);
    // The entry numbers are asserted because the token bytes below name entries 0 and 1 directly.
    ASSERT_EQ(m_book->AddExtSheet(other, 0, 0), 0);
    // The entry has to be made while the book is open; deleting the book afterwards leaves an
    // entry for a closed one.
    delete other;
    // A fourth sheet is added just to be deleted, so that Sheet1 to Sheet3 stay for the formulas
    // further down.
    ASSERT_EQ(m_book->SetSheetCount(4), WBERR_NONE);
    ASSERT_EQ(m_book->AddExtSheet(m_book, 3, 3), 1);
    ASSERT_EQ(m_book->DeleteSheets(3, 1), WBERR_NONE);
    const struct {
        std::vector<BYTE> tokens;
        const char* expected;
    } cases[] = {
        {{ptgRef3d, 0, 0, 0, 0, 0, 0}, "#REF!"},
        {{ptgArea3d, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0}, "#REF!"},
        {{ptgNameX, 0, 0, 1, 0, 0, 0}, "#REF!"}, // a name of a closed book
        {{ptgNameX, 9, 0, 1, 0, 0, 0}, "#REF!"}, // no such entry
    };
    for (const auto& c : cases)
        EXPECT_EQ(EvalTokens(c.tokens), c.expected);
    EXPECT_EQ(Eval("Sheet2!B3*2"), "10");
    Number(0, 0, 100, 2);
    // Sheet1!A1 is 1, Sheet2!A1 is empty and Sheet3!A1 is 100.
    EXPECT_EQ(Eval("SUM(Sheet1:Sheet3!A1)"), "101");
    EXPECT_EQ(Eval("NOSUCHFUNCTION(1,2)"), "#NAME?");
    // The error of an unknown function is an ordinary value that ISERROR can take as an argument.
    EXPECT_EQ(Eval("ISERROR(NOSUCHFUNCTION())"), "TRUE");
}

TEST_F(CalcEvalNamesTest, IndirectCompilesWithoutChangingTheBook) {
    DefineName("Corner", "$A$1");
    // Counted after Corner is defined, so that only what the evaluations below might add would
    // show.
    const int names = m_book->GetNameCount();
    const int entries = m_book->GetExtSheetTable().GetSize();
    const int books = m_book->GetExtBookTable().GetSize();
    // Text that gives a value and no reference, such as 3, ends in #REF! just like text that does
    // not compile. Reversed rows are put in order, 9:2 giving 9 - 2 + 1 = 8, and IV is the last of
    // 256 columns, so IW is out of range.
    const struct {
        const char* formula;
        const char* expected;
    } cases[] = {
        {"INDIRECT(\"B2\")", "7"},
        {"INDIRECT(\"Sheet2!B3\")+1", "6"},
        {"SUM(INDIRECT(\"A1:B2\"))", "8"},
        {"INDIRECT(\"Corner\")", "1"},
        {"INDIRECT(\"nosuchname\")", "#REF!"},
        {"INDIRECT(\"Nowhere!A1\")", "#REF!"},
        {"INDIRECT(\"NOSUCHFUNCTION(1)\")", "#REF!"},
        {"INDIRECT(\"1+\")", "#REF!"},
        {"INDIRECT(\"3\")", "#REF!"},
        // Whole rows and columns, as other spreadsheet programs read them.
        {"ROW(INDIRECT(\"8:8\"))", "8"},
        {"ROWS(INDIRECT(\"3:7\"))", "5"},
        {"ROWS(INDIRECT(\"9:2\"))", "8"},
        {"COLUMNS(INDIRECT(\"$3:$7\"))", "256"},
        {"COLUMN(INDIRECT(\"C:C\"))", "3"},
        {"COLUMNS(INDIRECT(\"$B:$D\"))", "3"},
        {"ROWS(INDIRECT(\"A:A\"))", "65536"},
        {"ROWS(INDIRECT(\"Sheet2!2:4\"))", "3"},
        {"COLUMNS(INDIRECT(\"'Sheet2'!B:C\"))", "2"},
        {"ROWS(INDIRECT(\"2:4\"))+ROWS(INDIRECT(\"IV:IV\"))", "65539"},
        {"INDIRECT(\"C:C1\")", "#REF!"},
        {"INDIRECT(\"8:\")", "#REF!"},
        {"INDIRECT(\"0:1\")", "#REF!"},
        {"INDIRECT(\"IW:IW\")", "#REF!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eval(c.formula), c.expected) << c.formula;
    EXPECT_EQ(m_book->GetNameCount(), names) << "no name was added";
    EXPECT_EQ(m_book->GetExtSheetTable().GetSize(), entries) << "no external sheet was added";
    EXPECT_EQ(m_book->GetExtBookTable().GetSize(), books) << "no add-in entry was added";
}

TEST_F(CalcEvalNamesTest, CallReachedThroughIndirectRefuses) {
    CWBCalcFrame frame(m_book, Sheet(), nullptr, 0, 0);
    CWBValue out;
    // Evaluating the text succeeds; the refusal is the #N/A value that comes out.
    ASSERT_TRUE(EvaluateTextWhereEvaluating("CALL(\"libc.so.6\",\"abort\",\"J\")", out));
    EXPECT_EQ(Show(out), "#N/A");
    // INDIRECT hands this error on unchanged, where a plain number would become #REF!.
    EXPECT_EQ(Eval("INDIRECT(\"CALL(\"\"libc.so.6\"\",\"\"abort\"\",\"\"J\"\")\")"), "#N/A");
}
} // namespace
