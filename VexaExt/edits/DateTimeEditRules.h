// What the date-time edit does, without a window: a fixed-length field
// under a mask of D M Y h m s (see DateTimeMask.h). Digits overtype and are
// held to a valid value, Up and Down step the field under the caret, Delete
// empties the whole field; nothing is ever inserted, so the text keeps its
// length. Every value written is reported to the parent with the
// registered message "WM_DATETIME_EDIT".
#pragma once

#include "VexaExt/edits/EditField.h"
#include "platform/oledatetime.h"

namespace vexaext {

class DateTimeEditRules {
public:
    static constexpr const char* kDefaultMask = "DD/MM/YYYY hh:mm:ss";

    // Reads the value under the old mask and writes it back under the new.
    void SetMask(EditField& field, const CString& mask);
    const CString& GetMask() const { return m_mask; }
    // The year of a mask without a year field; 0 or less: the current year.
    void SetDefaultYear(int year) { m_defaultYear = year; }
    int GetDefaultYear() const { return m_defaultYear; }

    // Writes the value, keeps the caret where it was and tells the parent.
    void SetDateTime(EditField& field, const COleDateTime& value);
    // "0000/00/00" and "00/00" give the value 0, valid; any other text is
    // read through the mask.
    COleDateTime GetDateTime(const EditField& field) const;
    COleDateTime GetDateTime(const CString& text) const;
    bool IsDateValid(const EditField& field) const;
    static bool IsDateValid(const CString& text);

    // The control's character handler (WM_CHAR).
    void OnChar(EditField& field, UINT ch);
    // The control's key handler (WM_KEYDOWN); false when the key should get
    // the default handling.
    bool OnKeyDown(EditField& field, UINT key);

private:
    bool IsFieldPosition(int position) const;
    // The caret one position on and past literals.
    void StepRight(EditField& field, int from) const;
    // Up and Down: the field under the caret, or left of a literal, one up
    // or down when the result is a valid value.
    bool StepField(EditField& field, UINT key);

    CString m_mask = kDefaultMask;
    int m_defaultYear = 0;
};

} // namespace vexaext
