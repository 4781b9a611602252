// What the return's window asks of its forms pane (the forms tree): the one
// place where forms enter and leave a return, and the tree's selection,
// form map and copy positions. The forms pane implements it; until a
// return has one the window keeps the commands that need it greyed, and
// tests fake it.
#pragma once

#include "Sundry/FormKinds.h"
#include "platform/archive.h"
#include "platform/cstring.h"
#include "platform/types.h"

#include <vector>

class FormsPane {
public:
    virtual ~FormsPane() = default;

    // Adds a form (copy number included) to the tree and, with createSheets,
    // its sheets to the workbook; showNotices asks the form's questions,
    // confirm asks first. TRUE when the form is in the tree afterwards
    // (added, or there already), FALSE when refused.
    virtual BOOL AddForm(sundry::FORM_TYPE form, BOOL createSheets, BOOL showNotices,
                         BOOL confirm) = 0;
    // Removes an optional form after its own checks.
    virtual void RemoveForm(sundry::FORM_TYPE form) = 0;
    // Shows a form page, adding the form when the return lacks it; page -1
    // keeps the page the tree item remembers. 0 shown, 1 the form could not
    // be added.
    virtual int GoToForm(sundry::FORM_TYPE form, int page) = 0;
    // GoToForm of the form and page a sheet name names (-1: no page part).
    virtual int GoToSheet(const CString& sheetName) = 0;
    // The page the form's tree item remembers, set when a page tab shows
    // another page.
    virtual void SetFormItemPage(sundry::FORM_TYPE /*form*/, int /*page*/) {}

    // The form (or folder number) of the selected tree item, 2 when nothing
    // is selected; its page through page when given.
    virtual sundry::FORM_TYPE GetSelectedFormId(int* page) const = 0;
    // Whether a tree item (form or folder) is selected.
    virtual bool HasSelection() const = 0;
    // Whether the tree holds an item for exactly that value.
    virtual BOOL HasForm(sundry::FORM_TYPE form) const = 0;
    // Every value of the tree's form map with an item (folders included),
    // in the map's own order.
    virtual std::vector<sundry::FORM_TYPE> GetFormMap() const = 0;
    // The 0-based position of a numbered copy among the copies of its form
    // in its folder; 0 for a form without numbered copies.
    virtual int GetCopyPosition(sundry::FORM_TYPE form) const = 0;
    // The tree is adding, removing or selecting forms.
    virtual BOOL IsUpdating() const = 0;
    // The return file's forms-tree block, both ways; loading throws
    // CArchiveException for a damaged block. Storing first puts the memo
    // into the reference sheet, so that it travels in the details block.
    virtual void SerializeTree(CArchive& ar, BOOL createSheets) = 0;

    // The comments dialog for the selected item.
    virtual void EditComments() = 0;
    // The pane's own command 1021.
    virtual void RunPaneCommand() = 0;
    // Repaints the tree after forms were added.
    virtual void RepaintTree() = 0;
    // Opens every folder of the tree.
    virtual void ExpandFolders() {}
    // Scrolls the tree by a WM_MOUSEWHEEL's wParam and lParam.
    virtual void ScrollByWheel(WPARAM wParam, LPARAM lParam) = 0;
    // Whether a screen point lies inside the pane.
    virtual bool ContainsScreenPoint(POINT point) const = 0;
    // The corporation's name shown on the pane's name button.
    virtual void SetBusinessNameText(const CString& /*text*/) {}
};
