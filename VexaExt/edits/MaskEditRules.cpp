#include "VexaExt/edits/MaskEditRules.h"

#include "VexaExt/edits/EditChars.h"
#include "platform/window/keys.h"
#include "platform/window/metrics.h"

#include <cstring>

namespace vexaext {

namespace {

constexpr char kInputPosition = '_';
constexpr UINT kAnySound = 0xFFFFFFFF;

// Positions of the year-first date "0000/00/00" whose digits are limited.
constexpr int kMonthTens = 5, kMonthUnits = 6, kDayTens = 8, kDayUnits = 9;
// Positions of a time such as "00:00".
constexpr int kHourTens = 0, kHourUnits = 1, kMinuteTens = 3, kMinuteUnits = 4;

} // namespace

void MaskEditRules::SetMask(const char* mask, const char* literal, const char* valid) {
    m_useMask = FALSE;
    if (!mask || !*mask)
        return;
    m_mask = mask;
    m_literal =
        literal && std::strlen(literal) == static_cast<size_t>(m_mask.GetLength()) ? literal : "";
    m_valid = valid ? valid : "";
    m_useMask = TRUE;
    FillWorkingText();
}

void MaskEditRules::MakeDateEdit() {
    m_useMask = TRUE;
    m_dateMode = TRUE;
    m_mask = "0000/00/00";
    m_literal = "____/__/__";
    FillWorkingText();
}

char MaskEditRules::LiteralAt(int position) const {
    return position >= 0 && position < m_literal.GetLength() ? m_literal[position] : kInputPosition;
}

void MaskEditRules::FillWorkingText() {
    m_text.Empty();
    for (int i = 0; i < m_mask.GetLength(); ++i)
        m_text += LiteralAt(i) == kInputPosition ? ' ' : LiteralAt(i);
}

bool MaskEditRules::DigitWithinLimits(int position, UINT ch) const {
    if (m_dateMode) {
        switch (position) {
        case kMonthTens:
            return ch <= '1';
        case kMonthUnits:
            return m_text[kMonthTens] != '1' || ch <= '2';
        case kDayTens:
            return ch <= '3';
        case kDayUnits:
            return m_text[kDayTens] != '3' || ch <= '1';
        default:
            return true;
        }
    }
    switch (position) {
    case kHourTens:
        return ch <= static_cast<UINT>(m_hourLimit[0]);
    case kHourUnits:
        return m_text[kHourTens] != m_hourLimit[0] || ch <= static_cast<UINT>(m_hourLimit[1]);
    case kMinuteTens:
        return ch <= static_cast<UINT>(m_minuteLimit[0]);
    case kMinuteUnits:
        return m_text[kMinuteTens] != m_minuteLimit[0] || ch <= static_cast<UINT>(m_minuteLimit[1]);
    default:
        return true;
    }
}

bool MaskEditRules::MaskAccepts(int position, UINT ch, bool* silent) const {
    *silent = false;
    switch (m_mask[position]) {
    case '#':
        if (m_digitMask)
            return IsDigitChar(ch);
        // The sign keys of a number, not the letters that share their codes.
        return IsDigitChar(ch) || ch == ' ' || ch == '+' || ch == '-';
    case '&':
        return true;
    case '0':
        if (!IsDigitChar(ch))
            return false;
        *silent = !DigitWithinLimits(position, ch);
        return !*silent;
    case '9':
        return ch != ' ';
    case '?':
        return IsLetterChar(ch) || ch == ' ';
    case 'A':
        return IsLetterChar(ch) || IsDigitChar(ch);
    case 'L':
        return IsLetterChar(ch);
    case 'a':
        return IsLetterChar(ch) || IsDigitChar(ch) || ch == ' ';
    default:
        return false;
    }
}

BOOL MaskEditRules::CheckChar(EditField& field, UINT ch) {
    if (!m_useMask || !IsPrintableChar(ch))
        return TRUE;
    int position = 0, end = 0;
    field.GetSel(position, end);
    field.SetSel(position, position);
    field.ScrollCaret();
    if (position >= m_mask.GetLength()) {
        MessageBeep(kAnySound);
        return FALSE;
    }
    if (LiteralAt(position) != kInputPosition) {
        position = SkipLiterals(field);
        if (position >= m_mask.GetLength()) {
            MessageBeep(kAnySound);
            return FALSE;
        }
    }
    if (m_valid.Find(static_cast<char>(ch)) >= 0)
        return TRUE;
    bool silent = false;
    if (MaskAccepts(position, ch, &silent))
        return TRUE;
    if (!silent)
        MessageBeep(kAnySound);
    return FALSE;
}

void MaskEditRules::OnChar(EditField& field, UINT ch) {
    if (!m_sending && !CheckChar(field, ch))
        return;
    if (m_useMask) {
        if (ch == VK_BACK) {
            TypeBackspace(field);
            return;
        }
        if (IsPrintableChar(ch)) {
            // Overtype: the character after the caret goes, the new one
            // takes its place in the working text and in the field.
            int start = 0, end = 0;
            field.GetSel(start, end);
            field.SetSel(start, end + 1);
            field.ReplaceSel("");
            m_text.SetAt(end, static_cast<char>(ch));
        }
    }
    field.DefaultChar(ch);
    if (m_sending || !m_useMask || m_literal.IsEmpty())
        return;
    int caret = 0, end = 0;
    field.GetSel(caret, end);
    if (caret < m_literal.GetLength() && LiteralAt(caret) != kInputPosition)
        SkipLiterals(field);
}

int MaskEditRules::SkipLiterals(EditField& field) {
    int caret = 0, end = 0;
    field.GetSel(caret, end);
    do {
        SendChar(field, static_cast<unsigned char>(LiteralAt(caret)));
        const int before = caret;
        field.GetSel(caret, end);
        if (caret == before)
            break; // the field took nothing more
    } while (m_digitMask && caret < m_literal.GetLength() && LiteralAt(caret) != kInputPosition);
    return caret;
}

// With a mask, Backspace steps back one position and puts back the default
// text's character there; with a selection or at the start it only beeps.
void MaskEditRules::TypeBackspace(EditField& field) {
    int start = 0, end = 0;
    field.GetSel(start, end);
    if (start != end || start < 1 || start > m_text.GetLength()) {
        MessageBeep(kAnySound);
        return;
    }
    field.SetSel(start - 1, start - 1);
    if (start - 1 >= m_default.GetLength())
        return;
    SendChar(field, static_cast<unsigned char>(m_default[start - 1]));
    int caret = 0;
    field.GetSel(caret, end);
    field.SetSel(caret - 1, caret - 1);
}

bool MaskEditRules::OnKeyDown(EditField& field, UINT key) {
    if (key == VK_BACK || key == VK_DELETE) {
        field.SetWindowText("");
        field.SetModify(TRUE);
        return true;
    }
    return m_useMask && key == VK_INSERT;
}

void MaskEditRules::SendChar(EditField& field, UINT ch) {
    const BOOL wasSending = m_sending;
    m_sending = TRUE;
    field.SendChar(ch);
    m_sending = wasSending;
}

void MaskEditRules::SetDate(EditField& field, const COleDateTime& date) {
    const CString text = static_cast<DATE>(date) == 0 ? CString() : date.Format("%Y/%m/%d");
    m_default = text;
    m_text = text;
    // The working text keeps covering the mask when the date is empty.
    if (m_text.IsEmpty())
        FillWorkingText();
    field.SetWindowText(text);
}

COleDateTime MaskEditRules::GetDate(const EditField& field) const {
    COleDateTime date;
    date.ParseDateTime(field.GetWindowText());
    return date;
}

} // namespace vexaext
