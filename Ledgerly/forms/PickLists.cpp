#include "Ledgerly/forms/PickLists.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Sundry/Files.h"
#include "Sundry/NumberHelpers.h"
#include "Sundry/ReferenceLists.h"
#include "Sundry/TextHelpers.h"
#include "T2Data/ContractCells.h"
#include "platform/folders.h"
#include "platform/string_table.h"

#include <cstdlib>
#include <cstring>
#include <utility>

// ---- the list ----

void PickListItems::ResetContent() {
    m_items.clear();
    m_selected = CB_ERR;
}

int PickListItems::AddString(LPCSTR text) {
    return InsertString(-1, text);
}

int PickListItems::DeleteString(int index) {
    if (index < 0 || index >= GetCount())
        return CB_ERR;
    m_items.erase(m_items.begin() + index);
    if (m_selected == index)
        m_selected = CB_ERR;
    else if (m_selected > index)
        --m_selected;
    return GetCount();
}

int PickListItems::InsertString(int index, LPCSTR text) {
    if (index < 0 || index > GetCount())
        index = GetCount();
    m_items.insert(m_items.begin() + index, Item{CString(text ? text : ""), 0});
    if (m_selected != CB_ERR && m_selected >= index)
        ++m_selected;
    return index;
}

int PickListItems::SetItemData(int index, DWORD_PTR data) {
    if (index < 0 || index >= GetCount())
        return CB_ERR;
    m_items[index].data = data;
    return 0;
}

DWORD_PTR PickListItems::GetItemData(int index) const {
    if (index < 0 || index >= GetCount())
        return static_cast<DWORD_PTR>(CB_ERR);
    return m_items[index].data;
}

CString PickListItems::GetText(int index) const {
    return index >= 0 && index < GetCount() ? m_items[index].text : CString();
}

int PickListItems::SetCurSel(int index) {
    if (index < 0 || index >= GetCount()) {
        m_selected = CB_ERR;
        return CB_ERR;
    }
    m_selected = index;
    return index;
}

int PickListItems::FindStringPrefix(int start, const CString& prefix) const {
    const size_t length = static_cast<size_t>(prefix.GetLength());
    for (int i = start < 0 ? 0 : start; i < GetCount(); ++i) {
        const CString& text = m_items[i].text;
        if (static_cast<size_t>(text.GetLength()) >= length &&
            text.Left(static_cast<int>(length)).CompareNoCase(prefix) == 0)
            return i;
    }
    return CB_ERR;
}

int PickListItems::SelectString(const CString& prefix) {
    const int found = FindStringPrefix(0, prefix);
    if (found != CB_ERR)
        m_selected = found;
    return found;
}

namespace {

// Lists this long are read item by item; shorter ones let an item without a
// code (the continuation of a long description) commit the code above it.
constexpr int kLongListItems = 20;
// Items this short are committed whole.
constexpr int kShortItemLength = 4;

} // namespace

CString PickListItems::CommittedText(CString* fullText, int* itemData) const {
    CString result;
    const int n = m_selected;
    if (n != CB_ERR) {
        const CString text = GetText(n);
        if (itemData)
            *itemData = static_cast<int>(GetItemData(n));
        if (n == 0 && text == kEmptyItem) {
            result.Empty();
        } else if (text.GetLength() < kShortItemLength) {
            result = text;
        } else {
            if (fullText)
                *fullText = text;
            const int colon = text.Find(':');
            if (colon >= 0) {
                result = text.Left(colon);
            } else if (GetCount() >= kLongListItems) {
                result = text;
            } else {
                result = text;
                for (int i = n; i >= 0; --i) {
                    const CString earlier = GetText(i);
                    const int itsColon = earlier.Find(':');
                    if (itsColon >= 0) {
                        result = earlier.Left(itsColon);
                        break;
                    }
                }
            }
        }
    }
    if (fullText && fullText->IsEmpty())
        *fullText = result;
    return result;
}

// ---- the formats and their sources ----

