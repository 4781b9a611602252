// CMaskEdit: a single-line edit held to a character mask (see
// edits/MaskEditRules.h); without a mask a plain edit whose Backspace and
// Delete empty it. CDateEdit: the year-first date "0000/00/00".
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "VexaExt/edits/MaskEditRules.h"
#include "VexaExt/window/WxEditField.h"
#include "platform/wx/controls/class_shapes.h"

#include <wx/textctrl.h>

class VEXAEXT_API CMaskEdit : public CEdit {
    wxDECLARE_DYNAMIC_CLASS(CMaskEdit);

public:
    CMaskEdit();
    ~CMaskEdit() override;

    // mask: a letter or literal per position; literal: a template as long as
    // the mask, "_" at the input positions; valid: characters taken at every
    // input position. A null or empty mask makes the edit plain.
    void SetMask(const char* mask, const char* literal = nullptr, const char* valid = nullptr);
    // Types the character through the edit's own handling, unchecked.
    void SendChar(UINT ch);
    // Whether the character may be typed at the caret (beeps when not).
    BOOL CheckChar(UINT ch);

    // The members as the program sets them directly.
    BOOL GetUseMask() const { return m_rules.GetUseMask(); }
    void SetUseMask(BOOL use) { m_rules.SetUseMask(use); }
    BOOL GetDateMode() const { return m_rules.GetDateMode(); }
    void SetDateMode(BOOL dateMode) { m_rules.SetDateMode(dateMode); }
    // The state the edit holds while it types a literal itself.
    BOOL GetSending() const { return m_rules.GetSending(); }
    void SetSending(BOOL sending) { m_rules.SetSending(sending); }
    CString GetMaskText() const { return m_rules.GetMaskText(); }
    void SetMaskText(const CString& mask) { m_rules.SetMaskText(mask); }
    CString GetLiteral() const { return m_rules.GetLiteral(); }
    void SetLiteral(const CString& literal) { m_rules.SetLiteral(literal); }
    CString GetWorkingText() const { return m_rules.GetWorkingText(); }
    void SetWorkingText(const CString& text) { m_rules.SetWorkingText(text); }
    CString GetDefaultText() const { return m_rules.GetDefaultText(); }
    void SetDefaultText(const CString& text) { m_rules.SetDefaultText(text); }

protected:
    void OnChar(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    vexaext::WxEditField m_field{*this};
    vexaext::MaskEditRules m_rules;
};

class VEXAEXT_API CDateEdit : public CMaskEdit {
    wxDECLARE_DYNAMIC_CLASS(CDateEdit);

public:
    CDateEdit();

    // Shows the date as "%Y/%m/%d" (nothing for the value 0); Backspace puts
    // its characters back.
    void SetDate(COleDateTime& date);
    // The shown text as a date; invalid status when it is none.
    COleDateTime GetDate();
};
