#include "Ledgerly/shell/AddressRecord.h"

#include "Ledgerly/forms/SmallHelpers.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/res/ResourceIds.h"
#include "platform/message_format.h"
#include "platform/string_table.h"

namespace {

constexpr int kLineWidth = 30;
constexpr int kCodeWidth = 2;
constexpr int kPostalWidth = 10;

// Takes the next width characters off the front of rest.
CString TakeField(CString& rest, int width) {
    const CString field = rest.Left(width);
    rest = rest.Mid(std::min(width, rest.GetLength()));
    return field;
}

CString Trimmed(CString text) {
    text.Trim();
    return text;
}

AddressProblem Problem(const CString& message, int control) {
    return AddressProblem{message, control};
}

CString Enter(const char* what) {
    return FormatMessageText(LoadResourceString(IDS_PLEASE_ENTER), {what});
}
CString TooLong(const char* what, int width) {
    return FormatMessageText(LoadResourceString(IDS_LINE_TOO_LONG), {what, width});
}
CString Invalid(const char* what) {
    return FormatMessageText(LoadResourceString(IDS_VALUE_INVALID), {what});
}
CString Select(const char* what) {
    return FormatMessageText(LoadResourceString(IDS_ADDRESS_SELECT), {what});
}

// A line's length and characters; empty when it passes.
bool LineFails(const CString& text, const char* what, int control, AddressProblem* problem) {
    if (text.GetLength() > kLineWidth) {
        *problem = Problem(TooLong(what, kLineWidth), control);
        return true;
    }
    if (!HasOnlyAllowedChars(text)) {
        *problem = Problem(Invalid(what), control);
        return true;
    }
    return false;
}

} // namespace

AddressFields SplitAddressRecord(const CString& record) {
    AddressFields fields;
    CString rest = record;
    fields.line1 = Trimmed(TakeField(rest, kLineWidth));
    fields.line2 = Trimmed(TakeField(rest, kLineWidth));
    fields.city = Trimmed(TakeField(rest, kLineWidth));
    fields.province = Trimmed(TakeField(rest, kCodeWidth));
    fields.country = Trimmed(TakeField(rest, kCodeWidth));
    fields.postal = Trimmed(rest);
    return fields;
}

CString BuildAddressRecord(const AddressFields& fields) {
    CString postal = fields.postal;
    postal.Remove(' ');
    return PadText(fields.line1, " ", kLineWidth, FALSE) +
           PadText(fields.line2, " ", kLineWidth, FALSE) +
           PadText(fields.city, " ", kLineWidth, FALSE) +
           PadText(fields.province, " ", kCodeWidth, FALSE) +
           PadText(fields.country, " ", kCodeWidth, FALSE) +
           PadText(postal, " ", kPostalWidth, FALSE);
}

bool CheckAddressEntry(AddressEntry entry, CString* record, AddressProblem* problem) {
    entry.line1.Trim();
    entry.line2.Trim();
    entry.city.Trim();
    entry.otherCode.Trim();
    entry.postal.Trim();
    AddressFields fields;
    if (entry.line1.IsEmpty()) {
        *problem = Problem(Enter("Address"), IDC_ADDRESS_LINE1);
        return false;
    }
    if (LineFails(entry.line1, "Address", IDC_ADDRESS_LINE1, problem) ||
        LineFails(entry.line2, "Address", IDC_ADDRESS_LINE2, problem))
        return false;
    if (entry.city.IsEmpty()) {
        *problem = Problem(Enter("City"), IDC_ADDRESS_CITY);
        return false;
    }
    if (LineFails(entry.city, "City", IDC_ADDRESS_CITY, problem))
        return false;
    fields.line1 = entry.line1;
    fields.line2 = entry.line2;
    fields.city = entry.city;

    if (entry.provinceIndex < 0) {
        *problem = Problem(Select("Province"), IDC_ADDRESS_PROVINCE);
        return false;
    }
    if (entry.provinceIndex != entry.provinceCount - 1) {
        fields.province = entry.provinceItem.Left(kCodeWidth);
    } else if (entry.otherCode.IsEmpty()) {
        *problem = Problem("Please enter provincial code.", IDC_ADDRESS_OTHER_CODE);
        return false;
    } else if (entry.otherCode.GetLength() > kCodeWidth) {
        *problem = Problem("The length of provincial code is 2.", IDC_ADDRESS_OTHER_CODE);
        return false;
    } else {
        fields.province = entry.otherCode;
    }
    if (entry.countryIndex < 0) {
        *problem = Problem(Select("Country"), IDC_ADDRESS_COUNTRY);
        return false;
    }
    fields.country = entry.countryItem.Left(kCodeWidth);

    CString postal = entry.postal;
    postal.Remove(' ');
    if (postal.IsEmpty()) {
        *problem = Problem(Enter("Postal Code"), IDC_ADDRESS_POSTAL);
        return false;
    }
    if (postal.GetLength() > kPostalWidth) {
        *problem = Problem(TooLong("Postal Code", kPostalWidth), IDC_ADDRESS_POSTAL);
        return false;
    }
    if (!MatchesFieldType(postal, "*AN")) {
        *problem = Problem(Invalid("Postal Code"), IDC_ADDRESS_POSTAL);
        return false;
    }
    fields.postal = postal;
    *record = BuildAddressRecord(fields);
    return true;
}
