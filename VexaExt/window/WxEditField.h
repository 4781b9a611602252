// The edit field of a wx text control, for an edit's rules: the edit
// messages become wxTextCtrl's selection, ShowPosition, IsModified,
// MarkDirty and DiscardEdits; texts pass the wx edge as Windows-1252.
#pragma once

#include "VexaExt/edits/EditField.h"

class wxTextCtrl;

namespace vexaext {

class WxEditField : public EditField {
public:
    explicit WxEditField(wxTextCtrl& control) : m_control(control) {}

    CString GetWindowText() const override;
    void SetWindowText(const CString& text) override;
    void GetSel(int& start, int& end) const override;
    void SetSel(int start, int end) override;
    void ReplaceSel(const CString& text) override;
    void ScrollCaret() override;
    BOOL GetModify() const override;
    void SetModify(BOOL modified) override;
    void UpdateWindow() override;
    void DefaultChar(UINT ch) override;
    void SendChar(UINT ch) override;
    void PostToParent(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    wxTextCtrl& m_control;
};

} // namespace vexaext
