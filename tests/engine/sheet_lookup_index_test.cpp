// The exact-match index of the lookups during a recalculation against the
// search cell by cell: a table of lines and search values whose answers
// are written down (errors, positions left empty, cells without a value,
// duplicates, texts and numbers that look alike, texts that compare equal
// in other spellings, numbers a unit in the last place apart, infinities),
// random lines of every kind, MATCH's patterns without wildcards, a formula
// in the line taking a new result after the line was read, and lookups
// recalculated in a book.
#include "sheet_test_support.h"

#include "engine/core/book/lookup_index.h"
#include "engine/core/book/lookup_lines.h"
#include "engine/core/model/error_values.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace sheet_lookup_index_test {
// A cell of a line or a search value: "n:1.5", "s:text", "b:1", "e:7"
// (an error code), "empty" (a cell without a value; as a search value, the
// empty value), "inf", "-inf", "nan", or "-" (no cell).
struct Token {
    std::string text;

    bool IsCell() const { return text != "-"; }
    void Into(CWBValue& v) const {
        const std::string rest = text.size() > 2 ? text.substr(2) : std::string();
        if (text == "empty")
            v.SetType(WBV_EMPTY);
        else if (text == "inf")
            v.SetNumber(std::numeric_limits<double>::infinity());
        else if (text == "-inf")
            v.SetNumber(-std::numeric_limits<double>::infinity());
        else if (text == "nan")
            v.SetNumber(std::numeric_limits<double>::quiet_NaN());
        else if (text.rfind("n:", 0) == 0)
            v.SetNumber(std::stod(rest));
        else if (text.rfind("s:", 0) == 0)
            v.SetText(rest.c_str());
        else if (text.rfind("b:", 0) == 0)
            v.SetBool(rest == "1");
        else if (text.rfind("e:", 0) == 0)
            v.SetError(std::stoi(rest));
    }
};

class SheetLookupIndexTest : public SheetTest {
protected:
    // Puts the line down column `col` from row 0; its range.
    CWBRange PutColumn(LONG col, const std::vector<Token>& line) {
        for (size_t i = 0; i < line.size(); ++i)
            if (line[i].IsCell())
                line[i].Into(sheet->CreateCell(static_cast<LONG>(i), col)->Value());
        return {0, col, static_cast<LONG>(line.size()) - 1, col};
    }

    // FindValue's answer: the 1-based position, or 0 for #N/A.
    LONG Find(const CWBValue& search, const CWBRange& range, int match) {
        LONG index = 0;
        CWBCell* cell = nullptr;
        const WBError error =
            sheet->FindValue(search, range, nullptr, match, kFindDown, 0, &index, &cell);
        return error == WBERR_NONE ? index : 0;
    }

    // As during a recalculation: the line's first search, then the search
    // through the line's index (which must answer it).
    LONG FindIndexed(const CWBValue& search, const CWBRange& range, int match) {
        Find(search, range, match);
        CWBLookupLine* line =
            RememberedLookupLine(*sheet, true, range.col1, range.row1, range.row2);
        EXPECT_NE(line, nullptr);
        LONG found = -1;
        if (line != nullptr) {
            EXPECT_TRUE(FindInLineIndex(*line, search, match, &found));
        }
        EXPECT_EQ(Find(search, range, match), found);
        return found;
    }
};

