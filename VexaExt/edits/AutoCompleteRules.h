// What an autocomplete edit does, without a window: when the user's typing
// changes the text, the oldest history entry that begins with the text
// replaces it and its added tail is selected, so typing on replaces the
// tail. Delete and Backspace never complete; the next other key does.
#pragma once

#include "VexaExt/edits/EditField.h"

namespace vexaext {

class AutoCompleteRules {
public:
    void DisableAC(bool disable) { m_disabled = disable; }
    bool IsDisabled() const { return m_disabled; }

    // A key went down (before its default handling).
    void OnKeyDown(UINT key);
    // The text changed (EN_UPDATE). TRUE: the notification is consumed and
    // the parent does not see it; FALSE only for the change the completion
    // itself makes.
    BOOL OnUpdate(EditField& field);

private:
    CString m_text;
    bool m_disabled = false;
    bool m_inUpdate = false;
    bool m_erasing = false;
};

} // namespace vexaext
