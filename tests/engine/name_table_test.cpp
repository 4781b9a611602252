#include "name_test_support.h"

#include "engine/core/book/iterators.h"
#include "engine/core/book/name_refs.h"
#include "engine/core/formats/cell_rule.h"
#include "engine/core/formula/fmla_parser.h"
#include "engine/core/formula/formula_block.h"
#include "engine/core/formula/tokens.h"

#include <cstring>
#include <memory>

namespace {
std::string Narrow(const std::u16string& text) {
    return NameTextToEngine(text);
}

TEST(NameRecordTest, BuiltinTextsAnyCaseMakeBuiltinNames) {
    struct Case {
        const char* text;
        bool builtin;
        int code;
        const char* shown;
    };
    const Case cases[] = {
        {"print_area", true, 6, "Print_Area"},
        {"PRINT_TITLES", true, 7, "Print_Titles"},
        {"Sheet_Title", true, 12, "Sheet_Title"},
        {"Consolidate_Area", true, 0, "Consolidate_Area"},
        {"Rate", false, -1, "Rate"},
        {"Print_Area2", false, -1, "Print_Area2"},
    };
    for (const Case& c : cases) {
        CWBName name;
        name.SetText(NameTextFromEngine(c.text));
        EXPECT_EQ(name.IsBuiltin(), c.builtin) << c.text;
        EXPECT_EQ(Narrow(name.GetNameW()), c.shown) << c.text;
        if (c.builtin) {
            EXPECT_EQ(name.GetTextLength(), 1) << c.text;
            EXPECT_EQ(name.GetBuiltinCode(), c.code) << c.text;
        } else {
            EXPECT_EQ(name.GetTextLength(), std::strlen(c.text)) << c.text;
        }
        EXPECT_TRUE(name.EqualsText(NameTextFromEngine(c.shown))) << c.text;
    }
    // A name that was built-in and gets a plain text is plain again.
    CWBName name;
    name.SetText(u"Print_Area");
    name.SetText(u"Total");
    EXPECT_FALSE(name.IsBuiltin());
    EXPECT_EQ(Narrow(name.GetNameW()), "Total");
}

TEST(NameRecordTest, UnknownBuiltinCodesReadAsUnsupported) {
    CWBName name;
    name.SetAllFlags(CWBName::kBuiltin);
    name.SetRawText(std::u16string(1, char16_t(13)));
    EXPECT_EQ(Narrow(name.GetNameW()), "UnsupportedBuiltinName");
    name.SetRawText(std::u16string(1, char16_t(12)));
    EXPECT_EQ(Narrow(name.GetNameW()), "Sheet_Title");
}

TEST(NameRecordTest, NameValidity) {
    struct Case {
        std::u16string text;
        bool valid;
    };
    const Case cases[] = {
        {u"A1", false},
        {u"B12", false},
        {u"iv65536", false},
        {u"_x.1", true},
        {u"1abc", false},
        {u"\\path", true},
        {u"Rate?", true},
        {u"Tax.Rate_2", true},
        {u"a b", false},
        {u"x$", false},
        {u"", false},
        {u".x", false},
        {u"IW1", true},
        {u"Straße", true},
        {u"Rate-2", false},
        {std::u16string(255, u'n'), true},
        {std::u16string(256, u'n'), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CWBName::IsValidName(c.text), c.valid) << Narrow(c.text);
}

// Two names are one entry of the table when they differ only in the marks
// that evaluation and recalculation keep.
TEST(NameRecordTest, CompareIgnoresTheEvaluationMarks) {
    CWBName a;
    CWBName b;
    a.SetText(u"Rate");
    b.SetText(u"Rate");
    a.SetFlags(CWBName::kEvaluating | CWBName::kCarried);
    b.ClearFlags(CWBName::kChanged);
    EXPECT_EQ(a.Compare(b), 0);
    const BYTE tokens[] = {ptgInt, 2, 0};
    a.SetFormulaBlock(NewFormula(tokens, 3, 0));
    EXPECT_NE(a.Compare(b), 0);
    b.SetFormulaBlock(NewFormula(tokens, 3, 0));
    EXPECT_EQ(a.Compare(b), 0);
    b.SetKeyboard('R');
    EXPECT_NE(a.Compare(b), 0);
    std::unique_ptr<CWBName> copy(static_cast<CWBName*>(a.Clone()));
    copy->Assign(a);
    EXPECT_EQ(copy->Compare(a), 0);
    EXPECT_NE(copy->GetFormula(), a.GetFormula());
}

class NameTableTest : public NameBookTest {};

TEST_F(NameTableTest, DefineNameRefusesBadNamesWith31) {
    for (const char* text : {"A1", "B12", "1abc", "a b", ""}) {
        EXPECT_EQ(Define(text, "1"), WBERR_WRONG_NAME) << text;
    }
    EXPECT_EQ(book->GetNameCount(), 0);
    EXPECT_EQ(Define("_x.1", "1"), WBERR_NONE);
    EXPECT_EQ(book->GetNameCount(), 1);
}

TEST_F(NameTableTest, DefiningAgainMarksTheNameAndKeepsItsIndex) {
    ASSERT_EQ(Define("Rate", "0.5"), WBERR_NONE);
    int index = 0;
    CWBName* rate = Find("RATE", 0, &index);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(rate->GetFlags() & CWBName::kRedefined, 0);
    EXPECT_TRUE(rate->IsChanged());
    EXPECT_TRUE(book->HasFlags(CWBBook::kModified));
    ASSERT_EQ(Define("rate", "3"), WBERR_NONE);
    EXPECT_EQ(book->GetNameCount(), 1);
    EXPECT_EQ(rate->GetFlags() & CWBName::kRedefined, CWBName::kRedefined);
    EXPECT_EQ(rate->GetFormulaText(*book, book->GetSheet(0), 0, 0, true), "3");
    // The text as first given stays.
    EXPECT_EQ(rate->GetNameText(), "Rate");
}

TEST_F(NameTableTest, AFailedCompileLeavesNoNewNameAndKeepsAnOldDefinition) {
    EXPECT_EQ(Define("Rate", "SUM("), WBERR_FORMULA_SYNTAX);
    EXPECT_EQ(book->GetNameCount(), 0);
    ASSERT_EQ(Define("Rate", "2"), WBERR_NONE);
    EXPECT_EQ(Define("Rate", "2+"), WBERR_FORMULA_SYNTAX);
    EXPECT_EQ(book->GetNameCount(), 1);
    EXPECT_EQ(Find("Rate")->GetFormulaText(*book, nullptr, 0, 0, true), "2");
    // A null formula leaves the definition; an empty one removes it.
    ASSERT_EQ(Define("Rate", nullptr), WBERR_NONE);
    EXPECT_NE(Find("Rate")->GetFormula(), nullptr);
    ASSERT_EQ(Define("Rate", ""), WBERR_NONE);
    EXPECT_EQ(Find("Rate")->GetFormula(), nullptr);
}

TEST_F(NameTableTest, FindNameLooksInTheSheetThenTheBook) {
    ASSERT_EQ(Define("Rate", "1"), WBERR_NONE);     // the book's, index 1
    ASSERT_EQ(Define("Rate", "2", 2), WBERR_NONE);  // sheet 1's own, index 2
    ASSERT_EQ(Define("Other", "3", 3), WBERR_NONE); // sheet 2's own, index 3
    struct Case {
        const char* text;
        WORD scope;
        int index;
    };
    const Case cases[] = {
        {"Rate", 0, 1},  {"Rate", 1, 1},  {"Rate", 2, 2},  {"Rate", 3, 1},
        {"other", 3, 3}, {"Other", 0, 0}, {"Other", 2, 0}, {"Missing", 2, 0},
    };
    for (const Case& c : cases) {
        int index = -1;
        CWBName* name = Find(c.text, c.scope, &index);
        EXPECT_EQ(index, c.index) << c.text << " " << c.scope;
        EXPECT_EQ(name, book->GetName(c.index)) << c.text << " " << c.scope;
    }
}

TEST_F(NameTableTest, DeleteNameRefusesWhileAFormulaUsesIt) {
    ASSERT_EQ(Define("Rate", "0.5"), WBERR_NONE);   // 1
    ASSERT_EQ(Define("Tax", "Rate*2"), WBERR_NONE); // 2, uses 1
    ASSERT_EQ(Define("Base", "100"), WBERR_NONE);   // 3
    ASSERT_EQ(Define("Spare", "7"), WBERR_NONE);    // 4
    Formula(4, 4, "Base+1", 1);
    // A rule's formula uses Spare.
    CWBCellRule rule;
    std::vector<BYTE> tokens{ptgName + 0x20, 4, 0, 0, 0};
    rule.SetFormula(tokens.data(), static_cast<int>(tokens.size()));
    book->GetCellRuleTable().AddUnique(rule);

    EXPECT_EQ(book->DeleteName(1), WBERR_NAME_IN_USE); // another name
    EXPECT_EQ(book->DeleteName(3), WBERR_NAME_IN_USE); // a cell formula
    EXPECT_EQ(book->DeleteName(4), WBERR_NAME_IN_USE); // a rule
    EXPECT_EQ(book->GetNameCount(), 4);
    // Tax is used by nothing: it goes and the names behind it move up.
    ASSERT_EQ(book->DeleteName(2), WBERR_NONE);
    EXPECT_EQ(book->GetNameCount(), 3);
    EXPECT_EQ(FormulaText(4, 4, 1), "Base+1");
    const CWBCellRule* kept = nullptr;
    for (int i = 0; i < book->GetCellRuleTable().GetSize(); ++i) {
        auto* r = static_cast<CWBCellRule*>(book->GetCellRuleTable().Get(i));
        if (r != nullptr && r->HasFormula())
            kept = r;
    }
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetFormulaTokens()[1], 3); // Spare is name 3 now
    EXPECT_EQ(book->GetName(3)->GetNameText(), "Spare");
    // Now nothing uses Rate.
    EXPECT_EQ(book->DeleteName(1), WBERR_NONE);
    EXPECT_EQ(FormulaText(4, 4, 1), "Base+1");
    EXPECT_EQ(book->DeleteName(7), WBERR_NAME_NOT_FOUND);
}

TEST_F(NameTableTest, DeleteNameByTextNeedsTheExactScope) {
    ASSERT_EQ(Define("Rate", "1"), WBERR_NONE);
    ASSERT_EQ(Define("Local", "2", 2), WBERR_NONE);
    // Sheet 1 sees the book's Rate, but it is not the sheet's own.
    EXPECT_EQ(book->DeleteNameByText(u"Rate", 2), WBERR_NAME_NOT_FOUND);
    EXPECT_EQ(book->DeleteNameByText(u"Local", 0), WBERR_NAME_NOT_FOUND);
    EXPECT_EQ(book->DeleteNameByText(u"Local", 3), WBERR_NAME_NOT_FOUND);
    EXPECT_EQ(book->GetNameCount(), 2);
    EXPECT_EQ(book->DeleteNameByText(u"LOCAL", 2), WBERR_NONE);
    EXPECT_EQ(book->DeleteNameByText(u"Rate", 0), WBERR_NONE);
    EXPECT_EQ(book->GetNameCount(), 0);
}

// A host answering the calculation's events may call back in.
TEST_F(NameTableTest, NamesStayWhileTheBookCalculates) {
    ASSERT_EQ(Define("Rate", "1"), WBERR_NONE);
    book->SetFlags(CWBBook::kCalculating);
    EXPECT_EQ(Define("Rate", "2"), WBERR_WRONG_REQUEST);
    EXPECT_EQ(Define("New", "2"), WBERR_WRONG_REQUEST);
    EXPECT_EQ(book->DeleteName(1), WBERR_WRONG_REQUEST);
    book->ClearFlags(CWBBook::kCalculating);
    EXPECT_EQ(book->GetNameCount(), 1);
    EXPECT_EQ(Find("Rate")->GetFormulaText(*book, nullptr, 0, 0, true), "1");
}

TEST_F(NameTableTest, TheTableHoldsNamesUpToIndex16383) {
    EXPECT_EQ(book->GetNameTable().MaxIndex(), 16'383);
    for (int i = 0; i < 16'384; ++i)
        book->GetNameTable().AppendSlot();
    EXPECT_EQ(book->GetNameCount(), 16'384);
    EXPECT_EQ(Define("OneTooMany", "1"), WBERR_MEMORY);
    EXPECT_EQ(book->GetNameCount(), 16'384);
}

TEST_F(NameTableTest, CellFormulasWithNamesEvaluateAndFollowRedefinition) {
    ASSERT_EQ(Define("Rate", "0.5"), WBERR_NONE);
    Number(0, 1, 10);
    Formula(0, 0, "Rate*2");
    Formula(1, 0, "B1*Rate");
    Formula(2, 0, "Unknown+1");
    ASSERT_EQ(book->Recalc(-1), WBERR_NONE);
    EXPECT_EQ(ValueText(0, 0), "1");
    EXPECT_EQ(ValueText(1, 0), "5");
    EXPECT_EQ(ValueText(2, 0), "!NME");
    EXPECT_EQ(FormulaText(0, 0), "Rate*2");
    EXPECT_EQ(FormulaText(2, 0), "Unknown+1");
    EXPECT_FALSE(Find("Rate")->IsChanged());

    ASSERT_EQ(Define("Rate", "3"), WBERR_NONE);
    ASSERT_EQ(Define("Unknown", "$B$1"), WBERR_NONE);
    EXPECT_TRUE(book->HasFlags(CWBBook::kRecalcPending));
    ASSERT_EQ(book->RecalcIfNeeded(1), WBERR_NONE);
    EXPECT_EQ(ValueText(0, 0), "6");
    EXPECT_EQ(ValueText(1, 0), "30");
    EXPECT_EQ(ValueText(2, 0), "11");
    // The incremental walk reevaluates the users of a changed name too.
    book->SetIncrementalCalc(1);
    ASSERT_EQ(Define("Rate", "4"), WBERR_NONE);
    ASSERT_EQ(book->RecalcIfNeeded(1), WBERR_NONE);
    EXPECT_EQ(ValueText(0, 0), "8");
}

// A sheet's own name hides the book's on that sheet only; INDIRECT finds
// names as the sheet sees them.
TEST_F(NameTableTest, SheetNamesHideBookNamesOnTheirSheet) {
    ASSERT_EQ(Define("Rate", "1"), WBERR_NONE);
    ASSERT_EQ(Define("Rate", "2", 2), WBERR_NONE);
    ASSERT_EQ(Define("Cell", "$C$1", 2), WBERR_NONE);
    Number(0, 2, 5, 1);
    Formula(0, 0, "Rate*10", 0);
    Formula(0, 0, "Rate*10", 1);
    Formula(1, 0, "INDIRECT(\"Cell\")", 1);
    Formula(1, 0, "INDIRECT(\"Cell\")", 0);
    ASSERT_EQ(book->Recalc(-1), WBERR_NONE);
    EXPECT_EQ(ValueText(0, 0, 0), "10");
    EXPECT_EQ(ValueText(0, 0, 1), "20");
    EXPECT_EQ(ValueText(1, 0, 1), "5");
    EXPECT_EQ(ValueText(1, 0, 0), "!REF");
}

// A relative name counts from the cell it was defined from: defined at B1
// as A1, it means "one column to the left" wherever it is used.
TEST_F(NameTableTest, RelativeNamesCountFromTheirUse) {
    ASSERT_EQ(Define("Left", "A1", 0, 0, 0, 1), WBERR_NONE);
    Number(4, 2, 7);
    Formula(4, 3, "Left*2");
    ASSERT_EQ(book->Recalc(-1), WBERR_NONE);
    EXPECT_EQ(ValueText(4, 3), "14");
    CWBName* left = Find("Left");
    EXPECT_EQ(left->GetFormulaText(*book, book->GetSheet(0), 0, 1, true), "A1");
    EXPECT_EQ(left->GetFormulaText(*book, book->GetSheet(0), 4, 3, true), "C5");

    RecordingView view;
    view.Open(book, 0);
    view.Selection().SetActiveCell({2, 2}, 0);
    EXPECT_EQ(Narrow(left->GetFormulaTextW(view, true)), "B3");
}

TEST_F(NameTableTest, AreasOfANameOnItsSheet) {
    struct Case {
        const char* formula;
        int sheet; // the sheet asked about
        std::vector<CWBRange> areas;
    };
    const Case cases[] = {
        {"$A$1:$B$3", 0, {{0, 0, 2, 1}}},
        {"$C$4", 0, {{3, 2, 3, 2}}},
        {"($A$1:$B$2,$D$4:$E$5)", 0, {{0, 0, 1, 1}, {3, 3, 4, 4}}},
        {"$A$1:$B$3", 1, {{0, 0, 2, 1}}}, // no sheet given: the sheet asked about
        {"1+2", 0, {}},                   // no reference at all
        {"!REF", 0, {}},                  // the error a peer writes for no print area
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Define("Print_Area", c.formula, 1), WBERR_NONE) << c.formula;
        CWBName* name = Find("Print_Area", 1);
        ASSERT_NE(name, nullptr);
        std::vector<CWBRange> areas;
        EXPECT_EQ(name->GetAreas(*book, *book->GetSheet(c.sheet), areas), !c.areas.empty())
            << c.formula;
        EXPECT_EQ(areas, c.areas) << c.formula;
    }
    EXPECT_EQ(ValueStack().Top(), -1);
}

TEST_F(NameTableTest, SetCellFormulaReachesEachSelectedSheet) {
    RecordingView view;
    view.Watch(book, 0);
    view.BookWindow().SetSheetSelected(2, true);
    CWBSheetIter iter(&view);
    ASSERT_EQ(book->SetCellFormula(iter, 3, 3, "1+1", 0), WBERR_NONE);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(FormulaText(3, 3, i), i == 1 ? "" : "1+1") << i;
    EXPECT_EQ(book->SetCellFormula(iter, 4, 4, "1+", 0), WBERR_FORMULA_SYNTAX);
    // The first sheet failed: the later one was not reached.
    EXPECT_EQ(FormulaText(4, 4, 2), "");
}

// Name references of one formula: ptgName always, ptgNameX only into the
// book's own entry (the external-sheet link tells).
TEST_F(NameTableTest, NameReferencesInOneFormula) {
    for (int i = 0; i < 3; ++i)
        book->GetNameTable().Put(book->GetNameTable().AppendSlot(), new CWBName);
    std::vector<BYTE> tokens{ptgName + 0x20,  3,     0, 0, 0,       // name 3
                             ptgNameX + 0x20, 0,     0, 2, 0, 0, 0, // own entry 0, name 2
                             ptgNameX + 0x20, 1,     0, 1, 0, 0, 0, // other book, name 1
                             ptgAdd,          ptgAdd};
    // Entry 0 is the book's own, entry 1 another book's.
    ASSERT_EQ(book->AddExtSheet(book, 0, 0), 0);
    std::unique_ptr<CWBBook> other(NewBook());
    ASSERT_EQ(other->SetBookName("Other.xls", 0), WBERR_NONE);
    ASSERT_EQ(book->AddExtSheet(other.get(), 0, 0), 1);
    const int length = static_cast<int>(tokens.size());
    EXPECT_FALSE(FormulaUsesName(*book, tokens.data(), length, 1));
    EXPECT_TRUE(FormulaUsesName(*book, tokens.data(), length, 2));
    EXPECT_TRUE(FormulaUsesName(*book, tokens.data(), length, 3));

    CWBTable& names = book->GetNameTable();
    names.MarkFree(0);
    MarkNamesInUse(*book, tokens.data(), length);
    EXPECT_EQ(names.GetMark(0), CWBTable::kFreeMark);
    EXPECT_EQ(names.GetMark(1), CWBTable::kInUseMark);
    EXPECT_EQ(names.GetMark(2), CWBTable::kInUseMark);
    EXPECT_TRUE(names.Renumber(0));
    RenumberNames(*book, tokens.data(), length);
    EXPECT_EQ(tokens[1], 2);  // name 3 is second now
    EXPECT_EQ(tokens[8], 1);  // name 2 is first
    EXPECT_EQ(tokens[15], 1); // the other book's name stays
    names.RemoveFree();
    EXPECT_EQ(names.GetSize(), 2);
}
} // namespace

namespace {
// Copies of names into another book.
class NameCopyTest : public NameBookTest {
protected:
    void SetUp() override {
        NameBookTest::SetUp();
        target = NewBook();
        target->AddRef();
        ASSERT_EQ(target->SetSheetCount(2), WBERR_NONE);
        ASSERT_EQ(target->GetSheet(1)->SetName("Data", false, false), WBERR_NONE);
        ASSERT_EQ(book->GetSheet(2)->SetName("Data", false, false), WBERR_NONE);
    }
    void TearDown() override {
        target->Release(0);
        NameBookTest::TearDown();
    }
    // Copies source's name into target as the copy between books does.
    std::string CopyInto(const CWBName& source) {
        auto* copy = new CWBName;
        copy->AssignFromBook(source, *book, *target);
        target->GetNameTable().Put(target->GetNameTable().AppendSlot(), copy);
        return copy->GetNameText() + "@" + std::to_string(copy->GetScope());
    }

    CWBBook* target = nullptr;
};

TEST_F(NameCopyTest, ACopyGetsTheNextFreeNumberedText) {
    ASSERT_EQ(Define("Rate", "1"), WBERR_NONE);
    CWBName& rate = *Find("Rate");
    EXPECT_EQ(CopyInto(rate), "Rate@0");
    EXPECT_EQ(CopyInto(rate), "Rate_2@0");
    EXPECT_EQ(CopyInto(rate), "Rate_3@0");
    // A numbered text counts on from its base; a text whose end is not a
    // number keeps it.
    ASSERT_EQ(Define("Rate_2", "1"), WBERR_NONE);
    EXPECT_EQ(CopyInto(*Find("Rate_2")), "Rate_4@0");
    ASSERT_EQ(Define("Tax_A", "1"), WBERR_NONE);
    EXPECT_EQ(CopyInto(*Find("Tax_A")), "Tax_A@0");
    EXPECT_EQ(CopyInto(*Find("Tax_A")), "Tax_A_2@0");
}

TEST_F(NameCopyTest, TheScopeFollowsTheSheetName) {
    ASSERT_EQ(Define("Rate", "1", 3), WBERR_NONE);  // sheet "Data" of the source
    ASSERT_EQ(Define("Local", "1", 2), WBERR_NONE); // sheet 1, unknown in the target
    EXPECT_EQ(CopyInto(*Find("Rate", 3)), "Rate@2");
    EXPECT_EQ(CopyInto(*Find("Rate", 3)), "Rate_2@2");
    EXPECT_EQ(CopyInto(*Find("Local", 2)), "Local@0");
    // A global Rate in the target does not clash with the sheet's own.
    ASSERT_EQ(Define("Rate", "1"), WBERR_NONE);
    EXPECT_EQ(CopyInto(*Find("Rate")), "Rate@0");
    // Built-in names keep their code.
    ASSERT_EQ(Define("Print_Area", "$A$1", 3), WBERR_NONE);
    EXPECT_EQ(CopyInto(*Find("Print_Area", 3)), "Print_Area@2");
}

TEST_F(NameCopyTest, ANumberedCopyOfALongNameStillFits) {
    const std::string long255(255, 'n');
    ASSERT_EQ(Define(long255.c_str(), "1"), WBERR_NONE);
    CWBName& name = *Find(long255.c_str());
    EXPECT_EQ(CopyInto(name), long255 + "@0");
    const std::string second = CopyInto(name);
    EXPECT_EQ(second, std::string(253, 'n') + "_2@0");
    // Up to "_10" the base gives way further.
    for (int n = 3; n <= 9; ++n)
        CopyInto(name);
    const std::string tenth = CopyInto(name);
    EXPECT_EQ(tenth, std::string(252, 'n') + "_10@0");
    EXPECT_EQ(target->GetName(target->GetNameCount())->GetTextLength(), 255);
    EXPECT_TRUE(CWBName::IsValidName(NameTextFromEngine(tenth.substr(0, 255).c_str())));
}
} // namespace
