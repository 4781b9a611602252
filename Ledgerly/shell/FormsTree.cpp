#include "Ledgerly/shell/FormsTree.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/FormTemplates.h"
#include "Ledgerly/forms/items/CellAddress.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Sundry/FormKinds.h"
#include "T2Data/ContractCells.h"
#include "platform/folders.h"
#include "platform/message_format.h"
#include "platform/responder.h"
#include "platform/string_table.h"
#include "platform/window.h"

#include <algorithm>

namespace {

constexpr int kT2 = 26;
constexpr int kClientLetter = 27;
constexpr int kS5 = 34;
constexpr int kS21 = 50;
constexpr int kS53 = 72;
constexpr int kS100 = 78;
constexpr int kS101 = 79;
constexpr int kS125 = 80;
constexpr int kS554 = 154;
constexpr int kS140 = 202;
constexpr int kS21P = 211;
constexpr int kS71 = 233;
constexpr int kS72 = 234;
constexpr int kS73 = 235;
constexpr int kAT1 = 240;
constexpr int kAS4 = 243;
constexpr int kT1134 = 271;
constexpr int kCarryForward = 287;
// The lines whose claim keeps S5, and those whose difference keeps S53.
constexpr int kLineS5Claim = 812;
constexpr int kLineGripStart = 100;
constexpr int kLineGripEnd = 590;
// At most this many copies' rows follow the first summary row.
constexpr int kLargestCopyOffset = 8;

FORM_TYPE Form(int number) {
    return FORM_TYPE(number);
}

CString Loaded(UINT id) {
    CString text;
    LoadString(id, text);
    return text;
}

// The columns of S73 that add up the copies, per page.
struct SummaryPage {
    int page;
    const cells::Address* area;
    std::vector<const char*> columns;
};

const std::vector<SummaryPage>& SummaryPages() {
    static const std::vector<SummaryPage> pages = {
        {1, &cells::S73Page1Copies, {"C", "H", "N", "R"}},
        {2, &cells::S73Page2Copies, {"H", "K", "N", "Z"}},
        {3, &cells::S73Page3Copies, {"H", "L"}},
    };
    return pages;
}

} // namespace

FormsTree::FormsTree(TreeControl* tree, FormsTreeHost* host) : m_tree(tree), m_host(host) {}

bool FormsTree::IsFolder(FORM_TYPE form) {
    const int f = static_cast<int>(form);
    return f == kGifiFolder || f == kOtherFolder || f == kFederalFolder ||
           f == kProvincialFolder || f == kAlbertaFolder;
}

int FormsTree::FolderOf(FORM_TYPE form, bool withAlberta) {
    if (sundry::IsFederalForm(form))
        return kFederalFolder;
    if (sundry::IsProvincialForm(form))
        return kProvincialFolder;
    if (sundry::IsSlipForm(form))
        return kGifiFolder;
    if (withAlberta && sundry::IsAlbertaAT1(form))
        return kAlbertaFolder;
    return kOtherFolder;
}

TreeItem FormsTree::MakeFolder(int folder, TreeItem after) {
    const TreeItem item = m_tree->InsertItem(kNoTreeItem, after, GetFormCodeName(Form(folder)),
                                             kFolderImage, kFolderOpenImage, {Form(folder), 1});
    m_tree->SetItemBold(item, true);
    m_mapForms[folder] = item;
    return item;
}

void FormsTree::MakeFolders() {
    for (int folder : {kGifiFolder, kFederalFolder, kProvincialFolder})
        MakeFolder(folder, kInsertLast);
    MakeFolder(kOtherFolder, kInsertLast);
}

TreeItem FormsTree::FindFormItem(FORM_TYPE form) const {
    const auto found = m_mapForms.find(static_cast<std::int32_t>(form));
    return found == m_mapForms.end() ? kNoTreeItem : found->second;
}

FormsTreeItemData* FormsTree::GetFormItemData(FORM_TYPE form) {
    const TreeItem item = FindFormItem(form);
    return item == kNoTreeItem ? nullptr : m_tree->GetItemData(item);
}

