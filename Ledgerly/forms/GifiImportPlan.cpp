#include "Ledgerly/forms/GifiImportPlan.h"

#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Sundry/NumberHelpers.h"
#include "T2Data/ContractCells.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The GIFI forms' total lines: computed, never imported.
constexpr int kBalanceTotals[] = {1599, 2008, 2009, 2178, 2179, 2589, 2599, 3139,
                                  3450, 3499, 3600, 3620, 3640, 3680, 3849};
constexpr int kIncomeTotals[] = {8089, 8299, 8518, 8519, 9367, 9368,
                                 9369, 9659, 9899, 9970, 9998, 9999};

template <size_t N>
bool IsImportListed(const int (&codes)[N], std::int64_t code) {
    for (int listed : codes)
        if (listed == code)
            return true;
    return false;
}

// The last row a GIFI column group searches.
constexpr int kLastGroupRow = 89;

// The balance sheet's codes from here on go to page 2.
constexpr int kEquityFirstCode = 3500;

// Field n (1-based) of a row; a row with fewer fields reads the missing
// ones as empty.
CString ImportFieldOf(const CsvParser::Row& fields, int n) {
    return n >= 1 && n <= int(fields.size()) ? fields[size_t(n - 1)] : CString();
}

// A calendar date as a running count of days (the proleptic Gregorian
// calendar), so that two dates subtract to the days between them.
std::int64_t ImportDaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe);
}

int ImportDaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool ImportDigitsAt(const CString& text, int first, int count, int* value) {
    *value = 0;
    for (int i = first; i < first + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        *value = *value * 10 + (c - '0');
    }
    return true;
}

// A column group of a GIFI page: description, code, amount and next
// columns over the rows the group searches.
struct ImportGroup {
    int firstRow, description, code, amount, next;
};
ImportGroup ImportGroupOf(const cells::Address& place) {
    return {place.firstRow, place.firstCol, place.lastCol - 2, place.lastCol - 1, place.lastCol};
}

// Schedule 8 rows whose line 212 amount is written: (class, line 212).
struct ImportClassRate {
    double cls, rate;
};
constexpr ImportClassRate kS8Line212Pairs[] = {{1, 6},  {1, 10},  {14.1, 7}, {47, 30},
                                         {56, 35}, {56, 75}, {56, 100}};

} // namespace

GifiImportPlanner::GifiImportPlanner(FORM_TYPE target, int part, int dateFormat)
    : m_dateFormat(dateFormat) {
    switch (FormNumberOf(target)) {
    case FormNumberOf(forms::S100):
    case FormNumberOf(forms::S101):
        m_kind = Kind::Balance;
        break;
    case FormNumberOf(forms::S125):
        m_kind = Kind::Income;
        break;
    case FormNumberOf(forms::S3):
        m_kind = part == 1 ? Kind::S3Part1 : part == 3 ? Kind::S3Part3 : Kind::None;
        break;
    case FormNumberOf(forms::S6):
        m_kind = Kind::S6;
        break;
    case FormNumberOf(forms::S8):
        m_kind = Kind::S8;
        break;
    default:
        break;
    }
    m_balanceSheetIsOpening = FormNumberOf(target) == FormNumberOf(forms::S101);
    // The table's first row and page; later pages are set as rows arrive.
    switch (m_kind) {
    case Kind::S3Part1:
        m_row = cells::S3ImportPart1Field1.firstRow;
        break;
    case Kind::S3Part3:
        m_page = cells::S3ImportPart3Field1.page;
        m_row = cells::S3ImportPart3Field1.firstRow;
        break;
    case Kind::S6:
        m_row = cells::S6ImportField1.firstRow;
        break;
    case Kind::S8:
        m_page = cells::S8ImportField1.page;
        m_row = cells::S8ImportField1.firstRow;
        break;
    default:
        break;
    }
}

bool GifiImportPlanner::IsGifiTarget(FORM_TYPE target) {
    const int number = FormNumberOf(target);
    return number == FormNumberOf(forms::S100) || number == FormNumberOf(forms::S101) ||
           number == FormNumberOf(forms::S125);
}

int GifiImportPlanner::MinColumns() const {
    switch (m_kind) {
    case Kind::S3Part1:
        return 12;
    case Kind::S3Part3:
        return 5;
    case Kind::S6:
        return 7;
    case Kind::S8:
        return 16;
    default:
        return 2;
    }
}

double GifiImportPlanner::ReadAmount(const CString& field) {
    CString text = field;
    sundry::AmountField(text);
    std::string number;
    int i = 0;
    const int length = text.GetLength();
    if (i < length && (text[i] == '-' || text[i] == '+'))
        number += text[i++];
    bool point = false;
    for (; i < length; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            number += c;
        else if (c == '.' && !point) {
            point = true;
            number += c;
        } else
            break;
    }
    // Digits, a sign and one point only: no exponent, hexadecimal or
    // "inf" reaches strtod.
    return std::strtod(number.c_str(), nullptr);
}

