// What a masked edit does, without a window. A mask gives each position a
// letter that says what may be typed there (# & 0 9 ? A L a) or a literal;
// a literal template as long as the mask marks input positions with "_" and
// supplies the literals, which the edit types itself; typed characters
// overtype. Without a mask the edit is plain, except that Backspace and
// Delete empty it. In date mode (the date edit's "0000/00/00") the month
// and day digits are limited; otherwise the 0 positions of a time such as
// "00:00" are limited to 47:59.
#pragma once

#include "VexaExt/edits/EditField.h"
#include "platform/oledatetime.h"

namespace vexaext {

class MaskEditRules {
public:
    // A null or empty mask switches the mask off. A literal is kept only when
    // it is exactly as long as the mask. The working text becomes the
    // template's literals with blanks at the input positions.
    void SetMask(const char* mask, const char* literal, const char* valid);
    // The date edit's set-up: date mode, mask "0000/00/00", template
    // "____/__/__".
    void MakeDateEdit();
    // The digit mask of the program's masked fields ("(###)###-####"):
    // "#" takes a digit only, and a run of literals is typed by the edit
    // itself, however long, so the caret always rests on an input position.
    BOOL GetDigitMask() const { return m_digitMask; }
    void SetDigitMask(BOOL digitMask) { m_digitMask = digitMask; }

    // Whether a typed character may go in at the caret (the caret may first
    // move past a literal the edit types itself). A refused character beeps,
    // except a digit beyond the date or time limits.
    BOOL CheckChar(EditField& field, UINT ch);
    // The control's character handler (WM_CHAR).
    void OnChar(EditField& field, UINT ch);
    // The control's key handler (WM_KEYDOWN); false when the key should get
    // the default handling.
    bool OnKeyDown(EditField& field, UINT key);
    // Types a character through the control's own handling, with the sending
    // state set so it is neither checked nor followed by a literal.
    void SendChar(EditField& field, UINT ch);

    // The date edit's value: shown as "%Y/%m/%d", the empty text for the
    // value 0; it also becomes the default text Backspace restores from.
    void SetDate(EditField& field, const COleDateTime& date);
    // The shown text read as a date; invalid status when it is none.
    COleDateTime GetDate(const EditField& field) const;

    // The members as the program sets them directly.
    BOOL GetUseMask() const { return m_useMask; }
    void SetUseMask(BOOL use) { m_useMask = use; }
    BOOL GetDateMode() const { return m_dateMode; }
    void SetDateMode(BOOL dateMode) { m_dateMode = dateMode; }
    // Set only while the edit types a character itself.
    BOOL GetSending() const { return m_sending; }
    void SetSending(BOOL sending) { m_sending = sending; }
    const CString& GetMaskText() const { return m_mask; }
    void SetMaskText(const CString& mask) { m_mask = mask; }
    const CString& GetLiteral() const { return m_literal; }
    void SetLiteral(const CString& literal) { m_literal = literal; }
    const CString& GetValidChars() const { return m_valid; }
    void SetValidChars(const CString& valid) { m_valid = valid; }
    // One character per mask position: what has been typed at each.
    const CString& GetWorkingText() const { return m_text; }
    void SetWorkingText(const CString& text) { m_text = text; }
    const CString& GetDefaultText() const { return m_default; }
    void SetDefaultText(const CString& text) { m_default = text; }

private:
    // The template's character at a position; "_" (input) where there is none.
    char LiteralAt(int position) const;
    void FillWorkingText();
    // The digit limits of a 0 position in date or time mode.
    bool DigitWithinLimits(int position, UINT ch) const;
    // Whether the mask letter at the position takes the character; *silent
    // tells whether a refusal should go without a beep.
    bool MaskAccepts(int position, UINT ch, bool* silent) const;
    void TypeBackspace(EditField& field);
    // Types the literals from the caret on: one, or with the digit mask the
    // whole run. The caret after them.
    int SkipLiterals(EditField& field);

    BOOL m_useMask = FALSE;
    BOOL m_dateMode = FALSE;
    CString m_text;
    CString m_mask;
    CString m_literal;
    CString m_valid;
    BOOL m_sending = FALSE;
    BOOL m_digitMask = FALSE;
    CString m_hourLimit = "47";
    CString m_minuteLimit = "59";
    CString m_default;
};

} // namespace vexaext
