// Texts that reach the value readers: the number reader, criteria built
// from a text and matched against cells, and error-text recognition.
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/locale.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/model/criteria.h"
#include "engine/core/model/error_values.h"
#include "engine/core/model/value.h"
#include "engine/core/numfmt/number_scan.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {
void Check(bool condition) {
    if (!condition)
        std::abort();
}

// Each text is read twice: with the regional settings as the library
// starts (separators 0, before Locale::Init) and as initialised.
void ReadText(const char* text, size_t size) {
    const size_t length = std::strlen(text);
    CWBValue number;
    int implied = -1;
    if (number.ParseNumber(text, &implied, 0, 0)) {
        Check(number.IsBool() || number.IsError() ||
              (number.IsNumber() && std::isfinite(number.GetNumber())));
        // None, currency, percent, scientific, fraction, or a date or time.
        Check(implied == -1 || implied == 5 || implied == 7 || (implied >= 9 && implied <= 11) ||
              (implied >= 13 && implied <= 22) || implied == 46 || implied == 47);
    } else {
        Check(implied == -1);
    }
    const char* cursor = text;
    double scanned = 0;
    if (ScanNumber(&cursor, &scanned, 0, (size & 1) != 0)) {
        Check(cursor > text && cursor <= text + length);
        Check(std::isfinite(scanned));
    } else {
        Check(cursor == text);
    }

    const char* behind = nullptr;
    int code = RecognizeErrorText(text, &behind);
    Check((code == 0) == (behind == nullptr));
    if (code != 0)
        Check(code >= 1 && code <= 7 && behind <= text + length);

    CWBValue criterion;
    criterion.SetText(text);
    CWBCriteria criteria(criterion);
    CWBValue cell;
    cell.SetText(text);
    criteria.Matches(cell);
    cell.SetNumber(static_cast<double>(size));
    criteria.Matches(cell);
    cell.SetBool(true);
    Check(!criteria.Matches(cell) || criteria.GetOperand().IsBool());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = String::Init(nullptr, kEngineStringModule, true) == 1;
    Check(ready);
    static const Locale blank = TheLocale();
    static const Locale initialised = [] {
        Locale settings;
        settings.Init();
        return settings;
    }();
    // Exactly the text's bytes on the heap, so a read past its end shows.
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.c_str(); // up to the first zero byte
    std::unique_ptr<char[]> exact(new char[text.size() + 1]);
    std::memcpy(exact.get(), text.c_str(), text.size() + 1);
    for (const Locale* settings : {&blank, &initialised}) {
        TheLocale() = *settings;
        ReadText(exact.get(), size);
    }
    return 0;
}
