// The rules of the forms pane's tree without its window: the folders, the
// map from each form to its item, and the one place forms enter and leave
// a return (AddForm, RemoveForm), with going to a form page, the printing
// list, copy positions and titles, comments and the context menu's text.
// The pane (CFoldersView) hosts it on its tree window; tests run it on a
// MemoryTreeControl. What it asks of the return goes through
// FormsTreeHost.
#pragma once

#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/shell/TreeControl.h"
#include "platform/archive.h"
#include "platform/cstring.h"
#include "platform/types.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

class DetailsViewCore;

class FormsTreeHost {
public:
    virtual ~FormsTreeHost() = default;
    // The return's worksheet pane.
    virtual DetailsViewCore* Details() = 0;
    virtual void SetModifiedFlag(BOOL modified) = 0;
    // The document's highest copy number in use.
    virtual int GetMaxCopyNumber() const = 0;
    virtual void SetMaxCopyNumber(int n) = 0;
    // The first of the file header's two numbers, -1 once T1134 is removed.
    virtual void SetT1134HeaderValue(int value) = 0;
    virtual void AddHistoryEntry(FORM_TYPE form, int page) = 0;
    // The child frame's WM_USER+1 code 4: focus to the worksheet, the
    // in-cell editor committed.
    virtual void PostFormShown() = 0;
    // The child frame numbers the copies of the numbered-copy forms.
    virtual void NumberFormCopies() = 0;
    // The comments dialog preset with text: IDOK with the edited text,
    // -1 (Delete) or IDCANCEL.
    virtual INT_PTR EditComment(CString& text) = 0;
};

class FormsTree {
public:
    // Folder numbers: the folder-title forms.
    static constexpr int kGifiFolder = 0;
    static constexpr int kOtherFolder = 1;
    static constexpr int kFederalFolder = 2;
    static constexpr int kProvincialFolder = 3;
    static constexpr int kAlbertaFolder = 239;
    // Images of the strip: folder, open folder, form.
    static constexpr int kFolderImage = 0;
    static constexpr int kFolderOpenImage = 1;
    static constexpr int kFormImage = 2;

    FormsTree(TreeControl* tree, FormsTreeHost* host);

    // The folders 0, 2, 3 and 1 at the root, bold, in the form map.
    void MakeFolders();

    // Adds a form, or returns the item it has (with no notice, mark or
    // recalculation): its folder (Alberta AT1 made after "Provincial
    // Forms" when missing), its place by page-1 sheet index (CARRYFORWARD
    // first), its sheets, its follow-ups; kNoTreeItem when the catalogue
    // does not offer it or a question was answered Cancel.
    TreeItem AddForm(FORM_TYPE form, BOOL createSheets, BOOL showNotices, BOOL confirm);
    // Takes a form out (not T2 or INFO; S5 and S53 after their checks): its
    // sheets cleared, its "Ref" marks set, the next item selected.
    void RemoveForm(FORM_TYPE form);
    // Shows a form page (page -1: the page the item remembers), adding the
    // form when the return lacks it; 1 when it could not be added.
    int GoToForm(FORM_TYPE form, int page);
    int GoToSheet(const CString& sheetName);

    TreeItem FindFormItem(FORM_TYPE form) const;
    FormsTreeItemData* GetFormItemData(FORM_TYPE form);
    BOOL IsUpdating() const { return m_updating; }
    BOOL IsLoading() const { return m_loading; }
    void SetLoading(BOOL loading) { m_loading = loading; }

    // The selection handler: a form item is shown; folders are not.
    void OnSelectionChanged(TreeItem item);
    void ShowItemForm(TreeItem item);
    // The page a form's item remembers.
    void SetFormItemPage(FORM_TYPE form, int page);

    // The forms to print: CLIENTLETTER (when held), T2, then every other
    // form (AS4 only when its Q57 is not 0), ascending as unsigned numbers.
    std::vector<DWORD> GetSortedFormList();
    // The copy's place among its folder's items of its form number (0 for
    // the first, and for forms without numbered copies).
    int GetCopyPosition(FORM_TYPE form) const;
    void RefreshCopyTitles(int formNumber);
    // The title an item shows: the form's title, with "-#" and its copy
    // position + 1 for a form with numbered copies.
    CString DisplayTitle(FORM_TYPE form) const;
    void ExpandFolders();
    // The comment of the selected item through the comments dialog.
    void EditComments();
    const std::map<DWORD, CString>& Comments() const { return m_mapComments; }
    std::map<DWORD, CString>& Comments() { return m_mapComments; }

    // The return holds the form (copy number included).
    BOOL HasForm(FORM_TYPE form) const { return FindFormItem(form) != kNoTreeItem; }
    // The forms whose low 16 bits are the number (folders not counted).
    int CountFormCopies(int formNumber) const;
    // Every form of the tree, folders left out, in display order.
    std::vector<FORM_TYPE> Forms() const;
    // Every value of the form map (folders included), in the map's order.
    std::vector<FORM_TYPE> FormMap() const;
    // The selected item's form (2 when nothing is selected) and page.
    FORM_TYPE GetSelectedFormId(int* page) const;
    const std::vector<FORM_TYPE>& FormsWithoutSheets() const { return m_formsWithoutSheets; }

    // The return file's forms-tree block (FormsTreeFile.cpp): storing writes
    // every leaf and the comments; loading adds the forms (sheets made with
    // createSheets), the comments from version 280, and the highest copy
    // number. Throws CArchiveException for a damaged block, before any
    // form is added.
    void SerializeTree(CArchive& ar, BOOL createSheets, int version);
    // The leaves in display order: forms, and empty folders by number.
    std::vector<uint32_t> LeafEntries() const;

    // The folder a form goes to (the Alberta AT1 folder only with
    // withAlberta).
    static int FolderOf(FORM_TYPE form, bool withAlberta);
    static bool IsFolder(FORM_TYPE form);
    // The context menu's text for "&Add Forms" by the selected form.
    static CString AddFormsMenuText(FORM_TYPE selected);

private:
    TreeItem MakeFolder(int folder, TreeItem after);
    TreeItem PlaceAfter(TreeItem folder, FORM_TYPE form);
    void SetUpAddedForm(FORM_TYPE form, bool noticesOff);
    bool AskAddNotices(FORM_TYPE form);
    // Wipes the pages of a form that has a template and is not always
    // present; false when it has not.
    bool ClearFormSheets(FORM_TYPE form);

    TreeControl* m_tree;
    FormsTreeHost* m_host;
    std::unordered_map<std::int32_t, TreeItem> m_mapForms;
    std::map<DWORD, CString> m_mapComments;
    std::vector<FORM_TYPE> m_formsWithoutSheets;
    int m_updating = FALSE;
    int m_loading = FALSE;
};

// Numbers the copies of the numbered-copy forms (1, 2, 3 ... by form kind
// in ascending FORM_TYPE order) in A1 of their page 1; S125 also gets N18
// of page 1: 0 with a single S125, 1 in every copy with more.
void NumberFormCopies(const std::vector<FORM_TYPE>& forms, DetailsViewCore& details);
