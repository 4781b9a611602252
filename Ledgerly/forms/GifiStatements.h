// The printable GIFI statements (BALANCE and INCOME) as plain rules: the
// lines collected from the GIFI input forms and added up by code, and the
// layout of a report's row bands. No worksheet here: the details view reads
// the rows and applies the layout (DetailsViewGifiStatements.cpp).
#pragma once

#include "platform/cstring.h"

#include <cstdint>
#include <vector>

namespace gifi {

// Amounts are whole dollars in 64 bits: a corporation's revenue may pass
// the 32-bit range. A cell's number loses its fraction (toward zero); one
// beyond the 64-bit range, and a sum that would overflow, stop at the
// range's limit with their sign, so no value is ever undefined.
std::int64_t WholeDollars(double value);
std::int64_t AddSaturated(std::int64_t a, std::int64_t b);
// The number a code's text starts with (its leading digits after blanks);
// 0 without digits; a run of digits too long for 64 bits stops at the limit.
std::int64_t CodeNumber(const CString& code);

// One line of a statement; code "-1" is the separator between the cost of
// sales and the operating expenses of one income statement.
struct StatementLine {
    CString code;
    CString description;
    std::int64_t current = 0;
    std::int64_t prior = 0;
    bool IsSeparator() const { return code == kSeparatorCode; }
    static constexpr const char* kSeparatorCode = "-1";
};

// A list of lines in the order their codes were first met.
class StatementList {
public:
    // Adds the amounts to the line of the same code (no case) or appends a
    // line with the description.
    void AddUp(const CString& code, const CString& description, std::int64_t current,
               std::int64_t prior);
    // Appends a line without looking for its code.
    void Append(const CString& code, const CString& description, std::int64_t current,
                std::int64_t prior);
    void AppendSeparator();
    const std::vector<StatementLine>& Lines() const { return m_lines; }
    bool IsEmpty() const { return m_lines.empty(); }

private:
    std::vector<StatementLine> m_lines;
};

// A row of a GIFI input form as the collection reads it.
struct SourceRow {
    CString code;
    CString description;
    double current = 0;
    double prior = 0;
    bool currentIsFormula = false;
};

// The rules a row must pass to count.
// Balance sheet and the income statement's added-up blocks: no formula in
// its current-year cell, and an amount that is not zero once whole.
bool IsTakenRow(const SourceRow& row);
// The cost of sales and expenses: as above, but a formula row of the gross
// profit (8519) counts.
bool IsTakenExpenseRow(const SourceRow& row);
// The other items of S125 page 3 and S140: the code's text trimmed with its
// asterisks removed; the net income (9999) counts even with a formula or
// zero amounts. The cleaned code through cleaned.
bool IsTakenOtherRow(const SourceRow& row, CString* cleaned);

// What the build writes on one row of a report band.
struct BandRow {
    enum Kind {
        kLine,        // the description, and the amounts unless noAmounts
        kOthers,      // the remainder row's "Others"
        kGrossProfit, // INCOME band 2: bold, the description in the heading column
        kSeparator,   // INCOME band 2: "Operating Expenses" as a bold heading
    };
    int row = 0;
    Kind kind = kLine;
    CString description;
    bool amounts = true;
    std::int64_t current = 0;
    std::int64_t prior = 0;
};

// The rows a band's list fills and the rows it hides.
struct BandLayout {
    std::vector<BandRow> rows;
    // Hidden: hideFirst to hideLast (none when hideFirst > hideLast).
    int hideFirst = 0;
    int hideLast = -1;
    // INCOME band 2: a separator asks for the cost-of-sales heading.
    bool costOfSalesHeading = false;
    // INCOME band 3: the last net-income line's amounts, when there is one.
    bool netIncome = false;
    std::int64_t netCurrent = 0;
    std::int64_t netPrior = 0;
};

// A plain band (BALANCE's three, INCOME's band 1) from firstRow to
// lastRow: a line per row, the last row the remainder row (a description
// without amounts, "Others" when more lines are left).
BandLayout LayOutBand(const StatementList& list, int firstRow, int lastRow);
// INCOME band 2: separators become "Operating Expenses" headings (the last
// line's separator only asks for the cost-of-sales heading), the gross
// profit a bold line.
BandLayout LayOutExpenseBand(const StatementList& list, int firstRow, int lastRow);
// INCOME band 3 from firstRow to remainderRow: the net-income lines (code
// 9999) go to their own row, the others a row each; beyond the band the
// remainder row says "Others" without amounts and nothing is written below.
BandLayout LayOutOtherBand(const StatementList& list, int firstRow, int remainderRow);

// The texts the build writes and reads (the remainder row's "Others" is a
// string of the table).
extern const char* const kGrossProfitText;
extern const char* const kOperatingExpensesText;
extern const char* const kCostOfSalesText;
extern const char* const kNetIncomeText;
// The balance sheet's net income line, appended from S100 page 2.
extern const char* const kBalanceNetIncomeCode;
extern const char* const kNetIncomeCode;
extern const char* const kGrossProfitCode;
constexpr std::int64_t kNetIncomeNumber = 9999;

} // namespace gifi
