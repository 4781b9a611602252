#include "VexaExt/window/MaskEdit.h"

#include "VexaExt/window/WxKeys.h"

wxIMPLEMENT_DYNAMIC_CLASS(CMaskEdit, wxTextCtrl);
wxIMPLEMENT_DYNAMIC_CLASS(CDateEdit, CMaskEdit);

CMaskEdit::CMaskEdit() {
    Bind(wxEVT_CHAR, &CMaskEdit::OnChar, this);
    Bind(wxEVT_KEY_DOWN, &CMaskEdit::OnKeyDown, this);
}

CMaskEdit::~CMaskEdit() = default;

void CMaskEdit::SetMask(const char* mask, const char* literal, const char* valid) {
    m_rules.SetMask(mask, literal, valid);
}

void CMaskEdit::SendChar(UINT ch) {
    m_rules.SendChar(m_field, ch);
}

BOOL CMaskEdit::CheckChar(UINT ch) {
    return m_rules.CheckChar(m_field, ch);
}

void CMaskEdit::OnChar(wxKeyEvent& event) {
    vexaext::DispatchChar(event, [this](UINT ch) { m_rules.OnChar(m_field, ch); });
}

void CMaskEdit::OnKeyDown(wxKeyEvent& event) {
    vexaext::DispatchKeyDown(event, [this](UINT key) { return m_rules.OnKeyDown(m_field, key); });
}

CDateEdit::CDateEdit() {
    m_rules.MakeDateEdit();
}

void CDateEdit::SetDate(COleDateTime& date) {
    m_rules.SetDate(m_field, date);
}

COleDateTime CDateEdit::GetDate() {
    return m_rules.GetDate(m_field);
}