namespace {

struct NamedSource {
    const char* format;
    PickListSource source;
    const char* name;
};

// Compared without regard to case.
constexpr NamedSource kFormatNames[] = {
    {"CELL_FORMAT_PROVINCES", PickListSource::Provinces, ""},
    {"CELL_FORMAT_PROVINCES_ABBR", PickListSource::ProvinceCodes, ""},
    {"CELL_FORMAT_PROVINCES_TAX_JURISDICTION", PickListSource::BuiltIn, "TAXJURISDICTION"},
    {"CELL_FORMAT_PROVINCES_CAN_US", PickListSource::BuiltIn, "CANUSPROVINCES"},
    {"CELL_FORMAT_COUNTRIES", PickListSource::BuiltIn, "COUNTRIES"},
    {"CELL_FORMAT_COUNTRY_CODE", PickListSource::BuiltIn, "COUNTRYCODE"},
    {"CELL_FORMAT_REGULATION", PickListSource::VexaDat, "REGULATION"},
    {"CELL_FORMAT_ASSETS", PickListSource::VexaDat, "ASSETS"},
    {"CELL_FORMAT_LIBILITIES", PickListSource::VexaDat, "LIBILITIES"},
    {"CELL_FORMAT_EQUITY", PickListSource::VexaDat, "EQUITY"},
    {"CELL_FORMAT_RETAIN", PickListSource::VexaDat, "RETAIN"},
    {"CELL_FORMAT_REVENUE", PickListSource::VexaDat, "REVENUE"},
    {"CELL_FORMAT_SALESCOST", PickListSource::VexaDat, "SALESCOST"},
    {"CELL_FORMAT_OPERATINGEXP", PickListSource::VexaDat, "OPERATINGEXP"},
    {"CELL_FORMAT_FARMINGREV", PickListSource::VexaDat, "FARMINGREV"},
    {"CELL_FORMAT_FARMINGEXP", PickListSource::VexaDat, "FARMINGEXP"},
    {"CELL_FORMAT_SCIENCECODE", PickListSource::VexaDat, "SCIENCECODE"},
    {"CELL_FORMAT_TRADE_CODE", PickListSource::VexaDat, "TRADECODE"},
    {"CELL_FORMAT_REFUND_CODE", PickListSource::VexaDat, "REFUND_CODE"},
    {"CELL_FORMAT_RELATIONSHIP_CODE", PickListSource::VexaDat, "RELATIONSHIP_CODE"},
    {"CELL_FORMAT_ASSOCIATION_CODE", PickListSource::VexaDat, "ASSOCIATION_CODE"},
    {"CELL_FORMAT_SHAREHOLDER_CODE", PickListSource::VexaDat, "SHAREHOLDER_CODE"},
    {"CELL_FORMAT_PLAN_CODE", PickListSource::VexaDat, "PLAN_CODE"},
    {"CELL_FORMAT_T4PS_FILED_CODE", PickListSource::VexaDat, "T4PS_FILED_CODE"},
    {"CELL_FORMAT_CORP_CODE", PickListSource::VexaDat, "CORP_CODE"},
    {"CELL_FORMAT_CURRENCY_CODE", PickListSource::Vexa1Dat, "CURRENCYCODE"},
    {"CELL_FORMAT_CURRENCY_CODE_FOREIGN", PickListSource::Vexa1Dat, "CURRENCYCODE_FOREIGN"},
    {"CELL_FORMAT_NAICS_CODE", PickListSource::Vexa1Dat, "NAICSCODE"},
    {"CELL_FORMAT_ASSOCIATED_CORP", PickListSource::RelatedCorps, ""},
    {"%80", PickListSource::T1134Info, ""},
    {"%81", PickListSource::T1134Info, ""},
    {"%82", PickListSource::T1134Info, ""},
    {"CELL_FORMAT_CUSTOM_COMBOBOX", PickListSource::Custom, ""},
    {"CELL_FORMAT_CUSTOM_NUMBER_COMBOBOX", PickListSource::CustomNumber, ""},
    {"*", PickListSource::IncomeKinds, ""},
    {"CELL_FORMAT_DEPENDANTS", PickListSource::Nothing, ""},
    {"CELL_FORMAT_DEPENDANTS_FULL_INFO", PickListSource::Nothing, ""},
};

// Compared with case. The code lists of the data files follow
// IsFileListName: each is Vexa1.dat's section of its name, but "CCA".
constexpr NamedSource kCaseNames[] = {
    {"71", PickListSource::Vexa1Dat, "ERICodes"},
};
constexpr const char* kCcaList = "CCA";

struct GifiCategory {
    const char* code;
    const char* listName;
    const char* section;
};
constexpr GifiCategory kGifiCategories[] = {
    {"60", "AssetsDes", "ASSETS"},         {"61", "LibilitiesDes", "LIBILITIES"},
    {"62", "EquityDes", "EQUITY"},         {"63", "RetainDes", "RETAIN"},
    {"64", "RevenueDes", "REVENUE"},       {"65", "SalesCostDes", "SALESCOST"},
    {"66", "OperatingExpDes", "OPERATINGEXP"}, {"67", "FarmingRev", "FARMINGREV"},
    {"68", "FarmingExp", "FARMINGEXP"},
};

struct CodeListName {
    const char* code;
    const char* name;
};
constexpr CodeListName kCodeListNames[] = {
    {"38", "ForeignAffiliate"}, {"39", "PaymentCode"}, {"40", "BookFormat"},
    {"41", "BookClassification"}, {"50", kIndustryCodeList}, {"51", kSicCodeList},
    {"52", kCcaList},           {"53", "COUNTRYCODE1"},
};

} // namespace

