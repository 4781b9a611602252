#include "Ledgerly/shell/NewReturnRules.h"

#include "Ledgerly/Product.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/ProgramSettings.h"
#include "Sundry/FieldValidation.h"
#include "T2Data/FormCodeTable.h"
#include "platform/message_format.h"
#include "platform/responder.h"
#include "platform/string_table.h"

#include <cmath>

namespace {

constexpr const char* kDateFormat = "%Y/%m/%d";

// Periods shorter than a calendar year by more than a day prorate CCA.
constexpr double kFullYearDays = 363;

// The field's date; invalid status for a text that names no day.
COleDateTime ReadFieldDate(const CString& text) {
    COleDateTime value;
    if (!value.ParseDateTime(text))
        value.SetStatus(COleDateTime::invalid);
    return value;
}

bool IsWholeDate(const COleDateTime& value) {
    return value.GetStatus() == COleDateTime::valid;
}

double WholeDays(DATE value) {
    return std::floor(value);
}

NewReturnCheck Refuse(NewReturnCheck::Field focus, const CString& message) {
    NewReturnCheck check;
    check.focus = focus;
    check.message = message;
    check.icon = message.IsEmpty() ? 0 : MB_ICONWARNING;
    return check;
}

} // namespace

CString NewReturnPeriodText() {
    return GetShortAppTitle() + " supports Taxation Period: " +
           COleDateTime(kFirstSupportedDay).Format(kDateFormat) + " - " +
           COleDateTime(kLastSupportedDay).Format(kDateFormat);
}

CString UnsupportedPeriodMessage() {
    return FormatMessageText(LoadResourceString(IDS_UNSUPPORTED_PERIOD),
                             {product::kVersionText,
                              COleDateTime(kFirstSupportedDay).Format(kDateFormat),
                              COleDateTime(kLastSupportedDay).Format(kDateFormat),
                              MakerDownloadPage()});
}

CString ProposedTaxYearEnd(const CString& startText, const CString& endText) {
    if (endText != kEmptyDateText || sundry::IsDateEmpty(startText))
        return CString();
    const COleDateTime start = ReadFieldDate(startText);
    if (!IsWholeDate(start))
        return CString();
    const DATE day = WholeDays(start);
    return COleDateTime(day + GetDaysInTaxYear(day) - 1).Format(kDateFormat);
}

CString JurisdictionCode(const CString& item) {
    const int colon = item.Find(':');
    return colon >= 0 ? item.Left(colon) : item;
}

NewReturnCheck CheckNewReturnEntry(const NewReturnEntry& entry, const CString& naicsCode) {
    using Field = NewReturnCheck::Field;
    if (sundry::IsDateEmpty(entry.startText))
        return Refuse(Field::Start, FormatMessageText(LoadResourceString(IDS_PLEASE_ENTER),
                                                      {"Taxation Year Start Date"}));
    const COleDateTime start = ReadFieldDate(entry.startText);
    if (!IsWholeDate(start))
        return Refuse(Field::Start, "Taxation year start date is invalid.");
    // An empty end is left to the user without a word: the field proposes
    // a date as soon as it is entered.
    if (sundry::IsDateEmpty(entry.endText))
        return Refuse(Field::End, CString());
    const COleDateTime end = ReadFieldDate(entry.endText);
    if (!IsWholeDate(end))
        return Refuse(Field::End, "Taxation year end date is invalid.");
    const double first = WholeDays(start), last = WholeDays(end);
    if (last < first)
        return Refuse(Field::Start,
                      FormatMessageText(LoadResourceString(IDS_LINE_NOT_GREATER), {"060", "061"}));
    for (double day : {first, last})
        if (day < kFirstSupportedDay || day > kLastSupportedDay)
            return Refuse(day == first ? Field::Start : Field::End, UnsupportedPeriodMessage());
    if (entry.jurisdictionIndex < 0)
        return Refuse(Field::Jurisdiction, "Please select a Provincial or territorial jurisdiction.");

    NewReturnCheck check;
    check.answers.start = COleDateTime(first);
    check.answers.end = COleDateTime(last);
    check.answers.jurisdiction = JurisdictionCode(entry.jurisdictionItem);
    check.answers.naicsCode = naicsCode;
    if (last - first > kFullYearDays) {
        check.outcome = NewReturnCheck::Outcome::Accept;
        return check;
    }
    check.outcome = NewReturnCheck::Outcome::Ask;
    check.icon = MB_ICONINFORMATION;
    check.message = "The taxation period is not a full calendar year, and this will cause the CCA "
                    "(Line 217) prorated on " +
                    GetFormTitle(forms::S8) +
                    ". Do you continue to create your tax return?";
    return check;
}