TreeItem FormsTree::PlaceAfter(TreeItem folder, FORM_TYPE form) {
    if (static_cast<int>(form) == kCarryForward)
        return kInsertFirst;
    DetailsViewCore* details = m_host->Details();
    const int index = details->SheetIndexOf(form, 1);
    TreeItem after = kInsertLast;
    for (TreeItem child = m_tree->GetChild(folder); child != kNoTreeItem;
         child = m_tree->GetNextSibling(child)) {
        if (details->SheetIndexOf(m_tree->GetItemData(child)->form, 1) < index)
            after = child;
    }
    return after;
}

bool FormsTree::AskAddNotices(FORM_TYPE form) {
    DetailsViewCore* details = m_host->Details();
    if (CopyNumberOf(form) > 0 && HasForm(Form(FormNumberOf(form)))) {
        const CString text =
            FormatMessageText(Loaded(IDS_ANOTHER_COPY),
                              {GetFormTitle(Form(FormNumberOf(form)), nullptr, -1)});
        if (AfxMessageBox(text, MB_OKCANCEL | MB_ICONQUESTION) == IDCANCEL)
            return false;
    }
    switch (static_cast<int>(form)) {
    case kAT1: {
        const cells::Address& jurisdiction = cells::T2AlbertaJurisdiction;
        if (details->GetFormText(jurisdiction.form, jurisdiction.page, jurisdiction.a1).IsEmpty() &&
            AfxMessageBox("Is Provincial or territorial jurisdiction of the tax return "
                          "Alberta?\n\nIf no, please claim line 750 on page 8 of T2.",
                          MB_YESNO | MB_ICONQUESTION) == IDYES)
            details->EnterFormValue(jurisdiction.form, jurisdiction.page, jurisdiction.a1, "AB",
                                    DetailsViewCore::kEntryText, TRUE);
        break;
    }
    case kClientLetter:
        AfxMessageBox(Loaded(IDS_CLIENT_LETTER_NOTICE), MB_OK | MB_ICONQUESTION);
        break;
    case kS554:
        AfxMessageBox(Loaded(IDS_OCASE_NOTICE), MB_OK | MB_ICONQUESTION);
        break;
    default:
        break;
    }
    return true;
}

TreeItem FormsTree::AddForm(FORM_TYPE form, BOOL createSheets, BOOL showNotices, BOOL confirm) {
    const TreeItem existing = FindFormItem(form);
    if (existing != kNoTreeItem || static_cast<int>(form) == kAlbertaFolder)
        return existing;
    if (!IsSelectableForm(form))
        return kNoTreeItem;
    if (confirm) {
        const CString text =
            FormatMessageText(Loaded(IDS_CONFIRM_ADD_FORM), {DisplayTitle(form)});
        if (AfxMessageBox(text, MB_OKCANCEL | MB_ICONQUESTION) == IDCANCEL)
            return kNoTreeItem;
    }
    if (showNotices && !AskAddNotices(form))
        return kNoTreeItem;
    m_updating = TRUE;
    const int folderNumber = FolderOf(form, true);
    TreeItem folder = FindFormItem(Form(folderNumber));
    if (folder == kNoTreeItem)
        folder = MakeFolder(folderNumber, FindFormItem(Form(kProvincialFolder)));
    const TreeItem item = m_tree->InsertItem(folder, PlaceAfter(folder, form), DisplayTitle(form),
                                             kFormImage, kFormImage, {form, 1});
    m_mapForms[static_cast<std::int32_t>(form)] = item;
    DetailsViewCore* details = m_host->Details();
    if (createSheets)
        details->AddFormSheets(form);
    else
        m_formsWithoutSheets.push_back(form);
    m_tree->Expand(folder);
    SetUpAddedForm(form, !showNotices);
    details->SetFormFlag(form, TRUE);
    details->GetSheet()->Recal();
    m_host->SetModifiedFlag(TRUE);
    m_updating = FALSE;
    return item;
}

