// The tax facts: every rate, limit and factor a form computes with, one
// period a row, as the facts tables (T2Data/src/facts/*.tsv, read by
// tools/mkdata) give them. "main" keeps them in the facts block of "Ref",
// right of the open tables, each behind a workbook name; a form template
// knows the same names, so its formulas read the facts by name and a copy
// of its pages into a return lands on main's cells. A formula that types a
// fact's number is refused: the number lives in one place.
#pragma once

#include "tools/tplc/tpl_diag.h"

#include <string>
#include <string_view>
#include <vector>

class CWBBook;
class CWBSheet;

namespace tpl {

// The flag of the compiler's own names in a book (the template's source
// line, the tax facts in a form's template): hidden, and never written back
// as source.
inline constexpr unsigned short kHiddenNameFlag = 0x0001;

// The tax years this version takes, as day numbers (day 0 is 1899-12-30):
// 2023-01-01 to 2026-05-31. Every fact covers them without a gap.
inline constexpr int kFirstSupportedDay = 44927;
inline constexpr int kLastSupportedDay = 46173;

struct FactPeriod {
    double value = 0;
    std::string valueText; // as written: a decimal, or N/D
    int from = 0;          // the first day in force; 0 when the table gives none
    int to = 0;            // the last day in force; 0 when open
    std::string fromText, toText;
    std::string status; // confirmed or unconfirmed
    std::string src;    // the id in lists/sources.tsv
    SourcePos pos;      // its row
};

struct Fact {
    std::string name;
    std::vector<FactPeriod> periods; // by their first day
};

class FactTable {
public:
    // Adds a period to the fact of that name; a new name goes last.
    void Add(const std::string& name, const FactPeriod& period);
    // Orders each fact's periods by their first day.
    void SortPeriods();

    const std::vector<Fact>& Facts() const { return m_facts; }
    bool Empty() const { return m_facts.empty(); }
    // The fact of a name, in any case; null when none.
    const Fact* Find(std::string_view name) const;

    // The facts block of "Ref": a header row, then one row a fact in the
    // tables' order, the name's cell in the value column.
    static constexpr int kNameColumn = 35; // AI
    static constexpr int kValueColumn = 36;
    static constexpr int kPeriodsColumn = 37;
    static constexpr int kStatusColumn = 38;
    static constexpr int kSourceColumn = 39; // AM
    static constexpr int kHeaderRow = 1;
    static constexpr int kFirstRow = 2;
    // "Ref!$AJ$2" for the first fact.
    static std::string CellOf(std::size_t index);

    // The value of a fact for the tax year in Ref B5 to B6: the number
    // itself for one period; else the period that holds the whole year, or
    // each period weighed by the days of the year it covers (a year not yet
    // entered takes the period in force at the end of the supported years).
    // The formula's text without "=".
    static std::string ValueFormula(const Fact& fact);
    // The value in force on the last supported day, as written.
    static std::string EndValueText(const Fact& fact);

    // "" or why a formula may not hold one of its numbers: one with a
    // fraction that equals a fact's rate (0.19, 19%), or one of 1,000 or
    // more that equals a fact's amount. The message names the fact to use.
    std::string CheckLiterals(std::string_view formula) const;

    // The names over the facts block's cells, in a book whose first sheet
    // is "Ref" (main, and the book the compiler checks applied formulas
    // in); false with the reason.
    bool DefineOverRef(CWBBook& book, std::string* error) const;
    // Hidden names holding the values, in a form's own book, so its
    // formulas compile and read sensibly alone.
    bool DefineInTemplate(CWBBook& book, std::string* error) const;
    // The facts block's cells on "Ref".
    bool WriteBlock(CWBSheet& ref, std::string* error) const;

private:
    std::vector<Fact> m_facts;
};

// The numbers a formula types, outside texts and quoted sheet names and
// apart from cell references, rows and names: "19%" reads 0.19.
struct FormulaNumber {
    double value = 0;
    std::string text;
    std::size_t at = 0; // in the formula
};
std::vector<FormulaNumber> FormulaNumbers(std::string_view formula);

// A date "YYYY-MM-DD" as a day number; 0 when it is no date.
int DayNumber(std::string_view date);

} // namespace tpl
