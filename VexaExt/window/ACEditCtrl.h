// CACEditCtrl: a single-line edit that completes what the user types from
// the process-wide history of earlier entries (AddACEntry), selecting the
// completed tail so that typing on replaces it. Its own text changes never
// reach the parent, except the one a completion makes.
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "VexaExt/edits/AutoCompleteRules.h"
#include "VexaExt/window/WxEditField.h"
#include "platform/wx/controls/class_shapes.h"

#include <wx/textctrl.h>

class VEXAEXT_API CACEditCtrl : public CEdit {
public:
    CACEditCtrl();
    ~CACEditCtrl() override;

    // true switches completion off for this edit, false on again.
    void DisableAC(bool disable);

    // The history every autocomplete edit shares: oldest first, at most 100
    // entries, stored as each entry followed by the byte 0x01.
    static void AddACEntry(const char* text);
    static int LoadFromString(CString data);
    static int SaveInString(CString& out);
    static void ClearAllEntries();

protected:
    // The text changed; TRUE when the change is not passed to the parent.
    BOOL OnUpdate();
    void OnKeyDown(wxKeyEvent& event);

private:
    void OnText(wxCommandEvent& event);

    vexaext::WxEditField m_field{*this};
    vexaext::AutoCompleteRules m_rules;
};
