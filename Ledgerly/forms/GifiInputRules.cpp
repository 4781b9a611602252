/*
 * Answers lookups about the GIFI pages from one constant table and turns cell contents into the
 * numbers and messages the code check works with. A form type is first reduced to a GifiForm,
 * which together with the page number selects a table entry, and a column then selects the left or
 * right block of that entry. The functions keep no state between calls, and the pointers they hand
 * out refer to constants, so callers may hold them but never free them.
 */
#include "Ledgerly/forms/GifiInputRules.h"


#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace gifi_input {
namespace {

// Operating expenses begin at this code, whatever the form's page holds
// as its lowest code.
constexpr int kFirstOperatingExpenseCode = 8520;

// The code columns by form and page; page 3 of the balance sheets checks
// against page 1's bounds.
struct PageBlocks {
    GifiForm form;
    int page;
    const cells::Address* flags;
    CodeBlock left, right; // right.lowest null: the page has one block
};
// The null lowest is what both column lookups test before they ask for a column, because
// CodeColumnOf dereferences it.
constexpr CodeBlock kNoBlock{nullptr, nullptr, -1, nullptr};
constexpr CodeBlock kAssets{&cells::S100AssetsLowestCode, &cells::S100AssetsHighestCode, -1,
                            nullptr};
constexpr CodeBlock kLiabilities{&cells::S100LiabilitiesLowestCode,
                                 &cells::S100LiabilitiesHighestCode, -1, nullptr};
// Page 3 of the balance sheets reuses page 1's blocks, so its code columns are matched by page 1's
// column numbers. A new page needs an entry here, or the lookups return null for it.
constexpr PageBlocks kPages[] = {
    {GifiForm::BalanceSheet, 1, &cells::S100Page1RowFlags, kAssets, kLiabilities},
    {GifiForm::BalanceSheet, 2, &cells::S100Page2RowFlags,
     {&cells::S100EquityLowestCode, &cells::S100EquityHighestCode, -1, nullptr},
     {&cells::S100RetainedLowestCode, &cells::S100RetainedHighestCode, -1, nullptr}},
    {GifiForm::BalanceSheet, 3, &cells::S100Page3RowFlags, kAssets, kLiabilities},
    {GifiForm::IncomeStatement, 1, &cells::S125Page1RowFlags,
     {&cells::S125RevenueLowestCode, &cells::S125RevenueHighestCode, -1, nullptr},
     {&cells::S125SalesCostLowestCode, &cells::S125SalesCostHighestCode, -1,
      &cells::S125SalesCostDescriptions}},
    {GifiForm::IncomeStatement, 2, &cells::S125Page2RowFlags,
     {&cells::S125OperatingLowestCode, &cells::S125OperatingHighestCode,
      kFirstOperatingExpenseCode, nullptr},
     {&cells::S125FarmingRevenueLowestCode, &cells::S125FarmingRevenueHighestCode, -1,
      &cells::S125FarmingRevenueDescriptions}},
    {GifiForm::IncomeStatement, 3, &cells::S125Page3RowFlags,
     {&cells::S125FarmingExpensesLowestCode, &cells::S125FarmingExpensesHighestCode, -1, nullptr},
     kNoBlock},
};

const PageBlocks* FindPage(GifiForm form, int page) {
    // GifiForm::None has no entry, so for such forms the flag and block lookups return null.
    for (const PageBlocks& entry : kPages)
        if (entry.form == form && entry.page == page)
            return &entry;
    return nullptr;
}

// The totals the forms work out themselves: the user enters their detail
// codes instead.
constexpr int kBalanceSheetTotals[] = {1599, 2008, 2009, 2178, 2179, 2589, 2599,
                                       3139, 3450, 3499, 3600, 3620, 3640, 3849};
constexpr int kIncomeTotals[] = {8089, 8299, 8518, 8519, 9367, 9368,
                                 9369, 9659, 9898, 9899, 9970};

constexpr const char* kCodeListHint =
    "*** Double-click the column of \"Field code\" to show code list for this section. ***";

} // namespace

GifiForm GifiFormOf(FORM_TYPE form) {
    if (form == forms::S100 || form == forms::S101)
        return GifiForm::BalanceSheet;
    // Comparing form numbers accepts each copy of S125, while S100 and S101 above must match
    // exactly.
    if (FormNumberOf(form) == FormNumberOf(forms::S125))
        return GifiForm::IncomeStatement;
    return GifiForm::None;
}

const cells::Address* RowFlagsOf(GifiForm form, int page) {
    const PageBlocks* entry = FindPage(form, page);
    return entry ? entry->flags : nullptr;
}

int CodeColumnOf(const CodeBlock& block) {
    // The bound cell stands in the code column itself, so its column serves for both. The block
    // must have a lowest cell.
    return block.lowest->firstCol;
}

int DescriptionColumnOf(const CodeBlock& block) {
    // With no description cells given, a code column of 5 puts the descriptions in column 4.
    return block.descriptions ? block.descriptions->firstCol : CodeColumnOf(block) - 1;
}

const CodeBlock* BlockByCodeColumn(GifiForm form, int page, int col) {
    const PageBlocks* entry = FindPage(form, page);
    if (!entry)
        return nullptr;
    // Left is tried before right, and an absent right block is skipped by its null lowest.
    for (const CodeBlock* block : {&entry->left, &entry->right})
        if (block->lowest && CodeColumnOf(*block) == col)
            return block;
    return nullptr;
}

