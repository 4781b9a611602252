#include "VexaExt/window/AMSMaskedEdit.h"

wxIMPLEMENT_DYNAMIC_CLASS(CAMSMaskedEdit, CMaskEdit);

CAMSMaskedEdit::CAMSMaskedEdit() {
    m_rules.SetDigitMask(TRUE);
}

void CAMSMaskedEdit::SetMask(const char* mask) {
    CString literal(mask ? mask : "");
    literal.Replace('#', '_');
    CMaskEdit::SetMask(mask, literal, nullptr);
}