std::int64_t GifiImportPlanner::ReadGifiCode(const CString& field) {
    // Beyond every range of codes, and far from overflowing.
    constexpr std::int64_t kLargeCode = 1000000000000LL;
    int i = 0;
    const int length = field.GetLength();
    while (i < length && (field[i] < '0' || field[i] > '9'))
        ++i;
    std::int64_t code = 0;
    for (; i < length && field[i] >= '0' && field[i] <= '9'; ++i)
        code = code >= kLargeCode ? kLargeCode : code * 10 + (field[i] - '0');
    return code;
}

std::optional<double> GifiImportPlanner::ReadDate(const CString& field, int dateFormat) {
    const CString date = sundry::ConvertToStandardDate(field, dateFormat);
    if (date.GetLength() != 10 || date[4] != '/' || date[7] != '/')
        return std::nullopt;
    int year = 0, month = 0, day = 0;
    if (!ImportDigitsAt(date, 0, 4, &year) || !ImportDigitsAt(date, 5, 2, &month) ||
        !ImportDigitsAt(date, 8, 2, &day))
        return std::nullopt;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > ImportDaysInMonth(year, month))
        return std::nullopt;
    return double(ImportDaysFromCivil(year, unsigned(month), unsigned(day)) -
                  ImportDaysFromCivil(1899, 12, 30));
}

bool GifiImportPlanner::AddRow(const CsvParser::Row& fields, GifiImportSink& sink) {
    if (m_kind == Kind::None)
        return false;
    if (m_kind == Kind::Balance || m_kind == Kind::Income) {
        const std::int64_t code = ReadGifiCode(ImportFieldOf(fields, 1));
        if (code == 0)
            return false;
        AddGifiRow(code, fields, sink);
        return true;
    }
    AddScheduleRow(fields, sink);
    return true;
}

void GifiImportPlanner::AddGifiRow(std::int64_t code, const CsvParser::Row& fields,
                                   GifiImportSink& sink) {
    const bool balance = m_kind == Kind::Balance;
    if (balance ? code < 1000 || code > 3849 : code < 8000 || code > 9999)
        return;
    if (balance ? IsImportListed(kBalanceTotals, code) : IsImportListed(kIncomeTotals, code))
        return;
    // Whole dollars as a 64-bit number: a large corporation's amounts pass
    // the 32-bit range; what is no number within 64 bits skips the row.
    const double rounded = RoundTo(ReadAmount(ImportFieldOf(fields, 2)), 0);
    if (!(std::fabs(rounded) < 9.2e18))
        return;
    const auto amount = static_cast<std::int64_t>(rounded);
    int page = 1;
    if (balance)
        page = code >= kEquityFirstCode ? 2 : 1;
    else if (code >= 8520 && code <= 9659)
        page = 2;
    else if ((code >= 9660 && code <= 9970) || code >= 9975)
        page = 3;

    // The fixed cells: the amount alone.
    const cells::Address* fixed = nullptr;
    if (balance) {
        if (code == 1000 || code == 3500)
            fixed = m_balanceSheetIsOpening ? &cells::S101GifiFixedLeft : &cells::S100GifiFixedLeft;
        else if (code == 2600 || code == 3660)
            fixed = m_balanceSheetIsOpening ? &cells::S101GifiFixedRight
                                            : &cells::S100GifiFixedRight;
    } else {
        switch (code) {
        case 8000:
        case 9660:
            fixed = &cells::S125GifiFixedLeft;
            break;
        case 8300:
        case 9370:
            fixed = &cells::S125GifiFixedRight;
            break;
        case 9976:
            fixed = &cells::S125Gifi9976;
            break;
        case 9980:
            fixed = &cells::S125Gifi9980;
            break;
        case 9985:
            fixed = &cells::S125Gifi9985;
            break;
        case 9990:
            fixed = &cells::S125Gifi9990;
            break;
        case 9995:
            fixed = &cells::S125Gifi9995;
            break;
        default:
            if (code >= 9975)
                fixed = &cells::S125GifiFixedRight;
            break;
        }
    }
    if (fixed) {
        if (!sink.HasPage(page))
            return;
        sink.EnterWhole(page, fixed->firstRow, fixed->firstCol, amount);
        ++m_imported;
        return;
    }
    if (PlaceInGroup(page, int(code), amount, sink))
        return;
    // A full asset or liability group continues on page 3.
    if (balance && code <= 3499)
        PlaceInGroup(3, int(code), amount, sink);
}