TEST_F(SheetLookupIndexTest, AnswersAsTheWalkCellByCell) {
    char up1[40];
    std::snprintf(up1, sizeof up1, "n:%.17g", std::nextafter(1.0, 2.0));
    struct Case {
        const char* name;
        std::vector<Token> line;
        Token search;
        int match;
        LONG expected; // 1-based, 0 for #N/A
    } cases[] = {
        {"first of duplicates wins", {{"n:3"}, {"n:5"}, {"n:3"}, {"n:5"}}, {"n:5"}, kFindExact, 2},
        {"no match", {{"n:3"}, {"n:5"}}, {"n:4"}, kFindExact, 0},
        {"positions left empty", {{"-"}, {"n:1"}, {"-"}, {"n:7"}}, {"n:7"}, kFindExact, 4},
        {"a text never equals a number", {{"s:1"}, {"n:2"}, {"n:1"}}, {"n:1"}, kFindExact, 3},
        {"a number never equals a text", {{"n:1"}, {"s:1"}}, {"s:1"}, kFindExact, 2},
        {"truth values are not numbers", {{"n:1"}, {"b:1"}, {"b:0"}}, {"b:1"}, kFindExact, 2},
        {"errors equal no search", {{"e:7"}, {"n:7"}}, {"n:7"}, kFindExact, 2},
        {"case ignored", {{"s:apple"}, {"s:Apple"}}, {"s:APPLE"}, kFindExact, 1},
        {"long texts",
         {{"s:a text of some length"}, {"s:A Text Of Some Length"}},
         {"s:A TEXT OF SOME LENGTH"},
         kFindExact,
         1},
        {"no-break space is a space",
         {{"s:a\xA0"
           "b"}},
         {"s:a b"},
         kFindExact,
         1},
        {"controls weigh nothing",
         {{"s:ab"},
          {"s:a\x01"
           "b"}},
         {"s:a\x02"
          "b"},
         kFindExact,
         1},
        {"trade mark is TM", {{"s:x"}, {"s:\x99"}}, {"s:tm"}, kFindExact, 2},
        {"hyphen counts", {{"s:coop"}, {"s:co-op"}}, {"s:co-op"}, kFindExact, 2},
        {"sharp s is not ss",
         {{"s:strasse"},
          {"s:stra\xDF"
           "e"}},
         {"s:STRA\xDF"
          "E"},
         kFindExact,
         2},
        {"a unit in the last place", {{"n:0"}, {up1}}, {"n:1"}, kFindExact, 2},
        {"zero and minus zero", {{"n:-0"}, {"n:0"}}, {"n:0"}, kFindExact, 1},
        {"outside the tolerance", {{"n:1.0000000000000009"}}, {"n:1"}, kFindExact, 0},
        {"a cell without a value is 0", {{"n:5"}, {"empty"}, {"n:0"}}, {"n:0"}, kFindExact, 2},
        {"and the empty text", {{"s:x"}, {"empty"}, {"s:"}}, {"s:"}, kFindExact, 2},
        {"but not a weightless text", {{"empty"}, {"s:\x01"}}, {"s:\x01"}, kFindExact, 2},
        {"the empty value", {{"s:x"}, {"n:1e-17"}, {"empty"}}, {"empty"}, kFindExact, 2},
        {"the empty value and the empty text", {{"n:3"}, {"s:"}}, {"empty"}, kFindExact, 2},
        {"an infinity equals every number", {{"n:4"}, {"inf"}, {"n:5"}}, {"n:5"}, kFindExact, 2},
        {"minus infinity too", {{"-inf"}, {"n:5"}}, {"n:5"}, kFindExact, 1},
        {"not a number equals none", {{"nan"}, {"n:5"}}, {"n:5"}, kFindExact, 2},
        {"pattern without wildcards",
         {{"n:1"}, {"s:abcd"}, {"s:ABC"}},
         {"s:abc"},
         kFindWildcard,
         3},
        {"pattern is not collation",
         {{"s:a\x01"
           "b"},
          {"s:AB"}},
         {"s:ab"},
         kFindWildcard,
         2},
        {"pattern finds no number", {{"n:12"}}, {"s:12"}, kFindWildcard, 0},
    };
    for (size_t c = 0; c < std::size(cases); ++c) {
        const Case& k = cases[c];
        const CWBRange range = PutColumn(static_cast<LONG>(c), k.line);
        CWBValue search;
        k.search.Into(search);
        EXPECT_EQ(Find(search, range, k.match), k.expected) << k.name;
        CWBLookupScope scope;
        EXPECT_EQ(FindIndexed(search, range, k.match), k.expected) << k.name;
    }
}

TEST_F(SheetLookupIndexTest, SearchesItDoesNotAnswerAreWalked) {
    const CWBRange range = PutColumn(0, {{"s:abc"}, {"n:1"}});
    CWBLookupScope scope;
    Find(CWBValue(), range, kFindExact);
    CWBLookupLine* line = RememberedLookupLine(*sheet, true, 0, 0, 1);
    ASSERT_NE(line, nullptr);
    LONG found = 0;
    CWBValue search;
    search.SetText("a?c");
    EXPECT_FALSE(FindInLineIndex(*line, search, kFindWildcard, &found));
    search.SetText("a*");
    EXPECT_FALSE(FindInLineIndex(*line, search, kFindWildcard, &found));
    search.SetNumber(1);
    EXPECT_FALSE(FindInLineIndex(*line, search, kFindAscending, &found));
    search.SetError(WBVAL_NA);
    EXPECT_FALSE(FindInLineIndex(*line, search, kFindExact, &found));
    search.SetNumber(std::numeric_limits<double>::infinity());
    EXPECT_FALSE(FindInLineIndex(*line, search, kFindExact, &found));
}

