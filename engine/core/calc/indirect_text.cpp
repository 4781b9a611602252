#include "engine/core/calc/indirect_text.h"

#include "engine/core/book/ref_text.h"

#include <cstring>

namespace {
bool IsRowDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsColumnLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// One side of "first:last": an optional "$", then a run of characters of
// one kind. Its text (without the "$") is kept.
bool LineSide(const char*& pos, bool (*kind)(char), bool* absolute, std::string* text) {
    *absolute = *pos == '$';
    if (*absolute)
        ++pos;
    const char* start = pos;
    while (kind(*pos))
        ++pos;
    text->assign(start, static_cast<std::size_t>(pos - start));
    return !text->empty();
}

// "first:last" of one kind with nothing after it.
bool LinePair(const char* pos, bool (*kind)(char), bool absolute[2], std::string text[2]) {
    return LineSide(pos, kind, &absolute[0], &text[0]) && *pos++ == ':' &&
           LineSide(pos, kind, &absolute[1], &text[1]) && *pos == '\0';
}

// A whole side read as a row or a column; false when outside the sheet.
bool WholeLine(bool (*read)(const char*&, LONG*), const std::string& text, LONG* value) {
    const char* pos = text.c_str();
    return read(pos, value) && *pos == '\0';
}
} // namespace

std::optional<std::string> WholeLinesAsArea(const char* text) {
    // The prefix runs up to the last "!" (a quoted sheet name may hold one).
    const char* bang = std::strrchr(text, '!');
    const char* lines = bang != nullptr ? bang + 1 : text;
    const std::string prefix(text, static_cast<std::size_t>(lines - text));
    bool absolute[2];
    std::string side[2];
    LONG value[2];
    char buffer[8];
    if (LinePair(lines, IsRowDigit, absolute, side)) {
        if (!WholeLine(ParseRow, side[0], &value[0]) || !WholeLine(ParseRow, side[1], &value[1]))
            return std::string();
        std::string area = prefix;
        for (int i = 0; i < 2; ++i) {
            RowToDigits(value[i], buffer);
            area += std::string(i == 0 ? "$A" : ":$IV") + (absolute[i] ? "$" : "") + buffer;
        }
        return area;
    }
    if (LinePair(lines, IsColumnLetter, absolute, side)) {
        if (!WholeLine(ParseColumn, side[0], &value[0]) ||
            !WholeLine(ParseColumn, side[1], &value[1]))
            return std::string();
        std::string area = prefix;
        for (int i = 0; i < 2; ++i) {
            ColToLetters(value[i], buffer);
            area += std::string(i == 0 ? "" : ":") + (absolute[i] ? "$" : "") + buffer +
                    (i == 0 ? "$1" : "$65536");
        }
        return area;
    }
    return std::nullopt;
}