PickListSpec FindPickListSource(const CString& format) {
    for (const NamedSource& entry : kFormatNames)
        if (format.CompareNoCase(entry.format) == 0)
            return {entry.source, entry.name};
    for (const NamedSource& entry : kCaseNames)
        if (format == entry.format)
            return {entry.source, entry.name};
    if (IsFileListName(format))
        return format == kCcaList ? PickListSpec{PickListSource::Cca, ""}
                                  : PickListSpec{PickListSource::Vexa1Dat, format};
    if (IsGifiDescriptionListName(format))
        return {PickListSource::GifiDescriptions, format};
    return {};
}

BOOL IsFileListName(const CString& name) {
    // The two industry lists are code lists too, but open the code dialog.
    if (name == kIndustryCodeList || name == kSicCodeList)
        return FALSE;
    for (const CodeListName& entry : kCodeListNames)
        if (name == entry.name)
            return TRUE;
    return FALSE;
}

BOOL IsGifiDescriptionListName(const CString& name) {
    for (const GifiCategory& category : kGifiCategories)
        if (name == category.listName)
            return TRUE;
    return FALSE;
}

CString GetCodeListName(const CString& code) {
    for (const CodeListName& entry : kCodeListNames)
        if (code == entry.code)
            return entry.name;
    for (const GifiCategory& category : kGifiCategories)
        if (code == category.code)
            return category.listName;
    return CString();
}

// ---- the lists drawn from the return ----

int FillRelatedCorpList(DetailsViewCore& view, PickListItems& list, PickListFlags& flags) {
    const cells::Address& names = cells::RelatedCorpNames;
    const int sheet = view.SheetIndexOf(names.form, names.page);
    for (int row = names.firstRow; row <= names.lastRow && sheet > 0; ++row) {
        CString name = view.GetCellText(sheet, row, names.firstCol);
        name.Trim();
        if (!name.IsEmpty())
            list.AddString(name);
    }
    list.AddString(LoadResourceString(IDS_MORE_RELATED_CORPS));
    flags.openRelatedCorps = TRUE;
    return list.GetCount();
}

namespace {

// Adds the non-empty trimmed texts of a column of T1134INFO; filtered, an
// entry "-1" or "0" or one that begins an item already there is left out.
void AddT1134Column(DetailsViewCore& view, const cells::Address& column, bool filtered,
                    PickListItems& list) {
    const int sheet = view.SheetIndexOf(column.form, column.page);
    if (sheet <= 0)
        return;
    for (int row = column.firstRow; row <= column.lastRow; ++row) {
        CString entry = view.GetCellText(sheet, row, column.firstCol);
        entry.Trim();
        if (entry.IsEmpty())
            continue;
        if (filtered &&
            (entry == "-1" || entry == "0" || list.FindStringPrefix(0, entry) != CB_ERR))
            continue;
        list.AddString(entry);
    }
}

} // namespace

int FillT1134InfoList(DetailsViewCore& view, FORM_TYPE currentForm, const CString& format,
                      PickListItems& list, PickListFlags& flags) {
    const bool onSupplement = FormNumberOf(currentForm) == forms::T1134SUPP;
    if (format == "%82") {
        if (currentForm == forms::T1134 || onSupplement)
            AddT1134Column(view, cells::T1134InfoListF, true, list);
    } else if (format == "%80" && onSupplement &&
               view.GetSheet()->GetIndex() != view.SheetIndexOf(currentForm, 1)) {
        AddT1134Column(view, cells::T1134InfoListC, true, list);
    } else if (format == "%80") {
        AddT1134Column(view, cells::T1134InfoListC, false, list);
    } else if (format == "%81") {
        AddT1134Column(view, cells::T1134InfoListI, false, list);
    }
    list.AddString(kMoreT1134Item);
    flags.openT1134Info = TRUE;
    return list.GetCount();
}

void FillCcaClassList(DetailsViewCore& view, const CString& value, PickListItems& list) {
    const cells::Address& classes = cells::RefCcaClasses;
    // "Ref" is the workbook's first sheet.
    constexpr int kRefSheet = 1;
    const double current = AtofC(value.GetString());
    int match = CB_ERR;
    for (int row = classes.firstRow; row <= classes.lastRow; ++row) {
        const int tenTimes = static_cast<int>(view.GetCellValue(kRefSheet, row, classes.firstCol));
        if (tenTimes == 0)
            break;
        const CString text = tenTimes % 10 == 0 ? sundry::GetStringFromNumber(tenTimes / 10)
                                                : FormatFixedC(tenTimes * 0.1, 1);
        const int index = list.AddString(text);
        list.SetItemData(index, static_cast<DWORD_PTR>(row));
        if (match == CB_ERR && AtofC(text.GetString()) == current)
            match = index;
    }
    if (match != CB_ERR)
        list.SetCurSel(match);
}

