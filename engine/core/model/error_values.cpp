/*
 * Translates error codes to and from display texts and file codes through two tables indexed by
 * the code, so their order must follow WBErrorValue.
 */
#include "engine/core/model/error_values.h"

#include "engine/core/framework/str_ops.h"

namespace {
constexpr const char* kTexts[] = {"",     "!NUL", "!DIVZRO", "!VAL",  "!REF",
                                  "!NME", "!NUM", "!NA",     "!FMULA"};
constexpr BYTE kFileCodes[] = {0, 0, 7, 15, 23, 29, 36, 42, 42};
} // namespace

const char* ErrorValueText(int code) {
    return code >= 1 && code <= WBVAL_FORMULA ? kTexts[code] : "";
}

// Codes outside 1 to 8 are stored as 42, the file code of WBVAL_NA.
BYTE ErrorValueToFileCode(int code) {
    return code >= 1 && code <= WBVAL_FORMULA ? kFileCodes[code] : kFileCodes[WBVAL_NA];
}

int ErrorValueFromFileCode(int fileCode) {
    // Stops before WBVAL_NA because 42 stands for both 7 and 8; it and unknown codes fall through
    // to WBVAL_NA.
    for (int code = WBVAL_NULL; code < WBVAL_NA; ++code)
        if (kFileCodes[code] == fileCode)
            return code;
    return WBVAL_NA;
}

int RecognizeErrorText(const char* text, const char** behind) {
    if (behind != nullptr)
        *behind = nullptr;
    if (text == nullptr)
        return 0;
    // No text in this range is a prefix of another, so the first match is the only one.
    for (int code = WBVAL_NULL; code <= WBVAL_NA; ++code) {
        const char* rest = StrOps().SkipPrefixNoCase(kTexts[code], text);
        if (rest != nullptr) {
            if (behind != nullptr)
                *behind = rest;
            return code;
        }
    }
    return 0;
}
