// CAMSMaskedEdit: the program's masked field for numbers under a fixed
// pattern, the social insurance, telephone and business numbers: in the
// mask "#" takes a digit and every other character is a literal the edit
// types itself, so "(###)###-####" takes ten digits and shows the
// parentheses and the dash. Built with an empty mask (a plain edit).
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "VexaExt/window/MaskEdit.h"

class VEXAEXT_API CAMSMaskedEdit : public CMaskEdit {
    wxDECLARE_DYNAMIC_CLASS(CAMSMaskedEdit);

public:
    CAMSMaskedEdit();

    // "#" a digit, any other character a literal; "" makes the edit plain.
    void SetMask(const char* mask);
};
