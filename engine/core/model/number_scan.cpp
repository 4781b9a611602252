/*
 * Reads numbers in two steps: CollectNumber copies the characters that form a number into a
 * string, and Convert turns that string into a double. ScanNumber and ParsePlainNumber share both
 * steps and differ in what may follow the number. Both write their results only on success, so a
 * caller can try another reading from the same place.
 */
#include "engine/core/model/number_scan.h"

#include "engine/core/framework/str_ops.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// The test for 0 makes SkipBlanks stop at the terminator.
bool IsBlank(unsigned char c) { return c != 0 && StrOps().IsType(c, kCharSpace); }
// C1_ALPHA of the character-type table.
constexpr WORD kCharAlpha = 0x0100;
bool IsLetter(unsigned char c) { return c != 0 && StrOps().IsType(c, kCharAlpha); }

const char* SkipBlanks(const char* p) {
    while (IsBlank(static_cast<unsigned char>(*p))) ++p;
    return p;
}

const char* CopyDigits(const char* p, std::string& out) {
    while (IsDigit(static_cast<unsigned char>(*p))) out.push_back(*p++);
    return p;
}

// Collects sign, digits, point and exponent at p into `collected`; answers
// the position behind them, or null when there is no number.
const char* CollectNumber(const char* p, std::string& collected, bool stopAtPoint, CWBPlainNumber* shape) {
    if (*p == '+' || *p == '-') collected.push_back(*p++);
    std::size_t before = collected.size();
    p = CopyDigits(p, collected);
    // Counted without the sign, and later on both sides of the point: ".5" and "5." are numbers,
    // "." and "+" are not.
    std::size_t digits = collected.size() - before;
    if (*p == '.') {
        if (stopAtPoint) return nullptr;
        collected.push_back(*p++);
        std::size_t mark = collected.size();
        p = CopyDigits(p, collected);
        digits += collected.size() - mark;
        shape->hadPoint = true;
    }
    if (digits == 0) return nullptr;
    if (*p == 'E' || *p == 'e') {
        // stopAtPoint refuses an exponent as well as a point.
        if (stopAtPoint) return nullptr;
        collected.push_back('E');
        ++p;
        if (*p == '+' || *p == '-') collected.push_back(*p++);
        // An exponent without digits refuses the whole text: "2E+" is not read as 2.
        if (!IsDigit(static_cast<unsigned char>(*p))) return nullptr;
        p = CopyDigits(p, collected);
        shape->hadExponent = true;
    }
    return p;
}

// The collected characters as a double; false when out of range.
bool Convert(const std::string& collected, double* number) {
    const char* first = collected.data();
    const char* last = first + collected.size();
    // std::from_chars takes a leading minus but no leading plus.
    if (first != last && *first == '+') ++first;
    double value = 0;
    auto result = std::from_chars(first, last, value, std::chars_format::general);
    // "1E400" ends here as out of range.
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) return false;
    *number = value;
    return true;
}
} // namespace

bool ScanNumber(const char** cursor, double* number, int /*mode*/, bool stopAtPoint) {
    const char* p = SkipBlanks(*cursor);
    std::string collected;
    CWBPlainNumber shape;
    p = CollectNumber(p, collected, stopAtPoint, &shape);
    if (p == nullptr) return false;
    unsigned char next = static_cast<unsigned char>(*p);
    // A second point shows up here, as CollectNumber takes only one: "1.2.3" stops behind "1.2"
    // and is refused, as are "12A" and "3:5".
    if (IsLetter(next) || next == '.' || next == '!' || next == '\\' || next == ':') return false;
    if (!Convert(collected, number)) return false;
    *cursor = p;
    return true;
}

bool ParsePlainNumber(const char* text, CWBPlainNumber* number) {
    if (text == nullptr) return false;
    std::string collected;
    CWBPlainNumber shape;
    const char* p = CollectNumber(SkipBlanks(text), collected, false, &shape);
    // Only blanks may follow: "12 " passes, "12 x" fails.
    if (p == nullptr || *SkipBlanks(p) != '\0') return false;
    if (!Convert(collected, &shape.value)) return false;
    *number = shape;
    return true;
}
