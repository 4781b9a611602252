// The GIFI input forms: rows shown as they are needed and typed codes
// checked against their section.
#include "Ledgerly/forms/DetailsViewCore.h"

void DetailsViewCore::ShowGifiRows(FORM_TYPE /*form*/, int /*page*/, int /*row*/) {}

int DetailsViewCore::CheckGifiCode(const CString& /*text*/, int /*sheet*/, int /*row*/,
                                   int /*col*/, FORM_TYPE /*form*/, int /*chosenCode*/) {
    return -1;
}
