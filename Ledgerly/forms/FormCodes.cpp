#include "Ledgerly/forms/FormCodes.h"

#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Sundry/Files.h"
#include "platform/message_format.h"
#include "platform/string_table.h"

#include <array>
#include <iterator>

namespace {

using namespace forms;

// The folder titles of the forms tree and the strings that name them.
struct FolderTitle {
    int number;
    UINT stringId;
};
constexpr FolderTitle kFolderTitles[] = {{0, IDS_FOLDER_GIFI},
                                         {1, IDS_FOLDER_OTHER_WORKSHEETS},
                                         {2, IDS_FOLDER_FEDERAL_FORMS},
                                         {3, IDS_FOLDER_PROVINCIAL_FORMS},
                                         {4, IDS_FOLDER_REPORT},
                                         {239, IDS_FOLDER_ALBERTA_AT1}};

// The code name of each form number, null where the number has none.
constexpr std::array<const char*, kHighestFormNumber + 1> MakeNameIndex() {
    std::array<const char*, kHighestFormNumber + 1> names{};
    for (const FormCode& entry : kFormCodes)
        names[static_cast<std::size_t>(entry.number)] = entry.code;
    return names;
}
constexpr std::array<const char*, kHighestFormNumber + 1> kNameByNumber = MakeNameIndex();

// The forms with a fixed e-file code; every other code is a schedule's
// number.
struct FixedEfileCode {
    FORM_TYPE form;
    const char* code;
};
constexpr FixedEfileCode kFixedEfileCodes[] = {
    {T2, "200"},    {T661, "032"},  {T666, "425"},  {T1131, "047"}, {T1177, "048"},
    {T1196, "422"}, {T1197, "423"}, {T1263, "030"}, {T1145, "061"}, {T1146, "062"}};

struct FormRange {
    int first;
    int last;
};
constexpr FormRange Single(FORM_TYPE form) {
    return {form, form};
}

constexpr FormRange kNumberedCopyForms[] = {
    Single(S60),   Single(S125),    Single(S388),     {S550, S564},   Single(S569),
    {T1131, T1197}, Single(T1263),  Single(S547),     Single(T106SLIP), Single(S490),
    Single(T1145), Single(T1146),   Single(S1AUTO),   Single(S71),    Single(S72),
    Single(T1134SUPP), Single(S570), Single(S78),     Single(S74)};

// Form 25 is the EFILE worksheet: a title, but no code name.
constexpr int kEfileWorksheet = 25;

constexpr FormRange kNotSelectable[] = {
    {kEfileWorksheet, kEfileWorksheet},
    Single(T2005), Single(T2DD), Single(S10), Single(S37), Single(S46), {S342, S345},
    {S361, S365}, Single(S382), Single(S400), Single(S401), Single(S410), Single(S420),
    Single(S424), Single(S426), Single(S441), Single(S460), Single(S480), Single(S501),
    {S514, S516}, Single(S546), Single(S548), Single(S562), {T2WS1, T2WS3}, Single(T1002),
    Single(T1249), Single(T1296), {T2010, T2142}, Single(S547), Single(S490), Single(S391),
    Single(S393), {AS5, AS9SUPP}, Single(AS14), Single(AS9WS), Single(S89), Single(AS14WS),
    Single(S65), Single(t217)};

// The forms filed apart from the T2. The numbers are the ones the e-file
// and submission code handle separately: T2054 and the elections T2057 to
// T2059 beside them, S89 and T217.
constexpr FORM_TYPE kSeparatelyFiled[] = {T2054, T2057, T2058, T2059, S89, t217};

template <std::size_t N>
bool InRanges(const FormRange (&ranges)[N], long long value) {
    for (const FormRange& range : ranges)
        if (value >= range.first && value <= range.last)
            return true;
    return false;
}

bool AllDigits(const CString& text) {
    if (text.IsEmpty())
        return false;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// A copy or page number: digits, at most 32767; -1 otherwise.
int SmallNumber(const CString& digits) {
    if (!AllDigits(digits))
        return -1;
    long value = 0;
    for (int i = 0; i < digits.GetLength(); ++i) {
        value = value * 10 + (digits[i] - '0');
        if (value > 0x7FFF)
            return -1;
    }
    return static_cast<int>(value);
}

// The code name of a form number, null where there is none.
const char* NameOfNumber(int number) {
    if (number < 0 || number > kHighestFormNumber)
        return nullptr;
    return kNameByNumber[static_cast<std::size_t>(number)];
}

CString WithoutCopyPart(CString name) {
    const int copy = name.Find("__");
    return copy >= 0 ? name.Left(copy) : name;
}

int CategoryRank(FORM_TYPE form) {
    if (sundry::IsSlipForm(form))
        return 0;
    if (sundry::IsFederalForm(form))
        return 1;
    if (sundry::IsProvincialForm(form))
        return 2;
    if (sundry::IsAlbertaAT1(form))
        return 3;
    if (sundry::IsWorksheetForm(form))
        return 4;
    return 100;
}

} // namespace

CString GetFormCodeName(FORM_TYPE form) {
    const std::uint32_t value = static_cast<std::uint32_t>(form);
    const int number = FormNumberOf(form);
    // A negative value carries no copy part.
    const bool hasCopy = static_cast<std::int32_t>(form) > 0xFFFF;
    for (const FolderTitle& folder : kFolderTitles)
        if (folder.number == number && (hasCopy || value == static_cast<std::uint32_t>(number)))
            return LoadResourceString(folder.stringId);
    CString name = hasCopy || static_cast<std::int32_t>(form) >= 0 ? NameOfNumber(number) : "";
    if (hasCopy) {
        CString copy;
        copy.Format("__%u", value >> 16);
        name += copy;
    }
    return name;
}

FORM_TYPE GetFormTypeFromName(const CString& name, int* page) {
    if (page)
        *page = -1;
    CString rest = name;
    const int last = rest.ReverseFind('_');
    if (last > 0 && rest[last - 1] != '_') {
        const CString tail = rest.Mid(last + 1);
        if (tail.IsEmpty() || AllDigits(tail)) {
            const int pageNumber = tail.IsEmpty() ? 0 : SmallNumber(tail);
            if (pageNumber < 0)
                return FORM_TYPE(-1);
            rest = rest.Left(last);
            if (page)
                *page = pageNumber;
        }
    }
    int copy = 0;
    const int copyAt = rest.Find("__");
    if (copyAt >= 0) {
        copy = SmallNumber(rest.Mid(copyAt + 2));
        if (copy < 0)
            return FORM_TYPE(-1);
        rest = rest.Left(copyAt);
    }
    for (const FormCode& entry : kFormCodes)
        if (rest.CompareNoCase(entry.code) == 0)
            return MakeFormCopy(FORM_TYPE(entry.number), copy);
    return FORM_TYPE(-1);
}

CString GetFormTitle(FORM_TYPE form, CString* subtitle, int copyIndex) {
    CString title;
    if (static_cast<std::int32_t>(form) == kEfileWorksheet) {
        title = FormatMessageText(IDS_WORKSHEET_TITLE, {"EFILE"});
        if (subtitle)
            *subtitle = title;
    } else {
        const CString value = sundry::GetFileString("TITLES", WithoutCopyPart(GetFormCodeName(form)));
        const int comma = value.Find(',');
        title = comma >= 0 ? value.Left(comma) : value;
        if (subtitle)
            *subtitle = comma >= 0 ? value.Mid(comma + 1) : CString();
    }
    if (copyIndex != -1 && FindNumberedCopyForm(form) == 0) {
        CString number;
        number.Format("-#%d", copyIndex + 1);
        title += number;
    }
    return title;
}

CString GetFormEfileCode(FORM_TYPE form) {
    const int number = FormNumberOf(form);
    for (const FixedEfileCode& fixed : kFixedEfileCodes)
        if (fixed.form == number)
            return fixed.code;
    return PadLeftZeros(GetFormTitle(form, nullptr, -1).Mid(1), 3);
}

FORM_TYPE GetFormTypeFromEfileCode(const CString& code) {
    for (const FixedEfileCode& fixed : kFixedEfileCodes)
        if (code == fixed.code)
            return fixed.form;
    CString schedule;
    schedule.Format("S%d", std::atoi(code));
    return GetFormTypeFromName(schedule, nullptr);
}

int FindNumberedCopyForm(FORM_TYPE form) {
    return InRanges(kNumberedCopyForms, FormNumberOf(form)) ? 0 : -1;
}

BOOL IsOptionalForm(FORM_TYPE form) {
    const int number = FormNumberOf(form);
    return !sundry::IsFormTitle(form) && number != T2 && number != INFO;
}

BOOL IsSeparatelyFiledForm(FORM_TYPE form) {
    for (FORM_TYPE separate : kSeparatelyFiled)
        if (form == separate)
            return TRUE;
    return FALSE;
}

BOOL IsSelectableForm(FORM_TYPE form) {
    return !InRanges(kNotSelectable, static_cast<std::int32_t>(form));
}

int CompareFormCategory(FORM_TYPE a, FORM_TYPE b) {
    const int rankA = CategoryRank(a);
    const int rankB = CategoryRank(b);
    return rankA > rankB ? 1 : rankA < rankB ? -1 : 0;
}