// ---- the GIFI descriptions ----

void FillGifiDescriptionList(const CString& listName, CComboBox* list) {
    const char* section = nullptr;
    for (const GifiCategory& category : kGifiCategories)
        if (listName == category.listName)
            section = category.section;
    if (!section || !list)
        return;
    struct Pair {
        CString code, description;
    };
    std::vector<Pair> pairs;
    for (int key = 0;; ++key) {
        const CString value = sundry::GetFileString(section, sundry::GetStringFromNumber(key));
        if (value.Find("---") >= 0)
            continue; // a heading
        if (value.IsEmpty())
            break;
        const int colon = value.Find(':');
        if (colon < 0)
            continue;
        CString description = value.Mid(colon + 1);
        description.Trim();
        pairs.push_back({value.Left(colon), description});
    }
    // An exchange sort by description, with case (by the bytes).
    for (size_t i = 0; i < pairs.size(); ++i)
        for (size_t j = i + 1; j < pairs.size(); ++j)
            if (std::strcmp(pairs[j].description.GetString(), pairs[i].description.GetString()) <
                0)
                std::swap(pairs[i], pairs[j]);
    for (const Pair& pair : pairs) {
        const int index = list->AddString(pair.description + "  " + pair.code);
        list->SetItemData(index, static_cast<DWORD_PTR>(std::atoi(pair.code.GetString())));
    }
}

// ---- filling a list for a format ----

namespace {

void FillFromSource(const PickListSpec& spec, const CString& format,
                    const PickListContext& context, PickListItems& list,
                    PickListFlags& flags) {
    switch (spec.source) {
    case PickListSource::Provinces:
        sundry::FillProvinceComboBox(&list, 1);
        break;
    case PickListSource::ProvinceCodes:
        sundry::FillProvinceComboBox(&list, 0);
        break;
    case PickListSource::BuiltIn:
        sundry::FillComboBox(spec.name, &list);
        break;
    case PickListSource::VexaDat:
        sundry::FillComboBoxFromFile(spec.name, &list);
        break;
    case PickListSource::Vexa1Dat: {
        const CString file = FindInstallFile("T2data/Vexa1.dat");
        if (!file.IsEmpty())
            sundry::FillComboBoxFromFile(spec.name, &list, file);
        break;
    }
    case PickListSource::Cca:
        if (context.view)
            FillCcaClassList(*context.view, context.value, list);
        break;
    case PickListSource::GifiDescriptions:
        FillGifiDescriptionList(spec.name, &list);
        break;
    case PickListSource::RelatedCorps:
        if (context.view) {
            FillRelatedCorpList(*context.view, list, flags);
        } else {
            list.AddString(LoadResourceString(IDS_MORE_RELATED_CORPS));
            flags.openRelatedCorps = TRUE;
        }
        break;
    case PickListSource::T1134Info:
        if (context.view) {
            FillT1134InfoList(*context.view, context.currentForm, format, list, flags);
        } else {
            list.AddString(kMoreT1134Item);
            flags.openT1134Info = TRUE;
        }
        break;
    case PickListSource::Custom:
    case PickListSource::CustomNumber: {
        CStringArray items;
        sundry::GetArrayFromString(context.customList, items, ";");
        for (int i = 0; i < items.GetSize(); ++i) {
            const int index = list.AddString(items[i]);
            list.SetItemData(index, static_cast<DWORD_PTR>(i));
        }
        flags.numberList = spec.source == PickListSource::CustomNumber;
        break;
    }
    case PickListSource::IncomeKinds:
        for (UINT id = IDS_INCOME_KIND_FIRST; id <= IDS_INCOME_KIND_LAST; ++id)
            list.AddString(LoadResourceString(id));
        break;
    case PickListSource::Nothing:
    case PickListSource::None:
        break;
    }
}

} // namespace

PickListFlags FillPickList(const CString& format, const PickListContext& context,
                           PickListItems& list) {
    PickListFlags flags;
    list.ResetContent();
    const PickListSpec spec = FindPickListSource(format);
    FillFromSource(spec, format, context, list, flags);
    list.InsertString(0, kEmptyItem);
    CString value = context.value;
    value.Trim();
    if (spec.source == PickListSource::Cca)
        value.Replace(".0", "");
    if (value.IsEmpty())
        list.SetCurSel(0);
    else
        list.SelectString(value);
    return flags;
}
