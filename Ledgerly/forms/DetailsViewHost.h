// What the details view asks of its return: the document, its child frame,
// the forms tree, the result view and the comments dialog. The return
// window implements it; tests fake it. The view keeps no pointer to those
// windows itself.
#pragma once

#include "Sundry/FormKinds.h"
#include "platform/cstring.h"
#include "platform/types.h"

class DetailsViewHost {
public:
    virtual ~DetailsViewHost() = default;

    // The return is still being read: its "Opening your tax return, please
    // wait ..." window exists.
    virtual bool IsOpening() const = 0;
    // The child frame's busy flag (printing and other long work).
    virtual BOOL IsBusy() const = 0;
    // The forms tree is in the middle of adding, removing or selecting forms.
    virtual bool IsTreeUpdating() const = 0;
    // The form of the selected tree item (2 when nothing is selected) and,
    // when page is given, its page.
    virtual sundry::FORM_TYPE GetSelectedFormId(int* page) const = 0;
    // The return's tree holds the form (copy number included).
    virtual BOOL HasForm(sundry::FORM_TYPE form) const = 0;
    // The return's modified mark.
    virtual void SetModifiedFlag(BOOL modified) = 0;
    // Closes the return's window (its child frame gets WM_CLOSE).
    virtual void CloseReturnWindow() = 0;
    // The result view refreshes its figures, when the return has one.
    virtual void UpdateResults() = 0;
    // The comments dialog (326 "Comments") preset with text: IDOK with the
    // edited text (Save), -1 (Delete) or IDCANCEL.
    virtual INT_PTR EditComment(CString& text) = 0;
};
