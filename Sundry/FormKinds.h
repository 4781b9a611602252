// Form numbers and the six kinds every form number falls into.
#pragma once

#include "Sundry/SundryExport.h"

#include <cstdint>

namespace sundry {

// A form identifier: the low 16 bits, read as unsigned, are the form number;
// the high 16 bits are the copy number of a form a return holds more than
// once. The program's form-code table names the numbers; -1 means none.
enum FORM_TYPE : std::int32_t {};

// Each answers 1 or 0 from the form number alone, so every copy of a form
// has the form's kind. Exactly one of the six is 1 for any value.
SUNDRY_API int IsFormTitle(FORM_TYPE type);
SUNDRY_API int IsSlipForm(FORM_TYPE type);
SUNDRY_API int IsFederalForm(FORM_TYPE type);
SUNDRY_API int IsProvincialForm(FORM_TYPE type);
SUNDRY_API int IsAlbertaAT1(FORM_TYPE type);
SUNDRY_API int IsWorksheetForm(FORM_TYPE type);

} // namespace sundry
