/*
 * Holds the characters and keywords that format codes are read and written with. The regional
 * characters and the keywords live in function-local statics that begin with built-in defaults, so
 * they can be used before start-up has run. InitFormatCharacters then overwrites them in place,
 * keywords first, because the hour, minute, second and year letters are cut from the keywords just
 * loaded. References handed out earlier see the new contents, and the keywords, unlike the
 * characters, are shared by every mode.
 */
#include "engine/core/numfmt/format_chars.h"

#include "engine/core/framework/locale.h"
#include "engine/core/framework/res_string.h"
#include "platform/cstring.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr FormatCharTable kFixed = {'0', '#', '?', 'E', '%', '/', '\\', '"', '@', '*', '_', '[',
                                    ']', 'h', 'm', 's', '.', ',', 'y',  '/', ':', '+', '-', '='};

FormatCharTable& Regional() {
    static FormatCharTable table = {'0', '#', '?', 'E', '%', '/', '\\', '"', '@', '*', '_', '[',
                                    ']', 'h', 'm', 's', '.', ',', 'y',  '/', ':', '+', '-', '='};
    return table;
}

FormatKeywords& Keywords() {
    static FormatKeywords keywords = {
        "General",
        {"Black", "Blue", "Cyan", "Green", "Magenta", "Red", "White", "Yellow", "Color"},
        {"<=", ">=", "<>", "<", "=", ">"},
        {"mmmm", "mmm", "mm", "m", "dddd", "ddd", "dd", "d", "yyyy", "yy", "ggg", "gg", "g", "ee",
         "e"},
        {"hh", "h", "mm", "m", "ws", "s"},
    };
    return keywords;
}

// The first character of a string resource; the table's own when missing.
char FirstChar(UINT id, char fallback) {
    CString text;
    return LoadEngineString(id, text) && !text.IsEmpty() ? text[0] : fallback;
}

// A missing or empty string leaves the target as it was, so the built-in keyword stays.
void LoadKeyword(UINT id, std::string& target) {
    CString text;
    if (LoadEngineString(id, text) && !text.IsEmpty())
        target = text.str();
}
} // namespace

bool IsFixedMode(int mode) {
    return mode == 1 || mode == 2;
}

const FormatCharTable& FormatChars(int mode) {
    return IsFixedMode(mode) ? kFixed : Regional();
}

const FormatKeywords& FormatTokens() {
    return Keywords();
}

// The first match wins where two entries share a character: '/' in the fixed table answers 5, the
// fraction bar, and not 19, the date separator.
int SpecialCharIndex(const FormatCharTable& table, char ch) {
    const char* end = table + kFmtCharCount;
    const char* at = std::find(table, end, ch);
    return at == end ? -1 : static_cast<int>(at - table);
}

bool InitFormatCharacters() {
    FormatKeywords& k = Keywords();
    LoadKeyword(12355, k.general);
    for (int i = 0; i < kColourNames; ++i)
        LoadKeyword(12057 + static_cast<UINT>(i), k.colours[i]);
    for (int i = 0; i < kConditionTokens; ++i)
        LoadKeyword(12393 + static_cast<UINT>(i), k.conditions[i]);
    for (int i = 0; i < kDateTokens; ++i)
        LoadKeyword(12362 + static_cast<UINT>(i), k.dateTokens[i]);
    for (int i = 0; i < kTimeTokens; ++i)
        LoadKeyword(12377 + static_cast<UINT>(i), k.timeTokens[i]);

    const Locale& locale = TheLocale();
    FormatCharTable& t = Regional();
    // Resource ids and table slots run in step: 12356 to 12361 fill the slots from kFcZero to
    // kFcFraction.
    for (int i = 0; i < 6; ++i)
        t[kFcZero + i] = FirstChar(12356 + static_cast<UINT>(i), kFixed[i]);
    for (int i = 0; i < 5; ++i)
        t[kFcEscape + i] = FirstChar(12383 + static_cast<UINT>(i), kFixed[kFcEscape + i]);
    t[kFcOpen] = FirstChar(12405, '[');
    t[kFcClose] = FirstChar(12406, ']');
    t[kFcHour] = k.timeTokens[1].empty() ? 'h' : k.timeTokens[1][0];
    t[kFcMinute] = k.timeTokens[3].empty() ? 'm' : k.timeTokens[3][0];
    t[kFcSecond] = k.timeTokens[5].empty() ? 's' : k.timeTokens[5][0];
    t[kFcDecimal] = static_cast<char>(locale.m_decimalSep);
    t[kFcThousands] = static_cast<char>(locale.m_thousandsSep);
    t[kFcYear] = k.dateTokens[9].empty() ? 'y' : k.dateTokens[9][0];
    t[kFcDateSep] = static_cast<char>(locale.m_dateSep);
    t[kFcTimeSep] = static_cast<char>(locale.m_timeSep);
    t[kFcPlus] = FirstChar(12392, '+');
    t[kFcMinus] = FirstChar(12391, '-');
    t[kFcEquals] = FirstChar(12407, '=');
    // Where the currency sign is itself a backslash, the escape moves to '!', since the compiler
    // tests for an escape before the currency and would swallow the sign.
    if (std::strcmp(locale.m_currency, "\\") == 0 && t[kFcEscape] == '\\')
        t[kFcEscape] = '!';
    return true;
}
