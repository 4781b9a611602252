// The statement lines and the band layout of the GIFI reports.
#include "Ledgerly/forms/GifiStatements.h"

#include <cmath>
#include <limits>

namespace gifi {

const char* const kGrossProfitText = "Gross profit/loss";
const char* const kOperatingExpensesText = "Operating Expenses";
const char* const kCostOfSalesText = "Expenses (Cost of Sales)";
const char* const kNetIncomeText = "Net income/loss";
const char* const kNetIncomeCode = "9999";
const char* const kBalanceNetIncomeCode = "3680";
const char* const kGrossProfitCode = "8519";

namespace {
constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
// 2^63 is exactly representable; anything at or past it does not fit.
constexpr double kTwoTo63 = 9223372036854775808.0;
} // namespace

std::int64_t WholeDollars(double value) {
    if (std::isnan(value))
        return 0;
    const double whole = std::trunc(value);
    if (whole >= kTwoTo63)
        return kMost;
    if (whole < -kTwoTo63)
        return kLeast;
    return static_cast<std::int64_t>(whole);
}

std::int64_t AddSaturated(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? kMost : kLeast;
    return sum;
}

std::int64_t CodeNumber(const CString& code) {
    int i = 0;
    const int n = code.GetLength();
    while (i < n && (code[i] == ' ' || code[i] == '\t'))
        ++i;
    std::int64_t number = 0;
    for (; i < n && code[i] >= '0' && code[i] <= '9'; ++i) {
        const int digit = code[i] - '0';
        if (number > (kMost - digit) / 10)
            return kMost;
        number = number * 10 + digit;
    }
    return number;
}

void StatementList::AddUp(const CString& code, const CString& description, std::int64_t current,
                          std::int64_t prior) {
    for (StatementLine& line : m_lines) {
        if (line.code.CompareNoCase(code) == 0) {
            line.current = AddSaturated(line.current, current);
            line.prior = AddSaturated(line.prior, prior);
            return;
        }
    }
    Append(code, description, current, prior);
}

void StatementList::Append(const CString& code, const CString& description, std::int64_t current,
                           std::int64_t prior) {
    m_lines.push_back(StatementLine{code, description, current, prior});
}

void StatementList::AppendSeparator() {
    Append(StatementLine::kSeparatorCode, StatementLine::kSeparatorCode, 0, 0);
}

namespace {
bool IsNonZero(const SourceRow& row) {
    return WholeDollars(row.current) != 0 || WholeDollars(row.prior) != 0;
}
} // namespace

bool IsTakenRow(const SourceRow& row) {
    return !row.currentIsFormula && IsNonZero(row);
}

bool IsTakenExpenseRow(const SourceRow& row) {
    if (row.currentIsFormula && row.code != kGrossProfitCode)
        return false;
    return IsNonZero(row);
}

bool IsTakenOtherRow(const SourceRow& row, CString* cleaned) {
    CString code = row.code;
    code.Trim();
    code.Remove('*');
    code.Trim();
    *cleaned = code;
    const bool net = code == kNetIncomeCode;
    if (row.currentIsFormula && !net)
        return false;
    return net || IsNonZero(row);
}

namespace {
void HideAfter(BandLayout* layout, int lastWritten, int lastRow) {
    layout->hideFirst = lastWritten + 1;
    layout->hideLast = lastRow;
}
} // namespace

BandLayout LayOutBand(const StatementList& list, int firstRow, int lastRow) {
    BandLayout layout;
    const std::vector<StatementLine>& lines = list.Lines();
    int row = firstRow;
    for (std::size_t i = 0; i < lines.size(); ++i, ++row) {
        BandRow out{
            row,           BandRow::kLine, lines[i].description, row != lastRow, lines[i].current,
            lines[i].prior};
        if (row == lastRow && i + 1 < lines.size())
            out.kind = BandRow::kOthers;
        layout.rows.push_back(out);
        if (row == lastRow)
            break;
    }
    HideAfter(&layout, layout.rows.empty() ? firstRow - 1 : layout.rows.back().row, lastRow);
    return layout;
}

BandLayout LayOutExpenseBand(const StatementList& list, int firstRow, int lastRow) {
    BandLayout layout;
    const std::vector<StatementLine>& lines = list.Lines();
    int row = firstRow;
    int lastWritten = firstRow - 1;
    for (std::size_t i = 0; i < lines.size(); ++i, ++row) {
        const StatementLine& line = lines[i];
        const bool more = i + 1 < lines.size();
        if (line.IsSeparator()) {
            layout.costOfSalesHeading = true;
            if (!more)
                break;
            // On the last row a heading would leave the lines after it
            // nowhere to go: the row is the remainder row as for any line.
            if (row == lastRow) {
                layout.rows.push_back({row, BandRow::kOthers, CString(), false, 0, 0});
                lastWritten = row;
                break;
            }
            layout.rows.push_back({row, BandRow::kSeparator, kOperatingExpensesText, false, 0, 0});
            lastWritten = row;
            continue;
        }
        BandRow out{row,          BandRow::kLine, line.description, row != lastRow,
                    line.current, line.prior};
        if (line.description == kGrossProfitText)
            out.kind = BandRow::kGrossProfit;
        if (row == lastRow && more)
            out.kind = BandRow::kOthers;
        layout.rows.push_back(out);
        lastWritten = row;
        if (row == lastRow)
            break;
    }
    HideAfter(&layout, lastWritten, lastRow);
    return layout;
}

BandLayout LayOutOtherBand(const StatementList& list, int firstRow, int remainderRow) {
    BandLayout layout;
    const std::vector<StatementLine>& lines = list.Lines();
    std::size_t others = 0;
    for (const StatementLine& line : lines)
        if (CodeNumber(line.code) != kNetIncomeNumber)
            ++others;
    const bool overflow = others > static_cast<std::size_t>(remainderRow - firstRow + 1);
    int row = firstRow;
    bool full = false;
    for (const StatementLine& line : lines) {
        if (CodeNumber(line.code) == kNetIncomeNumber) {
            layout.netIncome = true;
            layout.netCurrent = line.current;
            layout.netPrior = line.prior;
            continue;
        }
        if (full)
            continue;
        if (row == remainderRow && overflow) {
            layout.rows.push_back({row, BandRow::kOthers, CString(), false, 0, 0});
            full = true;
            continue;
        }
        layout.rows.push_back(
            {row, BandRow::kLine, line.description, true, line.current, line.prior});
        ++row;
    }
    HideAfter(&layout, layout.rows.empty() ? firstRow - 1 : layout.rows.back().row, remainderRow);
    return layout;
}

} // namespace gifi