const CodeBlock* BlockByDescriptionColumn(GifiForm form, int page, int col) {
    const PageBlocks* entry = FindPage(form, page);
    if (!entry)
        return nullptr;
    for (const CodeBlock* block : {&entry->left, &entry->right})
        if (block->lowest && DescriptionColumnOf(*block) == col)
            return block;
    return nullptr;
}

int RowFlagOf(double value) {
    // NaN fails both limit comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return kRowNotNeeded;
    // Truncation makes 2.9 a 2 and -0.5 a 0, so a fraction below one counts as a row not needed.
    const double whole = std::trunc(value);
    if (whole >= double(INT_MAX))
        return INT_MAX;
    if (whole <= double(INT_MIN))
        return INT_MIN;
    return static_cast<int>(whole);
}

int ReadLowestCode(const CString& text, double value) {
    // The cell's text decides whether it is empty, which keeps a blank bound (-1) apart from an
    // entered 0. Trim changes its string, hence the copy.
    if (CString(text).Trim().IsEmpty())
        return -1;
    return RowFlagOf(value);
}

int ReadHighestCode(CString text) {
    // Stars go before the trim because they can enclose blanks: "* 1599 *" becomes " 1599 " and
    // then "1599". Only the first remaining character must be a digit, so "1599x" reads 1599 while
    // "x1599" gives -1.
    text.Remove('*');
    text.Trim();
    if (text.IsEmpty() || !(text[0] >= '0' && text[0] <= '9'))
        return -1;
    return CodeNumberOf(text);
}

int CodeNumberOf(const CString& text) {
    CString digits = text;
    digits.Trim();
    long long code = 0;
    // Stops at the first character that is not a digit: "12a4" reads 12, and "-5" reads 0.
    for (int i = 0; i < digits.GetLength() && digits[i] >= '0' && digits[i] <= '9'; ++i) {
        code = code * 10 + (digits[i] - '0');
        // Testing after each digit keeps code at or below INT_MAX before the next multiplication,
        // so the long long cannot overflow however long the text is.
        if (code > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(code);
}

CString CutLastWord(const CString& text) {
    CString kept = text;
    // "Cash  1001" is cut at the second blank, leaving "Cash ", which the trim turns into "Cash".
    // The cut does not check that the last word is a code, so "Cash and deposits" would become
    // "Cash and".
    const int blank = kept.ReverseFind(' ');
    if (blank >= 0)
        kept = kept.Left(blank);
    return kept.Trim();
}

CString CodeRangeMessage(int lowest, int highest) {
    CString message;
    message.Format("This code should be between %d and %d.", lowest, highest);
    return WithCodeListHint(message);
}

CString WithCodeListHint(const CString& message) {
    return message + "\n\n" + kCodeListHint;
}

namespace {

// The notice's text up to the guide's address: which detail codes to claim
// and which totals the form calculates from them.
CString DetailsNotice(const char* details, const CString& calculated,
                      const CString& guideAddress) {
    return CString("CRA needs the details, not the total amount only. \n\nPlease claim your "
                   "detail codes for ") +
           details + ". " + calculated +
           " will be calculated after detail codes are entered.\n\nRefer to GIFI guide from CRA "
           "for the code list: " +
           guideAddress;
}

constexpr const char* kBalanceDetails = "current assets, detail codes for current liabilities";
constexpr const char* kIncomeDetails = "current revenue, detail codes for current expenses";

} // namespace

std::optional<CString> TotalCodeNotice(GifiForm form, int code, const CString& guideAddress) {
    const char* details = nullptr;
    // The balance sheet list counts only on a balance sheet, while the income list applies to both
    // kinds of form: 1599 on an income statement gives no notice, but 8299 on a balance sheet
    // gives the income wording. The lists share no code, so the order of the tests does not affect
    // the result.
    if (form == GifiForm::BalanceSheet &&
        std::find(std::begin(kBalanceSheetTotals), std::end(kBalanceSheetTotals), code) !=
            std::end(kBalanceSheetTotals))
        details = kBalanceDetails;
    else if (form != GifiForm::None &&
             std::find(std::begin(kIncomeTotals), std::end(kIncomeTotals), code) !=
                 std::end(kIncomeTotals))
        details = kIncomeDetails;
    if (!details)
        return std::nullopt;
    CString number;
    number.Format("The code %d", code);
    // The prompt is added here and not in DetailsNotice, so the notice for calculated lines goes
    // without it.
    return DetailsNotice(details, number, guideAddress) +
           "\n\nClick OK button to open GIFI guide.";
}

std::optional<CString> CalculatedLineNotice(GifiForm form, const CString& guideAddress) {
    switch (form) {
    case GifiForm::BalanceSheet:
        return DetailsNotice(kBalanceDetails, "The blue fields such as 2008, 2589...",
                             guideAddress);
    case GifiForm::IncomeStatement:
        return DetailsNotice(kIncomeDetails, "The blue fields such as 8299, 8518...",
                             guideAddress);
    case GifiForm::None:
        break;
    }
    return std::nullopt;
}

} // namespace gifi_input
