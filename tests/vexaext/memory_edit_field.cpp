#include "memory_edit_field.h"

#include "VexaExt/edits/EditChars.h"
#include "platform/window/keys.h"

#include <algorithm>

namespace vexaext_test {

namespace {

// A punctuation key: none of the edits treats its code specially.
constexpr UINT kPunctuationKey = 0xBA;

// The virtual key a test character comes from: digits and upper-case
// letters are their own codes; the codes of punctuation are other keys'
// ("." is Delete's), so punctuation comes from a key of its own.
UINT KeyOf(char ch) {
    if (ch >= 'a' && ch <= 'z')
        return static_cast<UINT>(ch - 'a' + 'A');
    if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ')
        return static_cast<unsigned char>(ch);
    if (ch == '\b')
        return VK_BACK;
    return kPunctuationKey;
}

} // namespace

void MemoryEditField::Key(UINT key, UINT ch) {
    if (!(onKeyDown && onKeyDown(key)))
        DefaultKey(key);
    if (ch)
        Char(ch);
}

void MemoryEditField::Type(const char* text) {
    for (; *text; ++text)
        Key(KeyOf(*text), static_cast<unsigned char>(*text));
}

void MemoryEditField::Char(UINT ch) {
    if (onChar)
        onChar(ch);
    else
        DefaultChar(ch);
}

void MemoryEditField::Reset(const CString& text, int caret) {
    m_text = text;
    m_start = m_end = std::clamp(caret, 0, text.GetLength());
    m_modified = FALSE;
}

CString MemoryEditField::Selected() const {
    return m_text.Mid(m_start, m_end - m_start);
}

void MemoryEditField::SetWindowText(const CString& text) {
    m_text = text;
    m_start = m_end = 0;
    m_modified = FALSE;
    Changed();
}

void MemoryEditField::GetSel(int& start, int& end) const {
    start = m_start;
    end = m_end;
}

void MemoryEditField::SetSel(int start, int end) {
    const int length = m_text.GetLength();
    m_start = std::clamp(start, 0, length);
    m_end = end < 0 ? length : std::clamp(end, 0, length);
    if (m_end < m_start)
        std::swap(m_start, m_end);
}

void MemoryEditField::ReplaceSel(const CString& text) {
    m_text = m_text.Left(m_start) + text + m_text.Mid(m_end);
    m_start = m_end = m_start + text.GetLength();
    m_modified = TRUE;
    Changed();
}

void MemoryEditField::DefaultChar(UINT ch) {
    if (vexaext::IsPrintableChar(ch)) {
        ReplaceSel(CString(static_cast<char>(ch)));
    } else if (ch == VK_BACK && (m_start != m_end || m_start > 0)) {
        if (m_start == m_end)
            --m_start;
        ReplaceSel("");
    }
}

void MemoryEditField::SendChar(UINT ch) {
    Char(ch);
}

void MemoryEditField::PostToParent(UINT message, WPARAM wParam, LPARAM lParam) {
    posted.push_back({message, wParam, lParam});
}

// A plain single-line edit: the arrows move the caret (Up and Down as Left
// and Right), Delete removes the selection or the character after it.
void MemoryEditField::DefaultKey(UINT key) {
    const int length = m_text.GetLength();
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        PlaceCaret(m_start == m_end ? m_start - 1 : m_start);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        PlaceCaret(m_start == m_end ? m_end + 1 : m_end);
        break;
    case VK_HOME:
        PlaceCaret(0);
        break;
    case VK_END:
        PlaceCaret(length);
        break;
    case VK_DELETE:
        if (m_start == m_end && m_end < length)
            ++m_end;
        if (m_start != m_end)
            ReplaceSel("");
        break;
    default:
        break;
    }
}

void MemoryEditField::Changed() {
    if (!(onUpdate && onUpdate()))
        ++parentUpdates;
}

} // namespace vexaext_test
