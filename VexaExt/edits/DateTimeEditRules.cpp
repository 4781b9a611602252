/*
 * Turns keys and characters into changes of a masked date text. The text in the field is the only
 * store of the value: each edit reads it through the mask, changes it and writes it back, mostly
 * by way of SetDateTime, which alone posts the message to the parent. Mask positions and text
 * positions are taken to match, so the caret's index picks the mask letter that says which part is
 * edited.
 */
#include "VexaExt/edits/DateTimeEditRules.h"

#include "VexaExt/edits/DateTimeMask.h"
#include "VexaExt/edits/EditChars.h"
#include "VexaExt/frame/LibraryMessages.h"
#include "platform/window/keys.h"

#include <algorithm>

namespace vexaext {

void DateTimeEditRules::SetMask(EditField& field, const CString& mask) {
    // Must be read before m_mask changes, because the text still follows the old mask. Text that
    // cannot be read gives an invalid value, which the default mask shows as "00/01/1900
    // 00:00:00".
    const COleDateTime value = GetDateTime(field);
    m_mask = mask;
    SetDateTime(field, value);
}

void DateTimeEditRules::SetDateTime(EditField& field, const COleDateTime& value) {
    int start = 0, end = 0;
    field.GetSel(start, end);
    field.SetWindowText(FormatDateTimeUnderMask(m_mask, value));
    field.SetSel(start, end);
    field.ScrollCaret();
    field.PostToParent(DateTimeEditMessage(), 1, 0);
}

COleDateTime DateTimeEditRules::GetDateTime(const EditField& field) const {
    const CString text = field.GetWindowText();
    // Read through a mask, these zeros would be raised to the lowest month and day, so an emptied
    // field would look like a real date.
    if (text == "0000/00/00" || text == "00/00")
        return COleDateTime(0.0);
    return GetDateTime(text);
}

COleDateTime DateTimeEditRules::GetDateTime(const CString& text) const {
    return ParseDateTimeUnderMask(m_mask, text, m_defaultYear);
}

bool DateTimeEditRules::IsDateValid(const EditField& field) const {
    return IsDateValid(field.GetWindowText());
}

bool DateTimeEditRules::IsDateValid(const CString& text) {
    return IsDateTimeTextValid(text);
}

bool DateTimeEditRules::IsFieldPosition(int position) const {
    return position >= 0 && position < m_mask.GetLength() &&
           IsDateTimeFieldLetter(m_mask[position]);
}

void DateTimeEditRules::StepRight(EditField& field, int from) const {
    int caret = from + 1;
    while (caret < m_mask.GetLength() && !IsFieldPosition(caret))
        ++caret;
    // The text can be shorter than the mask: Delete leaves 10 characters under the default mask of
    // 19.
    caret = std::min(caret, field.GetWindowText().GetLength());
    field.SetSel(caret, caret);
}

void DateTimeEditRules::OnChar(EditField& field, UINT ch) {
    int caret = 0, end = 0;
    field.GetSel(caret, end);
    CString text = field.GetWindowText();
    if (ch == VK_BACK || ch == '&') {
        if (caret < 1)
            return;
        --caret;
        field.SetSel(caret, caret);
        // Backspace sets the digit it crosses to 0 and just steps over a literal; '&' only moves
        // the caret. Neither posts to the parent.
        if (ch == VK_BACK && IsDigitChar(static_cast<unsigned char>(text[caret]))) {
            text.SetAt(caret, '0');
            field.SetWindowText(text);
            field.SetSel(caret, caret);
            field.SetModify(TRUE);
        }
        return;
    }
    // A digit that is already there, or any other character, changes nothing but still moves the
    // caret on.
    if (IsDigitChar(ch) && IsFieldPosition(caret) && caret < text.GetLength() &&
        static_cast<unsigned char>(text[caret]) != ch) {
        text.SetAt(caret, static_cast<char>(ch));
        const COleDateTime value = GetDateTime(text);
        // In "31/01/2024" a 4 typed at index 4 gives "31/04/2024", which is written back as
        // "30/04/2024". A 0 typed at index 3 of "10/10/2024" gives "10/00/2024", which stays as
        // typed so that the month can be finished.
        if (!IsDateValid(text) || value.GetStatus() != COleDateTime::valid) {
            // Not yet a whole date (a zero field): kept as typed.
            field.SetWindowText(text);
        } else {
            SetDateTime(field, value);
        }
        field.SetModify(TRUE);
    }
    StepRight(field, caret);
}

bool DateTimeEditRules::StepField(EditField& field, UINT key) {
    int caret = 0, end = 0;
    field.GetSel(caret, end);
    if (caret >= m_mask.GetLength())
        return false;
    // On a literal the field to its left is meant: under "DD/MM" a caret at 2 steps the day. A
    // literal at 0 gives -1, which IsFieldPosition refuses.
    const int position = IsFieldPosition(caret) ? caret : caret - 1;
    const COleDateTime value = GetDateTime(field);
    if (!IsFieldPosition(position)) {
        // No field here: the value is written back unchanged, and the key
        // still moves the caret as it would in a plain edit.
        if (value.GetStatus() == COleDateTime::valid) {
            SetDateTime(field, value);
            field.SetModify(TRUE);
        }
        return false;
    }
    DateTimeParts parts = DateTimeParts::From(value);
    // Nothing carries over: one up from 31 January makes day 32, which is not valid, so the text
    // stays. The key is still consumed.
    parts.Field(m_mask[position]) += key == VK_UP ? 1 : -1;
    const COleDateTime stepped = parts.ToDateTime();
    if (value.GetStatus() == COleDateTime::valid && stepped.GetStatus() == COleDateTime::valid) {
        SetDateTime(field, stepped);
        field.SetModify(TRUE);
    }
    return true;
}

bool DateTimeEditRules::OnKeyDown(EditField& field, UINT key) {
    switch (key) {
    case VK_UP:
    case VK_DOWN:
        return StepField(field, key);
    case VK_INSERT:
        return true;
    case VK_DELETE:
        field.SetWindowText(EmptyDateTimeText(m_mask));
        field.SetModify(TRUE);
        return true;
    default: {
        int start = 0, end = 0;
        field.GetSel(start, end);
        // Collapsing the selection leaves the default handling of the key no marked text to act
        // on.
        field.SetSel(start, start);
        return false;
    }
    }
}

} // namespace vexaext
