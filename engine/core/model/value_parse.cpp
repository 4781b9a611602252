// Typed text as a value: numbers with their implied formats, truth values,
// errors, fractions, dates and times.
#include "engine/core/model/value.h"

#include "engine/core/framework/date_time.h"
#include "engine/core/framework/str_ops.h"
#include "engine/core/model/error_values.h"
#include "engine/core/model/truth_words.h"
#include "engine/core/numfmt/num_fmt.h"
#include "engine/core/numfmt/number_scan.h"

namespace {
bool EqualsNoCase(const char* a, const char* b) {
    return StrOps().CompareNoCase(a, b) == 0;
}

} // namespace

bool CWBValue::ParseNumber(const char* text, int* impliedFormat, int formatKind, int mode) {
    if (text == nullptr)
        return false;
    double number = 0;
    if (ParseTypedNumber(text, mode, &number, impliedFormat)) {
        SetNumber(number);
        return true;
    }
    for (bool truth : {true, false}) {
        if (EqualsNoCase(text, TruthWord(truth, mode == 1))) {
            SetBool(truth);
            return true;
        }
    }
    for (int code = WBVAL_NULL; code <= WBVAL_NA; ++code) {
        if (EqualsNoCase(text, ErrorValueText(code))) {
            SetError(code);
            return true;
        }
    }
    if (ParseTypedFraction(text, mode, formatKind == kKindFraction, &number)) {
        SetNumber(number);
        if (impliedFormat != nullptr)
            *impliedFormat = kImpliedFraction;
        return true;
    }
    CWBDateTime date;
    int dateFormat = 0;
    if (date.ParseText(text, mode == 1, &dateFormat) && date.ToSerial()) {
        SetNumber(date.serial);
        if (impliedFormat != nullptr && dateFormat != 0)
            *impliedFormat = dateFormat;
        return true;
    }
    return false;
}
