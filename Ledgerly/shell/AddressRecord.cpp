#include "Ledgerly/shell/AddressRecord.h"

#include "Ledgerly/forms/SmallHelpers.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/res/ResourceIds.h"
#include "platform/message_format.h"
#include "platform/string_table.h"

namespace {

constexpr int kAddressLineWidth = 30;
constexpr int kAddressCodeWidth = 2;
constexpr int kAddressPostalWidth = 10;

// Takes the next width characters off the front of rest.
CString TakeAddressField(CString& rest, int width) {
    const CString field = rest.Left(width);
    rest = rest.Mid(std::min(width, rest.GetLength()));
    return field;
}

CString TrimmedAddressField(CString text) {
    text.Trim();
    return text;
}

AddressProblem AddressProblemAt(const CString& message, int control) {
    return AddressProblem{message, control};
}

CString PleaseEnter(const char* what) {
    return FormatMessageText(LoadResourceString(IDS_PLEASE_ENTER), {what});
}
CString LineTooLong(const char* what, int width) {
    return FormatMessageText(LoadResourceString(IDS_LINE_TOO_LONG), {what, width});
}
CString IsInvalid(const char* what) {
    return FormatMessageText(LoadResourceString(IDS_VALUE_INVALID), {what});
}
CString PleaseSelect(const char* what) {
    return FormatMessageText(LoadResourceString(IDS_ADDRESS_SELECT), {what});
}

// A line's length and characters; empty when it passes.
bool AddressLineFails(const CString& text, const char* what, int control, AddressProblem* problem) {
    if (text.GetLength() > kAddressLineWidth) {
        *problem = AddressProblemAt(LineTooLong(what, kAddressLineWidth), control);
        return true;
    }
    if (!HasOnlyAllowedChars(text)) {
        *problem = AddressProblemAt(IsInvalid(what), control);
        return true;
    }
    return false;
}

} // namespace

AddressFields SplitAddressRecord(const CString& record) {
    AddressFields fields;
    CString rest = record;
    fields.line1 = TrimmedAddressField(TakeAddressField(rest, kAddressLineWidth));
    fields.line2 = TrimmedAddressField(TakeAddressField(rest, kAddressLineWidth));
    fields.city = TrimmedAddressField(TakeAddressField(rest, kAddressLineWidth));
    fields.province = TrimmedAddressField(TakeAddressField(rest, kAddressCodeWidth));
    fields.country = TrimmedAddressField(TakeAddressField(rest, kAddressCodeWidth));
    fields.postal = TrimmedAddressField(rest);
    return fields;
}

CString BuildAddressRecord(const AddressFields& fields) {
    CString postal = fields.postal;
    postal.Remove(' ');
    return PadText(fields.line1, " ", kAddressLineWidth, FALSE) +
           PadText(fields.line2, " ", kAddressLineWidth, FALSE) +
           PadText(fields.city, " ", kAddressLineWidth, FALSE) +
           PadText(fields.province, " ", kAddressCodeWidth, FALSE) +
           PadText(fields.country, " ", kAddressCodeWidth, FALSE) +
           PadText(postal, " ", kAddressPostalWidth, FALSE);
}

bool CheckAddressEntry(AddressEntry entry, CString* record, AddressProblem* problem) {
    entry.line1.Trim();
    entry.line2.Trim();
    entry.city.Trim();
    entry.otherCode.Trim();
    entry.postal.Trim();
    AddressFields fields;
    if (entry.line1.IsEmpty()) {
        *problem = AddressProblemAt(PleaseEnter("Address"), IDC_ADDRESS_LINE1);
        return false;
    }
    if (AddressLineFails(entry.line1, "Address", IDC_ADDRESS_LINE1, problem) ||
        AddressLineFails(entry.line2, "Address", IDC_ADDRESS_LINE2, problem))
        return false;
    if (entry.city.IsEmpty()) {
        *problem = AddressProblemAt(PleaseEnter("City"), IDC_ADDRESS_CITY);
        return false;
    }
    if (AddressLineFails(entry.city, "City", IDC_ADDRESS_CITY, problem))
        return false;
    fields.line1 = entry.line1;
    fields.line2 = entry.line2;
    fields.city = entry.city;

    if (entry.provinceIndex < 0) {
        *problem = AddressProblemAt(PleaseSelect("Province"), IDC_ADDRESS_PROVINCE);
        return false;
    }
    if (entry.provinceIndex != entry.provinceCount - 1) {
        fields.province = entry.provinceItem.Left(kAddressCodeWidth);
    } else if (entry.otherCode.IsEmpty()) {
        *problem = AddressProblemAt("Please enter provincial code.", IDC_ADDRESS_OTHER_CODE);
        return false;
    } else if (entry.otherCode.GetLength() > kAddressCodeWidth) {
        *problem = AddressProblemAt("The length of provincial code is 2.", IDC_ADDRESS_OTHER_CODE);
        return false;
    } else {
        fields.province = entry.otherCode;
    }
    if (entry.countryIndex < 0) {
        *problem = AddressProblemAt(PleaseSelect("Country"), IDC_ADDRESS_COUNTRY);
        return false;
    }
    fields.country = entry.countryItem.Left(kAddressCodeWidth);

    CString postal = entry.postal;
    postal.Remove(' ');
    if (postal.IsEmpty()) {
        *problem = AddressProblemAt(PleaseEnter("Postal Code"), IDC_ADDRESS_POSTAL);
        return false;
    }
    if (postal.GetLength() > kAddressPostalWidth) {
        *problem = AddressProblemAt(LineTooLong("Postal Code", kAddressPostalWidth), IDC_ADDRESS_POSTAL);
        return false;
    }
    if (!MatchesFieldType(postal, "*AN")) {
        *problem = AddressProblemAt(IsInvalid("Postal Code"), IDC_ADDRESS_POSTAL);
        return false;
    }
    fields.postal = postal;
    *record = BuildAddressRecord(fields);
    return true;
}
