#include "Ledgerly/forms/InplaceEditorRules.h"

#include "Ledgerly/forms/PickLists.h"
#include "Ledgerly/forms/SmallHelpers.h"

#include <cstdlib>

namespace {

struct DateMask {
    const char* mask;
    const char* empty;
};
// Upper-case M is the month, lower-case m the minute.
constexpr DateMask kDateMasks[] = {
    {"YYYY/MM/DD", "0000/00/00"}, {"MM/DD", "00/00"},       {"YYYY/MM", "0000/00"},
    {"hh:mm", "00:00"},           {"hh:mm:ss", "00:00:00"},
};

bool SameNoCase(const CString& a, const char* b) {
    return a.CompareNoCase(b) == 0;
}

CString OrEmptyText(const CString& value, const char* empty) {
    return value.IsEmpty() ? CString(empty) : value;
}

// The pick list's pixel adjustment beyond the editors' one pixel.
constexpr int kListTopUp = 3, kListRightOut = 1, kListBottomUp = 2;

} // namespace

EditorChoice ChooseEditor(const CString& format, const CString& valueIn, BOOL wordWrap) {
    CString value = valueIn;
    value.Trim();
    EditorChoice choice;
    for (const DateMask& date : kDateMasks) {
        if (SameNoCase(format, date.mask)) {
            choice.kind = EditorKind::Date;
            choice.mask = date.mask;
            choice.text = OrEmptyText(value, date.empty);
            return choice;
        }
    }
    using namespace editor_masks;
    if (SameNoCase(format, kSocialInsurance)) {
        choice.kind = EditorKind::SocialInsurance;
        choice.mask = kSocialInsurance;
        // A value whose leading number is 0 (zeros, or letters first) shows
        // the empty pattern.
        choice.text = !value.IsEmpty() && std::atoi(value.GetString()) != 0
                          ? value
                          : CString(kSocialInsuranceEmpty);
        return choice;
    }
    if (SameNoCase(format, kTelephone)) {
        choice.kind = EditorKind::Telephone;
        choice.mask = kTelephone;
        choice.text = OrEmptyText(value, kTelephoneEmpty);
        return choice;
    }
    if (SameNoCase(format, kBusinessNumber)) {
        choice.kind = EditorKind::BusinessNumber;
        choice.mask = kBusinessNumber;
        choice.text = OrEmptyText(value, kBusinessNumberEmpty);
        return choice;
    }
    if (SameNoCase(format, kPostalCode)) {
        choice.kind = EditorKind::PostalCode;
        choice.mask = kPostalCode;
        choice.literal = kPostalCodeLiteral;
        choice.text = OrEmptyText(value, kPostalCodeEmpty);
        return choice;
    }
    if (FindPickListSource(format).source != PickListSource::None) {
        choice.kind = EditorKind::PickList;
        choice.text = value;
        return choice;
    }
    if (SameNoCase(format, kIndustryCodeList) || SameNoCase(format, kSicCodeList)) {
        choice.kind = EditorKind::IndustryCode;
        return choice;
    }
    if (IsNumberFormat(format)) {
        choice.kind = EditorKind::Numeric;
        choice.text = value;
        if (choice.text.Right(1) == "%")
            choice.text = choice.text.Left(choice.text.GetLength() - 1);
        return choice;
    }
    choice.kind = wordWrap ? EditorKind::MultiLine : EditorKind::AutoComplete;
    choice.text = value;
    return choice;
}

RECT PlaceEditor(const CString& format, EditorKind kind, RECT cell) {
    RECT place = cell;
    if (format != "CELL_FORMAT_PROVINCES") {
        ++place.left;
        ++place.top;
    }
    if (kind == EditorKind::PickList) {
        place.top -= kListTopUp;
        place.right += kListRightOut;
        place.bottom -= kListBottomUp;
    }
    return place;
}

BOOL IsEditorModified(bool anyVisible, EditorKind kind, const CString& text, BOOL modifiedFlag) {
    if (!anyVisible || kind == EditorKind::PickList)
        return TRUE;
    // The date edit's defaults count as typed; any other date it holds
    // counts by its flag, as every edit's does, so a typed date commits.
    if (kind == EditorKind::Date && (text == "00:00" || text == "23:59"))
        return TRUE;
    return modifiedFlag;
}

int PasteKindOf(EditorKind kind) {
    switch (kind) {
    case EditorKind::Date:
        return 0;
    case EditorKind::Telephone:
        return 1;
    case EditorKind::PostalCode:
        return 2;
    case EditorKind::BusinessNumber:
        return 3;
    case EditorKind::SocialInsurance:
        return 4;
    case EditorKind::AutoComplete:
    case EditorKind::Numeric:
    case EditorKind::MultiLine:
        return -1;
    default:
        return -2;
    }
}

bool DropsDownByItself(FORM_TYPE form) {
    return form == forms::S100 || form == forms::S101 || FormNumberOf(form) == forms::S125;
}
