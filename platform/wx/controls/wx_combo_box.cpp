#include "platform/wx/controls/wx_combo_box.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/ctrlsub.h>

void CWxComboBox::ResetContent() {
    m_box.Clear();
}

int CWxComboBox::AddString(LPCSTR text) {
    const int index = m_box.Append(WxFromCString(text));
    return index == wxNOT_FOUND ? CB_ERR : index;
}

int CWxComboBox::SetItemData(int index, DWORD_PTR data) {
    if (!Valid(index))
        return CB_ERR;
    m_box.SetClientData(static_cast<unsigned>(index), reinterpret_cast<void*>(data));
    return 0;
}

DWORD_PTR CWxComboBox::GetItemData(int index) const {
    if (!Valid(index))
        return static_cast<DWORD_PTR>(CB_ERR);
    // Items added without data have none yet; the class library answers 0.
    if (!m_box.HasClientUntypedData())
        return 0;
    return reinterpret_cast<DWORD_PTR>(m_box.GetClientData(static_cast<unsigned>(index)));
}

int CWxComboBox::GetCount() const {
    return static_cast<int>(m_box.GetCount());
}
