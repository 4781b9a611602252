/*
 * Completes typed text from AutoCompleteHistory; OnKeyDown must run before OnUpdate, which reads
 * its m_erasing flag.
 */
#include "VexaExt/edits/AutoCompleteRules.h"

#include "VexaExt/edits/AutoCompleteHistory.h"
#include "platform/window/keys.h"

namespace vexaext {

void AutoCompleteRules::OnKeyDown(UINT key) {
    m_erasing = key == VK_DELETE || key == VK_BACK;
}

BOOL AutoCompleteRules::OnUpdate(EditField& field) {
    if (m_inUpdate)
        return FALSE;
    m_inUpdate = true;
    if (AutoCompleteHistory::GetCount() > 0 && !m_disabled && !m_erasing && field.GetModify()) {
        m_text = field.GetWindowText();
        const CString* entry =
            m_text.IsEmpty() ? nullptr : AutoCompleteHistory::FindCompletion(m_text);
        if (entry) {
            const CString completion = *entry;
            int start = 0, end = 0;
            field.GetSel(start, end);
            field.SetWindowText(completion);
            // After "ab" is typed the caret is at 2; with "abcd" written, "cd" is selected.
            field.SetSel(start, -1);
            field.ScrollCaret();
            // Replacing the text can clear the flag, and the next update completes only while it
            // is set.
            field.SetModify(TRUE);
            field.UpdateWindow();
        }
    }
    m_inUpdate = false;
    return TRUE;
}

} // namespace vexaext