void FormsTree::SetUpAddedForm(FORM_TYPE form, bool noticesOff) {
    const int number = FormNumberOf(form);
    DetailsViewCore* details = m_host->Details();
    if (number == kS71 || number == kS72) {
        if (!HasForm(Form(kS73)))
            AddForm(Form(kS73), TRUE, TRUE, FALSE);
        for (const SummaryPage& page : SummaryPages()) {
            const int firstRow = page.area->firstRow;
            // The area's last two rows show the formulas for S71 and S72.
            const int templateRow = page.area->lastRow - (number == kS71 ? 1 : 0);
            int offset = -1;
            for (const char* column : page.columns)
                offset = details->AddCopyFormulaRow(form, Form(kS73), page.page, offset,
                                                    form_items::ColumnOfLetters(column),
                                                    kLargestCopyOffset, firstRow, templateRow);
        }
    } else if (number == kS125 || static_cast<int>(form) == kS100 ||
               static_cast<int>(form) == kS101) {
        if (!noticesOff) {
            details->ShowGifiRows(form, -1, -1);
            if (number == kS125 && CountFormCopies(kS125) > 1)
                AddForm(Form(kS140), TRUE, TRUE, FALSE);
        }
    } else if (static_cast<int>(form) == kS21) {
        if (!HasForm(Form(kS21P)))
            AddForm(Form(kS21P), TRUE, TRUE, FALSE);
    }
}

bool FormsTree::ClearFormSheets(FORM_TYPE form) {
    DetailsViewCore* details = m_host->Details();
    if (!IsFile(GetFormTemplatePath(form)) || DetailsViewCore::IsFlaggedForm(form))
        return false;
    CSheet_main* sheet = details->GetSheet();
    const int pages = details->GetPageCount(form);
    for (int page = 1; page <= pages; ++page) {
        const int index = details->SheetIndexOf(form, page);
        if (index == -1)
            continue;
        sheet->SetIndex(index);
        sheet->SetSel(-1, -1, -1, -1);
        sheet->ClrRge(1, 1, sheet->GetEndRow(), sheet->GetEndCol(), 1);
    }
    return true;
}

void FormsTree::RemoveForm(FORM_TYPE form) {
    if (!IsOptionalForm(form))
        return;
    DetailsViewCore* details = m_host->Details();
    if (static_cast<int>(form) == kS5 &&
        details->GetLineValue(kLineS5Claim, Form(kT2), true) > 0) {
        AfxMessageBox("You cannot remove S5 because you have claimed line 812 on page 2 of T2.",
                      MB_OK);
        return;
    }
    if (static_cast<int>(form) == kS53) {
        const cells::Address& required = cells::RefS53FilingRequired;
        if (details->GetLineValue(kLineGripStart, Form(kS53), true) !=
                details->GetLineValue(kLineGripEnd, Form(kS53), true) &&
            details->GetCellValue(1, required.firstRow, required.firstCol) == 1) {
            AfxMessageBox("If the amount at line 590 is not equal of the amount at line 100 "
                          "(GRIP at the end of the previous tax year), Schedule 53 must be "
                          "filed. ",
                          MB_OK);
            return;
        }
    }
    const TreeItem item = FindFormItem(form);
    m_updating = TRUE;
    // The user's values come off the cells first; a form whose pages are
    // then wiped keeps none of its records either.
    details->ClearFormEntries(form, TRUE);
    if (ClearFormSheets(form))
        details->ClearFormEntries(form, FALSE);
    details->SetFormFlag(form, FALSE);
    details->MarkFormInRefSheet(form);
    m_mapForms.erase(static_cast<std::int32_t>(form));
    if (item != kNoTreeItem) {
        TreeItem next = m_tree->GetNextSibling(item);
        if (next == kNoTreeItem)
            next = m_tree->GetPrevSibling(item);
        if (next == kNoTreeItem)
            next = FindFormItem(Form(kT2));
        m_tree->DeleteItem(item);
        m_tree->SelectItem(next);
    }
    if (FormNumberOf(form) == kS125)
        m_host->NumberFormCopies();
    if (FindNumberedCopyForm(form) == 0)
        RefreshCopyTitles(FormNumberOf(form));
    if (static_cast<int>(form) == kT1134)
        m_host->SetT1134HeaderValue(-1);
    details->GetSheet()->Recal();
    m_mapComments.erase(static_cast<DWORD>(form));
    m_host->SetModifiedFlag(TRUE);
    m_updating = FALSE;
}