TEST_F(SheetLookupIndexTest, RandomLinesAgreeWithTheWalk) {
    std::vector<Token> pool = {{"-"},       {"-"},      {"empty"},    {"n:0"},    {"n:-0"},
                               {"n:1"},     {"n:2"},    {"n:1e-300"}, {"n:-2.5"}, {"n:1e15"},
                               {"s:"},      {"s:a"},    {"s:A"},      {"s:b"},    {"s:1"},
                               {"s:a\x01"}, {"s:\xE9"}, {"s:\xC9"},   {"s:e"},    {"b:0"},
                               {"b:1"},     {"e:2"},    {"e:7"},      {"inf"},    {"nan"}};
    const double neighbours[] = {std::nextafter(1.0, 0.0), std::nextafter(1.0, 2.0),
                                 std::nextafter(std::nextafter(1.0, 2.0), 2.0), 1.0 + 4e-16};
    for (double x : neighbours) {
        char text[40];
        std::snprintf(text, sizeof text, "n:%.17g", x);
        pool.push_back({text});
    }
    std::mt19937 random(54);
    int indexed = 0;
    for (LONG col = 0; col < 200; ++col) {
        std::vector<Token> line;
        const size_t n = 1 + random() % 30;
        // Some lines of all kinds, some of the numbers near 1 only.
        const bool nearOne = col % 4 == 0;
        for (size_t i = 0; i < n; ++i)
            line.push_back(nearOne ? pool[pool.size() - 1 - random() % 5]
                                   : pool[random() % pool.size()]);
        const CWBRange range = PutColumn(col, line);
        for (int s = 0; s < 10; ++s) {
            const Token& token = pool[random() % pool.size()];
            CWBValue search;
            token.Into(search);
            if (!token.IsCell())
                search.SetType(WBV_EMPTY);
            for (int match : {kFindExact, kFindWildcard}) {
                if (match == kFindWildcard && !search.IsText())
                    continue;
                const LONG walked = Find(search, range, match);
                CWBLookupScope scope;
                Find(search, range, match); // counted when the index may answer it
                CWBLookupLine* remembered = nullptr;
                for (int i = 0; i < 2 && remembered == nullptr; ++i)
                    remembered = RememberedLookupLine(*sheet, true, col, range.row1, range.row2);
                ASSERT_NE(remembered, nullptr);
                LONG found = -1;
                if (FindInLineIndex(*remembered, search, match, &found)) {
                    ++indexed;
                    EXPECT_EQ(found, walked) << "column " << col << " search " << token.text;
                }
                EXPECT_EQ(Find(search, range, match), walked)
                    << "column " << col << " search " << token.text;
            }
        }
    }
    EXPECT_GT(indexed, 1'500);
}

// A formula cell of a line takes a new result after the line was read:
// the next search reads the line again and finds the new value.
TEST_F(SheetLookupIndexTest, AFormulaTakingANewResultDropsTheLine) {
    Number(0, 0, 5);
    Number(1, 0, 7);
    ASSERT_EQ(sheet->SetCellFormula(2, 0, "1+1", 0), WBERR_NONE);
    CWBCell* formula = sheet->GetCell(2, 0);
    formula->Value().SetNumber(2);
    const CWBRange range{0, 0, 2, 0};
    CWBValue nine;
    nine.SetNumber(9);
    CWBLookupScope scope;
    EXPECT_EQ(FindIndexed(nine, range, kFindExact), 0);
    formula->Value().SetNumber(9);
    NoteLookupCellChanged(sheet, 2, 0);
    EXPECT_EQ(Find(nine, range, kFindExact), 3); // read again, searched cell by cell
    EXPECT_EQ(Find(nine, range, kFindExact), 3); // through the new index
    CWBLookupLine* line = RememberedLookupLine(*sheet, true, 0, 0, 2);
    ASSERT_NE(line, nullptr);
    LONG found = 0;
    EXPECT_TRUE(FindInLineIndex(*line, nine, kFindExact, &found));
    EXPECT_EQ(found, 3);
    // A change elsewhere leaves the line as read.
    NoteLookupCellChanged(sheet, 3, 0);
    NoteLookupCellChanged(sheet, 2, 1);
    EXPECT_EQ(RememberedLookupLine(*sheet, true, 0, 0, 2), line);
}

// VLOOKUP, HLOOKUP and MATCH with exact matches recalculated over tables
// in no order, one of them of formulas whose results the same
// recalculation changes, with an edit between two recalculations.
TEST_F(SheetLookupIndexTest, LookupsRecalculateOverTablesInNoOrder) {
    const int keys[] = {30, 10, 50, 20, 40};
    for (LONG row = 0; row < 5; ++row) {
        Number(row, 0, keys[row]);
        Number(row, 1, keys[row] * 2);
        // Column C: keys made by formulas, D1: their base.
        ASSERT_EQ(
            sheet->SetCellFormula(row, 2, ("A" + std::to_string(row + 1) + "+$D$1").c_str(), 0),
            WBERR_NONE);
        Number(7, row, keys[row] + 1); // row 8: keys along a row
    }
    Number(0, 3, 1);
    for (LONG row = 10; row < 60; ++row) {
        const int key = keys[row % 5];
        const std::string formulas[] = {
            "VLOOKUP(" + std::to_string(key) + ",$A$1:$B$5,2,FALSE)",
            "MATCH(" + std::to_string(key + 1) + ",$C$1:$C$5,0)",
            "HLOOKUP(" + std::to_string(key + 1) + ",$A$8:$E$8,1,FALSE)",
            "MATCH(" + std::to_string(row) + ",$C$1:$C$5,0)",
        };
        for (LONG col = 0; col < 4; ++col)
            ASSERT_EQ(sheet->SetCellFormula(row, col, formulas[col].c_str(), 0), WBERR_NONE);
    }
    // The 1-based place of x among column C's keys (A + base), 0 for none.
    auto place = [&](int base, int x) {
        for (int i = 0; i < 5; ++i)
            if (keys[i] + base == x)
                return i + 1;
        return 0;
    };
    auto expectMatch = [](const CWBValue& v, int expected, LONG row) {
        if (expected == 0) {
            EXPECT_TRUE(v.IsError()) << row;
        } else {
            ASSERT_TRUE(v.IsNumber()) << row;
            EXPECT_EQ(v.GetNumber(), expected) << row;
        }
    };
    auto check = [&](int base) {
        ASSERT_EQ(Book().Recalc(-1), WBERR_NONE);
        for (LONG row = 10; row < 60; ++row) {
            const int key = keys[row % 5];
            EXPECT_EQ(sheet->GetCell(row, 0)->Value().GetNumber(), key * 2) << row;
            expectMatch(sheet->GetCell(row, 1)->Value(), place(base, key + 1), row);
            EXPECT_EQ(sheet->GetCell(row, 2)->Value().GetNumber(), key + 1) << row;
            expectMatch(sheet->GetCell(row, 3)->Value(), place(base, static_cast<int>(row)), row);
        }
    };
    check(1);
    // The keys of column C move by 10: the lines of the last recalculation
    // are gone, and the new ones find the new keys.
    sheet->GetCell(0, 3)->Value().SetNumber(11);
    sheet->MarkDirty({0, 3});
    check(11);
}

// Lookups that read a table of formulas through INDIRECT come before the
// table in the chain: the walk reads the table before its formulas have
// results, then stores them, and the lookups worked out again after it
// find the new values, not the line as first read.
TEST_F(SheetLookupIndexTest, TheWalkDropsALineWhoseFormulasChange) {
    const int keys[] = {30, 10, 50, 20, 40};
    Number(0, 3, 1);
    for (LONG row = 50; row < 55; ++row) {
        Number(row, 0, keys[row - 50]);
        ASSERT_EQ(
            sheet->SetCellFormula(row, 2, ("A" + std::to_string(row + 1) + "+$D$1").c_str(), 0),
            WBERR_NONE);
    }
    for (LONG row = 0; row < 10; ++row) {
        const std::string formula =
            "MATCH(" + std::to_string(keys[row % 5] + 1) + ",INDIRECT(\"C51:C55\"),0)";
        ASSERT_EQ(sheet->SetCellFormula(row, 1, formula.c_str(), 0), WBERR_NONE);
    }
    ASSERT_EQ(Book().Recalc(-1), WBERR_NONE);
    for (LONG row = 0; row < 10; ++row) {
        const CWBValue& found = sheet->GetCell(row, 1)->Value();
        ASSERT_TRUE(found.IsNumber()) << row;
        EXPECT_EQ(found.GetNumber(), row % 5 + 1) << row;
    }
}
} // namespace sheet_lookup_index_test
