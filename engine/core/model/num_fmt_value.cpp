// A cell value through a number format.
#include "engine/core/framework/ws_string.h"
#include "engine/core/model/value.h"
#include "engine/core/numfmt/num_fmt.h"

// Turns the value into an FmtValue for the other Format overload. The text is fetched for every
// type, the number only for WBV_NUMBER, and a type without a case counts as empty. ownText lives
// until that call returns.
bool CWBNumFmt::Format(const CWBValue& value) const {
    CWSString ownText;
    value.GetValueText(ownText);
    FmtValue v;
    v.text = ownText.GetText();
    switch (value.GetType()) {
    case WBV_NUMBER:
        v.kind = FmtValue::kNumber;
        v.number = value.GetNumber();
        break;
    case WBV_SHORT_TEXT:
    case WBV_LONG_TEXT:
        v.kind = FmtValue::kText;
        break;
    case WBV_BOOL:
        v.kind = FmtValue::kBoolean;
        break;
    case WBV_ERROR:
        v.kind = FmtValue::kError;
        break;
    default:
        v.kind = FmtValue::kEmpty;
        break;
    }
    return Format(v);
}