bool GifiImportPlanner::PlaceInGroup(int page, int code, std::int64_t amount,
                                     GifiImportSink& sink) {
    if (!sink.HasPage(page))
        return false;
    bool left;
    const cells::Address* place;
    if (m_kind == Kind::Balance) {
        left = code <= 2599 || (code >= kEquityFirstCode && code <= 3640);
        if (m_balanceSheetIsOpening)
            place = left ? &cells::S101GifiLeftGroup : &cells::S101GifiRightGroup;
        else
            place = left ? &cells::S100GifiLeftGroup : &cells::S100GifiRightGroup;
    } else {
        left = code <= 8299 || (code >= 8520 && code <= 9369) || (code >= 9661 && code <= 9970);
        place = left ? &cells::S125GifiLeftGroup : &cells::S125GifiRightGroup;
    }
    const ImportGroup group = ImportGroupOf(*place);
    int found = -1;
    int empty = -1;
    for (int row = group.firstRow; row <= kLastGroupRow; ++row) {
        if (sink.GetCellValue(page, row, group.code) == code) {
            found = row;
            break;
        }
        if (empty < 0 && sink.GetCellText(page, row, group.description).IsEmpty() &&
            sink.GetCellValue(page, row, group.code) == 0 &&
            sink.GetCellValue(page, row, group.amount) == 0 &&
            sink.GetCellValue(page, row, group.next) == 0)
            empty = row;
    }
    const int row = found >= 0 ? found : empty;
    if (row < 0)
        return false;
    sink.EnterWhole(page, row, group.code, code);
    sink.EnterWhole(page, row, group.amount, amount);
    CString text;
    text.Format("%d", code);
    sink.CheckCode(page, row, group.code, text);
    ++m_imported;
    return true;
}

void GifiImportPlanner::AddScheduleRow(const CsvParser::Row& fields, GifiImportSink& sink) {
    const int n = ++m_rowNumber;
    int maxRows = 0;
    switch (m_kind) {
    case Kind::S3Part1:
        maxRows = 50;
        if (n == 11) {
            m_page = 4;
            m_row = cells::S3ImportPart1Field1.firstRow;
        }
        break;
    case Kind::S3Part3:
        maxRows = 100;
        if (n == 12) {
            m_page = 5;
            m_row = cells::S3ImportPart3Field1.firstRow;
        }
        break;
    case Kind::S6:
        maxRows = 300;
        if (n == 19 || n == 101 || n == 201) {
            m_page = n == 19 ? 6 : n == 101 ? 7 : 8;
            m_row = cells::S6ImportField1.firstRow;
        }
        break;
    case Kind::S8:
        maxRows = kSchedule8MaxRows;
        if (n == 23) {
            m_page = 3;
            m_row = cells::S8ImportField1.firstRow;
        }
        break;
    default:
        return;
    }
    if (n > maxRows) {
        if (m_kind == Kind::S8)
            m_rowsDropped = true;
        return;
    }
    // A page the template lacks drops its rows without a word.
    if (sink.HasPage(m_page)) {
        m_wrote = false;
        switch (m_kind) {
        case Kind::S3Part1:
            AddS3Part1(fields, sink);
            break;
        case Kind::S3Part3:
            AddS3Part3(fields, sink);
            break;
        case Kind::S6:
            AddS6(fields, sink);
            break;
        default:
            AddS8(fields, sink);
            break;
        }
        if (m_wrote)
            ++m_imported;
    }
    ++m_row;
}

void GifiImportPlanner::AddS3Part1(const CsvParser::Row& fields, GifiImportSink& sink) {
    using namespace cells;
    const int first = S3ImportPart1Field1.firstRow;
    const int r = m_row;
    WriteText(fields, 1, r, S3ImportPart1Field1.firstCol, sink);
    WriteText(fields, 2, r, S3ImportPart1Field2.firstCol, sink);
    WriteText(fields, 3, r, S3ImportPart1Field3.firstCol, sink);
    WriteDate(fields, 4, r, S3ImportPart1Field4.firstCol, sink);
    WriteText(fields, 5, r, S3ImportPart1Field5.firstCol, sink);
    WriteText(fields, 6, r, S3ImportPart1Field6.firstCol, sink);
    WriteAmount(fields, 7, r, S3ImportPart1Field7.firstCol, true, sink);
    // The band below the table: 24 rows down on page 1, 54 on page 4.
    const int d = m_rowNumber <= 10 ? S3ImportPart1Field8.firstRow - first
                                    : S3ImportPart1Page4Band.firstRow - first;
    const Address* band[] = {&S3ImportPart1Field8, &S3ImportPart1Field9, &S3ImportPart1Field10,
                             &S3ImportPart1Field11, &S3ImportPart1Field12};
    for (int i = 0; i < 5; ++i)
        WriteAmount(fields, 8 + i, r + d, band[i]->firstCol, true, sink);
}