int FormsTree::GoToForm(FORM_TYPE form, int page) {
    TreeItem item = FindFormItem(form);
    if (item == kNoTreeItem) {
        item = AddForm(form, TRUE, TRUE, FALSE);
        if (item == kNoTreeItem)
            return 1;
    }
    m_updating = TRUE;
    FormsTreeItemData* data = m_tree->GetItemData(item);
    if (page != -1)
        data->page = page;
    if (m_tree->GetSelection() == item)
        ShowItemForm(item);
    else
        m_tree->SelectItem(item);
    FORM_TYPE shown = data->form;
    m_host->Details()->ActivateFormPage(&shown, data->page);
    m_updating = FALSE;
    return 0;
}

void FormsTree::SetFormItemPage(FORM_TYPE form, int page) {
    const TreeItem item = FindFormItem(form);
    if (item == kNoTreeItem)
        return;
    if (FormsTreeItemData* data = m_tree->GetItemData(item))
        data->page = page;
}

int FormsTree::GoToSheet(const CString& sheetName) {
    int page = -1;
    const FORM_TYPE form = GetFormTypeFromName(sheetName, &page);
    return GoToForm(form, page);
}

void FormsTree::OnSelectionChanged(TreeItem item) {
    const FormsTreeItemData* data = m_tree->GetItemData(item);
    if (!data || IsFolder(data->form))
        return;
    ShowItemForm(item);
}

void FormsTree::ShowItemForm(TreeItem item) {
    const FormsTreeItemData* data = m_tree->GetItemData(item);
    if (!data)
        return;
    FORM_TYPE form = data->form;
    DetailsViewCore* details = m_host->Details();
    details->ShowForm(&form);
    details->ActivateFormPage(&form, data->page);
    m_host->AddHistoryEntry(data->form, data->page);
    m_host->PostFormShown();
}

std::vector<DWORD> FormsTree::GetSortedFormList() {
    std::vector<DWORD> list;
    if (HasForm(Form(kClientLetter)))
        list.push_back(kClientLetter);
    list.push_back(kT2);
    const cells::Address& amount = cells::AS4PrintAmount;
    for (const auto& [form, item] : m_mapForms) {
        if (item == kNoTreeItem || form == kT2 || form == kClientLetter || IsFolder(Form(form)))
            continue;
        if (form == kAS4 &&
            m_host->Details()->GetFormValue(Form(kAS4), 1, amount.a1) == 0)
            continue;
        list.push_back(static_cast<DWORD>(form));
    }
    std::sort(list.begin(), list.end());
    return list;
}

int FormsTree::GetCopyPosition(FORM_TYPE form) const {
    if (FindNumberedCopyForm(form) != 0)
        return 0;
    const TreeItem folder = FindFormItem(Form(FolderOf(form, false)));
    int position = 0;
    for (TreeItem child = folder == kNoTreeItem ? kNoTreeItem : m_tree->GetChild(folder);
         child != kNoTreeItem; child = m_tree->GetNextSibling(child)) {
        const FORM_TYPE other = const_cast<TreeControl*>(m_tree)->GetItemData(child)->form;
        if (other == form)
            break;
        if (FormNumberOf(other) == FormNumberOf(form))
            ++position;
    }
    return position;
}

CString FormsTree::DisplayTitle(FORM_TYPE form) const {
    return GetFormTitle(form, nullptr, FindNumberedCopyForm(form) == 0 ? GetCopyPosition(form) : -1);
}

void FormsTree::RefreshCopyTitles(int formNumber) {
    const TreeItem folder = FindFormItem(Form(FolderOf(Form(formNumber), false)));
    for (TreeItem child = folder == kNoTreeItem ? kNoTreeItem : m_tree->GetChild(folder);
         child != kNoTreeItem; child = m_tree->GetNextSibling(child)) {
        const FORM_TYPE form = m_tree->GetItemData(child)->form;
        if (FormNumberOf(form) == formNumber)
            m_tree->SetItemText(child, DisplayTitle(form));
    }
}

