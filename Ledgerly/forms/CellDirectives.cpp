#include "Ledgerly/forms/CellDirectives.h"

#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/forms/items/RowItems.h"
#include "Sundry/NumberHelpers.h"

#include <cctype>

namespace cell_directives {

namespace {

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The code lists that two-digit codes name (filled by the editor from the
// data files).
const char* CodeListName(int code) {
    switch (code) {
    case 38: return "ForeignAffiliate";
    case 39: return "PaymentCode";
    case 40: return "BookFormat";
    case 41: return "BookClassification";
    case 50: return "IndustryCode";
    case 51: return "SIC";
    case 52: return "CCA";
    case 53: return "COUNTRYCODE1";
    case 60: return "AssetsDes";
    case 61: return "LibilitiesDes";
    case 62: return "EquityDes";
    case 63: return "RetainDes";
    case 64: return "RevenueDes";
    case 65: return "SalesCostDes";
    case 66: return "OperatingExpDes";
    case 67: return "FarmingRev";
    case 68: return "FarmingExp";
    default: return nullptr;
    }
}

const char* const kGifiCategories[] = {
    "CELL_FORMAT_ASSETS",       "CELL_FORMAT_LIBILITIES",   "CELL_FORMAT_EQUITY",
    "CELL_FORMAT_RETAIN",       "CELL_FORMAT_REVENUE",      "CELL_FORMAT_SALESCOST",
    "CELL_FORMAT_OPERATINGEXP", "CELL_FORMAT_FARMINGREV",   "CELL_FORMAT_FARMINGEXP"};
const char* const kThirties[] = {
    "CELL_FORMAT_REFUND_CODE",       "CELL_FORMAT_RELATIONSHIP_CODE",
    "CELL_FORMAT_CORP_CODE",         "CELL_FORMAT_ASSOCIATION_CODE",
    "CELL_FORMAT_ASSOCIATED_CORP",   "CELL_FORMAT_SHAREHOLDER_CODE",
    "CELL_FORMAT_PLAN_CODE",         "CELL_FORMAT_T4PS_FILED_CODE"};
const char* const kTwenties[] = {"CELL_FORMAT_COUNTRY_CODE", "CELL_FORMAT_CURRENCY_CODE",
                                 "CELL_FORMAT_NAICS_CODE", "CELL_FORMAT_CURRENCY_CODE_FOREIGN"};

FormatCode Code(const char* name, int consumed) {
    return FormatCode{CString(name), consumed};
}

// The text after a marker of length n, up to the end of the segment.
CString Body(const CString& segment, int n) {
    return segment.GetLength() > n ? segment.Mid(n) : CString();
}

// Splits "columns,rest" at the first ","; false without one.
bool SplitAtComma(const CString& body, CString* columns, CString* rest) {
    const int comma = body.Find(',');
    if (comma < 0)
        return false;
    *columns = body.Left(comma);
    *rest = body.Mid(comma + 1);
    return true;
}

} // namespace

std::vector<CString> SplitSegments(const CString& text) {
    std::vector<CString> segments;
    int start = 0;
    for (;;) {
        const int bar = text.Find('|', start);
        if (bar < 0) {
            segments.push_back(text.Mid(start));
            return segments;
        }
        segments.push_back(text.Mid(start, bar - start));
        start = bar + 1;
    }
}

bool IsDirective(const CString& segment) {
    return !segment.IsEmpty() && form_items::IsRowDirectiveMark(segment[0]);
}

FormatCode ReadFormatCode(const CString& code, bool gifiList, bool altDown) {
    if (code.IsEmpty())
        return {};
    const char first = code[0];
    const char second = code.GetLength() > 1 ? code[1] : '\0';
    const int pair = IsDigit(first) && IsDigit(second) ? (first - '0') * 10 + (second - '0') : -1;
    switch (first) {
    case '1':
        if (gifiList && pair >= 10 && pair <= 18)
            return Code(kGifiCategories[pair - 10], 2);
        return Code("CELL_FORMAT_PROVINCES_ABBR", 1);
    case '2':
        if (pair >= 20 && pair <= 23)
            return Code(kTwenties[pair - 20], 2);
        return Code("CELL_FORMAT_PROVINCES_TAX_JURISDICTION", 1);
    case '3':
        if (pair >= 30 && pair <= 37)
            return Code(kThirties[pair - 30], 2);
        if (pair == 38 || pair == 39)
            return Code(CodeListName(pair), 2);
        return altDown ? FormatCode{CString(), 1} : Code("CELL_FORMAT_PROVINCES_CAN_US", 1);
    case '4':
        if (CodeListName(pair) && pair < 50)
            return Code(CodeListName(pair), 2);
        return Code("CELL_FORMAT_COUNTRIES", 1);
    case '5':
        if (CodeListName(pair) && pair < 60)
            return Code(CodeListName(pair), 2);
        return Code("CELL_FORMAT_SCIENCECODE", 1);
    case '6':
        if (CodeListName(pair))
            return Code(CodeListName(pair), 2);
        return Code("CELL_FORMAT_TRADE_CODE", 1);
    case '7':
        if (pair == 71)
            return Code("71", 2);
        return Code("CELL_FORMAT_REGULATION", 1);
    case '8':
        if (pair >= 80 && pair <= 82)
            return FormatCode{CString("%") + code.Left(2), 2};
        return {};
    case '?':
        return Code("CELL_FORMAT_CUSTOM_COMBOBOX", 1);
    case '%':
        return Code("CELL_FORMAT_CUSTOM_NUMBER_COMBOBOX", 1);
    default:
        return {};
    }
}

std::optional<PercentDirective> ReadPercent(const CString& segment, bool gifiList,
                                            bool altDown) {
    if (segment.IsEmpty() || segment[0] != '%')
        return std::nullopt;
    const CString body = Body(segment, 1);
    PercentDirective d;
    d.code = ReadFormatCode(body, gifiList, altDown);
    const CString rest = body.Mid(d.code.consumed);
    if (d.code.name == "CELL_FORMAT_CUSTOM_COMBOBOX" ||
        d.code.name == "CELL_FORMAT_CUSTOM_NUMBER_COMBOBOX") {
        if (!SplitAtComma(rest, &d.columns, &d.customList))
            d.columns = rest;
    } else {
        d.columns = rest;
    }
    return d;
}

bool AppliesToColumn(const CString& columns, int col) {
    if (columns.IsEmpty())
        return true;
    const long n = sundry::ConvertLettersToLong(columns);
    return n == col || n == 0;
}

std::optional<CheckGroup> ReadCheckGroup(const CString& segment) {
    if (segment.IsEmpty() || segment[0] != '~')
        return std::nullopt;
    CheckGroup group;
    int i = 1;
    if (i < segment.GetLength() && segment[i] == '~') {
        group.independent = true;
        ++i;
    }
    if (i < segment.GetLength() && segment[i] == '*')
        ++i;
    if (i < segment.GetLength() && segment[i] == '[')
        ++i;
    const CString list = segment.Mid(i);
    int start = 0;
    while (start <= list.GetLength()) {
        int comma = list.Find(',', start);
        if (comma < 0)
            comma = list.GetLength();
        CString piece = list.Mid(start, comma - start);
        start = comma + 1;
        BoxCell cell;
        const int bang = piece.ReverseFind('!');
        if (bang >= 0) {
            cell.sheet = piece.Left(bang);
            piece = piece.Mid(bang + 1);
        }
        piece.Remove('\\');
        piece.Trim();
        int k = 0;
        while (k < piece.GetLength() && IsLetter(piece[k]))
            ++k;
        if (k == 0)
            continue; // no column: no cell
        cell.col = static_cast<int>(sundry::ConvertLettersToLong(piece.Left(k)));
        int row = 0;
        int digits = 0;
        while (k < piece.GetLength() && IsDigit(piece[k]) && digits < 6) {
            row = row * 10 + (piece[k] - '0');
            ++k;
            ++digits;
        }
        cell.row = row;
        if (cell.col > 0)
            group.cells.push_back(cell);
    }
    return group;
}

std::vector<CString> ReadFormList(const CString& segment) {
    std::vector<CString> forms;
    if (segment.IsEmpty() || segment[0] != '!')
        return forms;
    const CString list = Body(segment, 1);
    int start = 0;
    while (start <= list.GetLength()) {
        int comma = list.Find(',', start);
        if (comma < 0)
            comma = list.GetLength();
        CString code = list.Mid(start, comma - start);
        code.Trim();
        if (!code.IsEmpty())
            forms.push_back(code);
        start = comma + 1;
    }
    return forms;
}

std::optional<Limit> ReadLimit(const CString& segment) {
    if (segment.IsEmpty() || segment[0] != '<')
        return std::nullopt;
    Limit limit;
    CString rest;
    if (!SplitAtComma(Body(segment, 1), &limit.columns, &rest))
        return std::nullopt;
    rest.Trim();
    if (rest.IsEmpty())
        return std::nullopt;
    if (rest[0] >= '1' && rest[0] <= '9') {
        limit.isNumber = true;
        limit.number = AtofC(rest);
        return limit;
    }
    int k = 0;
    while (k < rest.GetLength() && IsLetter(rest[k]))
        ++k;
    if (k == 0)
        return std::nullopt;
    limit.col = static_cast<int>(sundry::ConvertLettersToLong(rest.Left(k)));
    int digits = 0;
    while (k < rest.GetLength() && IsDigit(rest[k]) && digits < 6) {
        limit.row = limit.row * 10 + (rest[k] - '0');
        ++k;
        ++digits;
    }
    return limit;
}

std::optional<OneOf> ReadOneOf(const CString& segment) {
    if (segment.IsEmpty() || segment[0] != '^')
        return std::nullopt;
    OneOf one;
    if (!SplitAtComma(Body(segment, 1), &one.columns, &one.letters))
        return std::nullopt;
    return one;
}

std::optional<KeyPicks> ReadKeyPicks(const CString& segment) {
    if (segment.GetLength() < 2 || segment[0] != '?' || segment[1] != '?')
        return std::nullopt;
    const CString body = Body(segment, 2);
    const int semi = body.Find(';');
    if (semi < 0)
        return std::nullopt;
    KeyPicks picks;
    picks.columns = body.Left(semi);
    const CString list = body.Mid(semi + 1);
    int start = 0;
    while (start <= list.GetLength()) {
        int comma = list.Find(',', start);
        if (comma < 0)
            comma = list.GetLength();
        picks.items.push_back(list.Mid(start, comma - start));
        start = comma + 1;
    }
    return picks;
}

std::optional<CString> PickByKey(const KeyPicks& picks, char key) {
    const int k = std::tolower(static_cast<unsigned char>(key));
    for (const CString& item : picks.items)
        if (!item.IsEmpty() && std::tolower(static_cast<unsigned char>(item[0])) == k)
            return item;
    return std::nullopt;
}

} // namespace cell_directives
