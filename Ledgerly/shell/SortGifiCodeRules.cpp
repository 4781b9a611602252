// The "Sort GIFI Code" dialog's rules.
#include "Ledgerly/shell/SortGifiCodeRules.h"

#include "Ledgerly/forms/FormCodes.h"
#include "platform/responder.h"

const char* const SortGifiCodeChoices::kNoFormMessage = "Please select a GIFI Form to sort.";

namespace {
bool IsSortableGifiForm(sundry::FORM_TYPE form) {
    const int number = FormNumberOf(form);
    if (number == FormNumberOf(forms::S125))
        return true;
    return CopyNumberOf(form) == 0 &&
           (number == FormNumberOf(forms::S100) || number == FormNumberOf(forms::S101));
}
} // namespace

void SortGifiCodeChoices::Load() {
    m_entries.clear();
    m_selected = -1;
    m_page = 0;
    for (sundry::FORM_TYPE form : m_host.GetSortedFormList())
        if (IsSortableGifiForm(form))
            m_entries.push_back({form, m_host.GetFormDisplayTitle(form)});
    int page = 1;
    const sundry::FORM_TYPE selected = m_host.GetSelectedFormId(&page);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].form == selected) {
            m_selected = static_cast<int>(i);
            if (page >= 1 && page <= kPages)
                m_page = page - 1;
        }
    }
}

void SortGifiCodeChoices::Select(int selected, int pageChoice) {
    m_selected = selected >= 0 && selected < static_cast<int>(m_entries.size()) ? selected : -1;
    m_page = pageChoice >= 0 && pageChoice < kPages ? pageChoice : 0;
}

void SortGifiCodeChoices::Choose(int selected, int pageChoice) {
    Select(selected, pageChoice);
    if (m_selected >= 0)
        m_host.GoToForm(m_entries[m_selected].form, m_page + 1);
}

void SortGifiCodeChoices::Sort() {
    if (m_selected < 0) {
        AfxMessageBox(kNoFormMessage, MB_OK);
        return;
    }
    m_host.SortGifiRows(m_entries[m_selected].form, m_page + 1);
}
