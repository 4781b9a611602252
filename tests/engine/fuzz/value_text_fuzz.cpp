// Texts that reach the value readers: the number reader, criteria built
// from a text and matched against cells, and error-text recognition.
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/model/criteria.h"
#include "engine/core/model/error_values.h"
#include "engine/core/model/number_scan.h"
#include "engine/core/model/value.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
void Check(bool condition) {
    if (!condition) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = String::Init(nullptr, kEngineStringModule, true) == 1;
    Check(ready);
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.c_str();  // up to the first zero byte

    CWBValue number;
    int implied = -1;
    if (number.ParseNumber(text.c_str(), &implied, 0, 0)) {
        Check(number.IsBool() || number.IsError() || (number.IsNumber() && std::isfinite(number.GetNumber())));
        // None, currency, percent, scientific, fraction, or a date or time.
        Check(implied == -1 || implied == 5 || implied == 7 || (implied >= 9 && implied <= 11) ||
              (implied >= 13 && implied <= 22) || implied == 46 || implied == 47);
    } else {
        Check(implied == -1);
    }
    const char* cursor = text.c_str();
    double scanned = 0;
    if (ScanNumber(&cursor, &scanned, 0, (size & 1) != 0)) {
        Check(cursor > text.c_str() && cursor <= text.c_str() + text.size());
        Check(std::isfinite(scanned));
    } else {
        Check(cursor == text.c_str());
    }

    const char* behind = nullptr;
    int code = RecognizeErrorText(text.c_str(), &behind);
    Check((code == 0) == (behind == nullptr));
    if (code != 0) Check(code >= 1 && code <= 7 && behind <= text.c_str() + text.size());

    CWBValue criterion;
    criterion.SetText(text.c_str());
    CWBCriteria criteria(criterion);
    CWBValue cell;
    cell.SetText(text.c_str());
    criteria.Matches(cell);
    cell.SetNumber(static_cast<double>(size));
    criteria.Matches(cell);
    cell.SetBool(true);
    Check(!criteria.Matches(cell) || criteria.GetOperand().IsBool());
    return 0;
}
