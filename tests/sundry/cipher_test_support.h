// Shared by the cipher tests: exact error messages and patterned bytes.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace sundry_test {

// Expects fn to throw std::runtime_error with exactly the message.
template <typename Fn> void ExpectThrows(Fn fn, const std::string& message) {
    try {
        fn();
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

// n bytes of a repeating pattern that holds every byte value.
inline std::string Pattern(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(i * 7 + 3);
    return s;
}

} // namespace sundry_test
