#include "Ledgerly/shell/FormsCatalog.h"

#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/shell/ProgramSettings.h"
#include "Sundry/FieldValidation.h"
#include "Sundry/FormKinds.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace forms_catalog {

namespace {

constexpr int kFirstCatalogueForm = 26;
constexpr int kLastForm = 307;
constexpr int kAlbertaFolder = 239;
constexpr FORM_TYPE kT2 = FORM_TYPE(26);

// Whether a form passes a catalogue button's test.
bool InCatalogue(int button, FORM_TYPE form) {
    switch (button) {
    case kAllForms:
        return true;
    case kFederalForms:
        return sundry::IsFederalForm(form) != 0;
    case kProvincialForms:
        return sundry::IsProvincialForm(form) != 0;
    case kGifiForms:
        return sundry::IsSlipForm(form) != 0;
    case kOtherForms:
        return sundry::IsWorksheetForm(form) != 0;
    case kAlbertaAT1:
        return sundry::IsAlbertaAT1(form) != 0;
    default:
        return false;
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Where the keyword matches the text, or -1.
int MatchAt(const CString& text, const CString& keyword) {
    const int found = text.Find(keyword);
    if (found >= 0)
        return found;
    if (text.GetLength() < 2 || text[0] != 's' || !IsDigit(text[1]))
        return -1;
    const CString spelled = "schedule" + text.Mid(1);
    if (spelled.Find(keyword) == 0)
        return 0;
    const int blank = keyword.Find(' ');
    if (blank >= 0 && sundry::IsAllNumber(keyword.Mid(blank + 1), 0)) {
        CString joined = keyword;
        joined.Remove(' ');
        if (spelled.Find(joined) == 0)
            return 0;
    }
    return -1;
}

} // namespace

int FormNumberKey(FORM_TYPE form) {
    switch (static_cast<int>(form)) {
    case 166: return 32;
    case 167: return 425;
    case 169: return 47;
    case 170: return 48;
    case 171:
    case 172: return 423;
    case 174: return 30;
    case 208: return 61;
    case 209: return 62;
    default: break;
    }
    const CString code = GetFormCodeName(form);
    return code.IsEmpty() ? 0 : std::atoi(static_cast<const char*>(code) + 1);
}

int CompareForms(FORM_TYPE a, FORM_TYPE b) {
    if (a == kT2 || b == kT2)
        return a == b ? 0 : (a == kT2 ? -1 : 1);
    if (const int category = CompareFormCategory(a, b))
        return category;
    const int ka = FormNumberKey(a), kb = FormNumberKey(b);
    if (ka > 0 && kb == 0)
        return -1;
    if (ka == 0 && kb > 0)
        return 1;
    if (ka > 0 && kb > 0 && ka != kb)
        return ka < kb ? -1 : 1;
    return GetFormCodeName(a).CompareNoCase(GetFormCodeName(b));
}

std::vector<FORM_TYPE> FillCatalogue(int button) {
    std::vector<FORM_TYPE> forms;
    for (int number = kFirstCatalogueForm; number <= kLastForm; ++number) {
        const FORM_TYPE form = FORM_TYPE(number);
        if (number == kAlbertaFolder || GetFormCodeName(form).IsEmpty() || !IsSelectableForm(form))
            continue;
        if (InCatalogue(button, form))
            forms.push_back(form);
    }
    std::stable_sort(forms.begin(), forms.end(),
                     [](FORM_TYPE a, FORM_TYPE b) { return CompareForms(a, b) < 0; });
    return forms;
}

std::vector<FORM_TYPE> SearchForms(const CString& keyword, int catalogueIndex,
                                   bool matchFromStart) {
    if (keyword.IsEmpty())
        return FillCatalogue(kAllForms);
    CString lowered = keyword;
    lowered.MakeLower();
    const int button = catalogueIndex >= 1 && catalogueIndex <= 4 ? kAllForms + catalogueIndex
                                                                  : kAllForms;
    std::vector<FORM_TYPE> forms;
    for (int number = 0; number <= kLastForm; ++number) {
        const FORM_TYPE form = FORM_TYPE(number);
        if (!IsSelectableForm(form) || !InCatalogue(button, form))
            continue;
        CString subtitle;
        CString text = GetFormTitle(form, &subtitle, -1) + " " + subtitle;
        text.MakeLower();
        const int at = MatchAt(text, lowered);
        if (at < 0 || (matchFromStart && at != 0))
            continue;
        forms.push_back(form);
    }
    return forms;
}

CString GetFilingNote(FORM_TYPE form) {
    const CString title = GetFormTitle(form, nullptr, -1);
    const CString submit = " is not submitted with T2. Submit via menu: Submit to Government> Submit ";
    switch (static_cast<int>(form)) {
    case 204: { // T106: its title's last word is left out
        const int blank = title.ReverseFind(' ');
        const CString shortened = blank < 0 ? title : title.Left(blank);
        return shortened + submit + shortened;
    }
    case 212: // RC59
    case 220: // T1135
    case 271: // T1134
    case 272: // CBC
        return title + submit + title;
    case 273: // T1044
        return title + " is not submitted with T2. It should be mailed in to Jonquiere Tax Centre. "
                       "Tick off box 1 in line 085 on T2.";
    default:
        break;
    }
    if (IsSeparatelyFiledForm(form))
        return title + " is not submitted with T2. Please print and mail it to CRA.";
    return CString();
}

bool NamesOntarioAnnualReturn(const CString& keyword) {
    const int length = keyword.GetLength();
    if (length < 3)
        return false;
    const CString last = keyword.Right(3);
    if (last != "546" && last != "548")
        return false;
    return length == 3 || !IsDigit(keyword[length - 4]);
}

CString OntarioAnnualReturnMessage() {
    // The Ontario business registry's address as the Ministry's own form
    // instructions give it ("Ontario.ca/BusinessRegistry"; read 17 December
    // 2026 in a stored copy of the instructions for the Initial Return /
    // Notice of Change / Annual Return). No stored page of ServiceOntario's
    // confirmed its telephone and TTY numbers that day, so their settings
    // are empty until an installation fills them in.
    const CString address = ReadProgramSetting("OntarioRegistryAddress",
                                               "https://www.ontario.ca/businessregistry");
    const auto joined = [](const char* first, const char* second) {
        const CString a = ReadProgramSetting(first, ""), b = ReadProgramSetting(second, "");
        return a.IsEmpty() || b.IsEmpty() ? a + b : a + " or " + b;
    };
    return "As of May 15, 2021, you can no longer file the Ontario Corporations Information Act "
           "annual returns, forms T2SCH546 and T2SCH548, with the Canada Revenue Agency. For "
           "updated information on filing an Ontario corporation annual return, go to " +
           address + " or contact ServiceOntario at: \n\nTelephone: " +
           joined("OntarioTelephone1", "OntarioTelephone2") +
           "\nTTY: " + joined("OntarioTty1", "OntarioTty2");
}

CString Caption() {
    return "Forms - " + GetAppTitle(FALSE);
}

bool KeywordRest::OnChange(const CString&) {
    if (m_running)
        return false;
    m_running = true;
    return true;
}

bool KeywordRest::OnTick(const CString& keyword) {
    if (!m_running)
        return false;
    if (keyword != m_last) {
        m_last = keyword;
        return false;
    }
    m_running = false;
    return true;
}

std::vector<FORM_TYPE> ChooseForms(const std::vector<FORM_TYPE>& rows,
                                   const std::vector<int>& selected) {
    std::vector<FORM_TYPE> chosen;
    if (rows.empty())
        return chosen;
    std::vector<int> inListOrder = selected;
    std::sort(inListOrder.begin(), inListOrder.end());
    for (int row : inListOrder)
        if (row >= 0 && row < static_cast<int>(rows.size()))
            chosen.push_back(rows[static_cast<std::size_t>(row)]);
    if (selected.empty() && rows.size() == 1)
        chosen.push_back(rows.front());
    return chosen;
}

} // namespace forms_catalog
