#include "VexaExt/window/WxEditField.h"

#include "VexaExt/edits/EditChars.h"
#include "VexaExt/window/RegisteredMessageEvent.h"
#include "VexaExt/window/WxKeys.h"
#include "platform/window/keys.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/textctrl.h>

#include <algorithm>

namespace vexaext {

namespace {

// The clipboard and undo characters a plain edit takes.
constexpr UINT kCopy = 0x03, kPaste = 0x16, kCut = 0x18, kUndo = 0x1A;

} // namespace

CString WxEditField::GetWindowText() const {
    return CStringFromWx(m_control.GetValue());
}

void WxEditField::SetWindowText(const CString& text) {
    const wxString value = WxFromCString(text);
    if (value == m_control.GetValue()) {
        // wx leaves an unchanged text alone; the window message does not.
        m_control.DiscardEdits();
        m_control.SendTextUpdatedEvent();
    } else {
        m_control.SetValue(value);
    }
    m_control.SetInsertionPoint(0);
}

void WxEditField::GetSel(int& start, int& end) const {
    long from = 0, to = 0;
    m_control.GetSelection(&from, &to);
    start = static_cast<int>(from);
    end = static_cast<int>(to);
}

void WxEditField::SetSel(int start, int end) {
    const long last = m_control.GetLastPosition();
    const long from = std::clamp<long>(start, 0, last);
    const long to = end < 0 ? last : std::clamp<long>(end, 0, last);
    m_control.SetSelection(from, to);
}

void WxEditField::ReplaceSel(const CString& text) {
    long from = 0, to = 0;
    m_control.GetSelection(&from, &to);
    m_control.Replace(from, to, WxFromCString(text));
}

// A single-line entry keeps its caret in view by itself, and showing a
// position there would also drop the selection.
void WxEditField::ScrollCaret() {
    if (m_control.IsMultiLine())
        m_control.ShowPosition(m_control.GetInsertionPoint());
}

BOOL WxEditField::GetModify() const {
    return m_control.IsModified();
}

void WxEditField::SetModify(BOOL modified) {
    if (modified)
        m_control.MarkDirty();
    else
        m_control.DiscardEdits();
}

void WxEditField::UpdateWindow() {
    m_control.Update();
}

void WxEditField::DefaultChar(UINT ch) {
    if (IsPrintableChar(ch)) {
        m_control.WriteText(WxFromCString(CString(static_cast<char>(ch))));
        return;
    }
    switch (ch) {
    case VK_BACK: {
        long from = 0, to = 0;
        m_control.GetSelection(&from, &to);
        if (from != to)
            m_control.Remove(from, to);
        else if (from > 0)
            m_control.Remove(from - 1, from);
        break;
    }
    case kCopy:
        m_control.Copy();
        break;
    case kPaste:
        m_control.Paste();
        break;
    case kCut:
        m_control.Cut();
        break;
    case kUndo:
        m_control.Undo();
        break;
    default:
        break;
    }
}

void WxEditField::SendChar(UINT ch) {
    wxKeyEvent event = MakeCharEvent(m_control, ch);
    if (!m_control.GetEventHandler()->ProcessEvent(event))
        DefaultChar(ch);
}

void WxEditField::PostToParent(UINT message, WPARAM wParam, LPARAM lParam) {
    PostRegisteredMessage(m_control.GetParent(), m_control, message, wParam, lParam);
}

} // namespace vexaext
