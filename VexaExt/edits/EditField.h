// The single-line text field that an edit's rules work on, in the terms of
// the edit messages the rules send. The wx controls answer it with their
// own text control; the tests answer it with a field in memory. Positions
// count characters (one byte each in the Windows-1252 text).
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"

namespace vexaext {

class EditField {
public:
    virtual ~EditField() = default;

    virtual CString GetWindowText() const = 0;
    // Replaces the whole text as WM_SETTEXT does: the caret goes to the
    // start, the modify flag is cleared and the change is reported like any
    // other (so a control's own change handler sees it).
    virtual void SetWindowText(const CString& text) = 0;

    virtual void GetSel(int& start, int& end) const = 0;
    // An end of -1 selects to the end of the text.
    virtual void SetSel(int start, int end) = 0;
    // Puts the text in place of the selection, the caret after it.
    virtual void ReplaceSel(const CString& text) = 0;
    virtual void ScrollCaret() = 0;

    virtual BOOL GetModify() const = 0;
    virtual void SetModify(BOOL modified) = 0;
    // Repaints at once.
    virtual void UpdateWindow() = 0;

    // What a plain edit does with a typed character: a printable character
    // replaces the selection, Backspace removes the selection or the
    // character before the caret, and the clipboard keys copy, cut and paste.
    virtual void DefaultChar(UINT ch) = 0;
    // Passes a character through the control's own character handling, as
    // if it had been typed.
    virtual void SendChar(UINT ch) = 0;

    // Posts a message to the control's parent window.
    virtual void PostToParent(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

} // namespace vexaext
