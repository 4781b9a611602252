#include "engine/core/framework/wildcard.h"

#include "engine/core/framework/char_tables.h"

namespace {
bool Same(char a, char b) {
    return String::UpperOf(static_cast<unsigned char>(a)) ==
           String::UpperOf(static_cast<unsigned char>(b));
}

// Iterative, going back only to the last '*' seen: a failed match after a
// star lets that star take one character more. This answers as trying each
// star's run from the shortest would, in O(pattern x text) steps instead of
// exponentially many. A prefix match succeeds as soon as the pattern ends,
// as if a last '*' followed it.
int Match(const char* pattern, const char* text, bool tilde, bool prefix) {
    const char* star = nullptr;     // the last '*' of the pattern met
    const char* starText = nullptr; // where its run ends for now
    while (*text != '\0') {
        if (prefix && *pattern == '\0')
            return 1;
        const bool escaped = tilde && *pattern == '~' && pattern[1] != '\0';
        const char* literal = escaped ? pattern + 1 : pattern;
        if (!escaped && *pattern == '*') {
            star = pattern++;
            starText = text;
        } else if (*literal != '\0' && ((!escaped && *literal == '?') || Same(*literal, *text))) {
            pattern = literal + 1;
            ++text;
        } else if (star != nullptr) {
            pattern = star + 1;
            text = ++starText;
        } else {
            return 0;
        }
    }
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0' ? 1 : 0;
}
} // namespace

int StrMatchWildcard(const char* pattern, const char* text) {
    return Match(pattern, text, false, false);
}

int StrMatchWildcardPrefix(const char* pattern, const char* text) {
    return Match(pattern, text, true, true);
}