void FormsTree::ExpandFolders() {
    for (int folder :
         {kGifiFolder, kOtherFolder, kFederalFolder, kProvincialFolder, kAlbertaFolder}) {
        const TreeItem item = FindFormItem(Form(folder));
        if (item != kNoTreeItem)
            m_tree->Expand(item);
    }
}

void FormsTree::EditComments() {
    const TreeItem item = m_tree->GetSelection();
    const FormsTreeItemData* data = item == kNoTreeItem ? nullptr : m_tree->GetItemData(item);
    if (!data)
        return;
    const FORM_TYPE form = data->form;
    const auto found = m_mapComments.find(static_cast<DWORD>(form));
    CString text = found == m_mapComments.end() ? CString() : found->second;
    const INT_PTR result = m_host->EditComment(text);
    if (result == IDOK)
        m_mapComments[static_cast<DWORD>(form)] = text;
    else if (result == -1)
        m_mapComments.erase(static_cast<DWORD>(form));
    if (result != IDCANCEL)
        m_host->SetModifiedFlag(TRUE);
}

int FormsTree::CountFormCopies(int formNumber) const {
    int count = 0;
    for (const auto& [form, item] : m_mapForms)
        if (item != kNoTreeItem && !IsFolder(Form(form)) && FormNumberOf(Form(form)) == formNumber)
            ++count;
    return count;
}

std::vector<FORM_TYPE> FormsTree::Forms() const {
    std::vector<FORM_TYPE> forms;
    auto* tree = const_cast<TreeControl*>(m_tree);
    for (TreeItem root = tree->GetRootItem(); root != kNoTreeItem;
         root = tree->GetNextSibling(root))
        for (TreeItem child = tree->GetChild(root); child != kNoTreeItem;
             child = tree->GetNextSibling(child))
            forms.push_back(tree->GetItemData(child)->form);
    return forms;
}

std::vector<FORM_TYPE> FormsTree::FormMap() const {
    std::vector<FORM_TYPE> forms;
    forms.reserve(m_mapForms.size());
    for (const auto& entry : m_mapForms)
        forms.push_back(FORM_TYPE(entry.first));
    return forms;
}

FORM_TYPE FormsTree::GetSelectedFormId(int* page) const {
    const TreeItem item = m_tree->GetSelection();
    const FormsTreeItemData* data =
        item == kNoTreeItem ? nullptr : const_cast<TreeControl*>(m_tree)->GetItemData(item);
    if (page)
        *page = data ? data->page : 1;
    return data ? data->form : Form(kFederalFolder);
}

CString FormsTree::AddFormsMenuText(FORM_TYPE selected) {
    switch (static_cast<int>(selected)) {
    case kFederalFolder: return Loaded(IDS_ADD_FEDERAL_FORMS);
    case kProvincialFolder: return Loaded(IDS_ADD_PROVINCE_FORMS);
    case kGifiFolder: return Loaded(IDS_ADD_GIFI_FORMS);
    case kOtherFolder: return Loaded(IDS_ADD_WORKSHEETS);
    case kAlbertaFolder: return Loaded(IDS_ADD_AT1_FORMS);
    default: return "&Add Forms";
    }
}

void NumberFormCopies(const std::vector<FORM_TYPE>& forms, DetailsViewCore& details) {
    std::vector<DWORD> numbered;
    for (FORM_TYPE form : forms)
        if (!FormsTree::IsFolder(form) && FindNumberedCopyForm(form) == 0)
            numbered.push_back(static_cast<DWORD>(form));
    std::sort(numbered.begin(), numbered.end());
    std::map<int, int> sequence;
    int s125Count = 0;
    for (DWORD value : numbered)
        if (FormNumberOf(FORM_TYPE(value)) == kS125)
            ++s125Count;
    const cells::Address& cell = cells::S125CopySequence; // A1 of page 1, on every such form
    const cells::Address& several = cells::S125SeveralCopies;
    for (DWORD value : numbered) {
        const FORM_TYPE form = FORM_TYPE(value);
        const int kind = FormNumberOf(form);
        details.SetFormValue(form, 1, cell.a1, ++sequence[kind]);
        if (kind == kS125)
            details.SetFormValue(form, 1, several.a1, s125Count > 1 ? 1 : 0);
    }
}
