#include "VexaExt/window/DateTimeEdit.h"

#include "VexaExt/window/WxKeys.h"

VDateTimeEdit::VDateTimeEdit() {
    Bind(wxEVT_CHAR, &VDateTimeEdit::OnChar, this);
    Bind(wxEVT_KEY_DOWN, &VDateTimeEdit::OnKeyDown, this);
    Bind(wxEVT_CONTEXT_MENU, &VDateTimeEdit::OnContextMenu, this);
}

VDateTimeEdit::~VDateTimeEdit() = default;

void VDateTimeEdit::SetMask(CString mask) {
    m_rules.SetMask(m_field, mask);
}

CString VDateTimeEdit::GetMask() const {
    return m_rules.GetMask();
}

void VDateTimeEdit::SetDefaultYear(int year) {
    m_rules.SetDefaultYear(year);
}

void VDateTimeEdit::SetDateTime(COleDateTime value) {
    m_rules.SetDateTime(m_field, value);
}

COleDateTime VDateTimeEdit::GetDateTime() {
    return m_rules.GetDateTime(m_field);
}

COleDateTime VDateTimeEdit::GetDateTime(CString text) {
    return m_rules.GetDateTime(text);
}

bool VDateTimeEdit::IsDateValid() {
    return m_rules.IsDateValid(m_field);
}

bool VDateTimeEdit::IsDateValid(CString text) {
    return vexaext::DateTimeEditRules::IsDateValid(text);
}

void VDateTimeEdit::OnChar(wxKeyEvent& event) {
    vexaext::DispatchChar(event, [this](UINT ch) { m_rules.OnChar(m_field, ch); });
}

void VDateTimeEdit::OnKeyDown(wxKeyEvent& event) {
    vexaext::DispatchKeyDown(event, [this](UINT key) { return m_rules.OnKeyDown(m_field, key); });
}

// Consumed, so neither the parent nor the toolkit shows a menu.
void VDateTimeEdit::OnContextMenu(wxContextMenuEvent&) {}