void GifiImportPlanner::AddS3Part3(const CsvParser::Row& fields, GifiImportSink& sink) {
    using namespace cells;
    const int r = m_row;
    WriteText(fields, 1, r, S3ImportPart3Field1.firstCol, sink);
    WriteText(fields, 2, r, S3ImportPart3Field2.firstCol, sink);
    WriteDate(fields, 3, r, S3ImportPart3Field3.firstCol, sink);
    WriteAmount(fields, 4, r, S3ImportPart3Field4.firstCol, true, sink);
    WriteAmount(fields, 5, r, S3ImportPart3Field5.firstCol, true, sink);
}

void GifiImportPlanner::AddS6(const CsvParser::Row& fields, GifiImportSink& sink) {
    using namespace cells;
    const int r = m_row;
    WriteAmount(fields, 1, r, S6ImportField1.firstCol, true, sink);
    WriteText(fields, 2, r, S6ImportField2.firstCol, sink);
    WriteText(fields, 3, r, S6ImportField3.firstCol, sink);
    WriteDate(fields, 4, r, S6ImportField4.firstCol, sink);
    WriteAmount(fields, 5, r, S6ImportField5.firstCol, true, sink);
    WriteAmount(fields, 6, r, S6ImportField6.firstCol, true, sink);
    WriteAmount(fields, 7, r, S6ImportField7.firstCol, true, sink);
}

void GifiImportPlanner::AddS8(const CsvParser::Row& fields, GifiImportSink& sink) {
    using namespace cells;
    const int r = m_row;
    const int first = S8ImportField1.firstRow;
    // Field 1, the class number, is kept as written (14.1).
    WriteAmount(fields, 1, r, S8ImportField1.firstCol, false, sink);
    const Address* amounts[] = {&S8ImportField2, &S8ImportField3, &S8ImportField4,
                                &S8ImportField5, &S8ImportField6, &S8ImportField7,
                                &S8ImportField8, &S8ImportField9};
    for (int i = 0; i < 8; ++i)
        WriteAmount(fields, 2 + i, r, amounts[i]->firstCol, true, sink);
    const Address* flags[] = {&S8ImportField10, &S8ImportField11};
    for (int i = 0; i < 2; ++i) {
        const bool yes = ImportFieldOf(fields, 10 + i).CompareNoCase("Y") == 0;
        sink.EnterText(m_page, r, flags[i]->firstCol, yes ? "X" : " ");
        m_wrote = true;
    }
    const Address* lower[] = {&S8ImportField12, &S8ImportField13, &S8ImportField14};
    for (int i = 0; i < 3; ++i)
        WriteAmount(fields, 12 + i, r + lower[i]->firstRow - first, lower[i]->firstCol, true,
                    sink);
    // Line 212 only for the class and rate pairs that have one.
    const double cls = ReadAmount(ImportFieldOf(fields, 1));
    const double rate = ReadAmount(ImportFieldOf(fields, 15));
    for (const ImportClassRate& pair : kS8Line212Pairs)
        if (std::fabs(pair.cls - cls) < 1e-9 && std::fabs(pair.rate - rate) < 1e-9) {
            WriteAmount(fields, 15, r + S8ImportField15.firstRow - first,
                        S8ImportField15.firstCol, false, sink);
            break;
        }
    CString line217 = ImportFieldOf(fields, 16);
    sundry::AmountField(line217);
    if (!line217.IsEmpty())
        WriteAmount(fields, 16, r + S8ImportField16.firstRow - first, S8ImportField16.firstCol,
                    true, sink);
}

void GifiImportPlanner::WriteText(const CsvParser::Row& fields, int field, int row, int col,
                                  GifiImportSink& sink) {
    sink.EnterText(m_page, row, col, ImportFieldOf(fields, field));
    m_wrote = true;
}

void GifiImportPlanner::WriteAmount(const CsvParser::Row& fields, int field, int row, int col,
                                    bool round, GifiImportSink& sink) {
    double value = ReadAmount(ImportFieldOf(fields, field));
    if (round)
        value = RoundTo(value, 0);
    // Digits beyond a double's range: no amount to enter.
    if (!std::isfinite(value))
        return;
    sink.EnterAmount(m_page, row, col, value);
    m_wrote = true;
}

void GifiImportPlanner::WriteDate(const CsvParser::Row& fields, int field, int row, int col,
                                  GifiImportSink& sink) {
    const std::optional<double> serial = ReadDate(ImportFieldOf(fields, field), m_dateFormat);
    if (serial)
        sink.EnterAmount(m_page, row, col, *serial);
    else
        sink.EnterText(m_page, row, col, "");
    m_wrote = true;
}
