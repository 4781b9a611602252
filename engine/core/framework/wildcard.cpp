#include "engine/core/framework/wildcard.h"

#include "engine/core/framework/char_tables.h"

namespace {
bool Same(char a, char b) {
    return String::UpperOf(static_cast<unsigned char>(a)) == String::UpperOf(static_cast<unsigned char>(b));
}
} // namespace

// Iterative, going back only to the last '*' seen: a failed match after a
// star lets that star take one character more. This answers as trying each
// star's run from the shortest would, in O(pattern x text) steps instead of
// exponentially many.
int StrMatchWildcard(const char* pattern, const char* text) {
    const char* star = nullptr;     // the last '*' of the pattern met
    const char* starText = nullptr; // where its run ends for now
    while (*text != '\0') {
        if (*pattern == '*') {
            star = pattern++;
            starText = text;
        } else if (*pattern != '\0' && (*pattern == '?' || Same(*pattern, *text))) {
            ++pattern;
            ++text;
        } else if (star != nullptr) {
            pattern = star + 1;
            text = ++starText;
        } else {
            return 0;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0' ? 1 : 0;
}
