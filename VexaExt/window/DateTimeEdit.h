// VDateTimeEdit: a fixed-length, overtyped date and time field under a mask
// of D M Y h m s (see edits/DateTimeEditRules.h). Every value it writes is
// posted to the parent as VXEVT_DATETIME_EDIT ("WM_DATETIME_EDIT",
// wParam 1). It has no context menu.
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "VexaExt/edits/DateTimeEditRules.h"
#include "VexaExt/window/WxEditField.h"
#include "platform/wx/controls/class_shapes.h"

#include <wx/textctrl.h>

class wxContextMenuEvent;

class VEXAEXT_API VDateTimeEdit : public CEdit {
public:
    VDateTimeEdit();
    ~VDateTimeEdit() override;

    // The value is written again under the new mask.
    void SetMask(CString mask);
    CString GetMask() const;
    // The year of a mask without a year field; 0: the current year.
    void SetDefaultYear(int year);

    void SetDateTime(COleDateTime value);
    // "0000/00/00" and "00/00" give the value 0, valid; another text is read
    // through the mask (invalid status when it cannot be).
    COleDateTime GetDateTime();
    COleDateTime GetDateTime(CString text);
    // False for a zero month, day or year, except the wholly empty texts.
    bool IsDateValid();
    bool IsDateValid(CString text);

protected:
    void OnChar(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);

private:
    vexaext::WxEditField m_field{*this};
    vexaext::DateTimeEditRules m_rules;
};
