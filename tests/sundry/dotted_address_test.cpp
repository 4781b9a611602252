#include "Sundry/internal/DottedAddress.h"

#include <gtest/gtest.h>

TEST(SundryDottedAddressTest, OnlyFourPartsOfDigitsBelow256) {
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"127.0.0.1", true},
        {"255.255.255.255", true},
        {"001.02.3.0004", true},
        {"1.2.3.256", false},
        {"1.2.3", false},
        {"1.2.3.4.5", false},
        {"1..2.3", false},
        {".1.2.3", false},
        {"1.2.3.", false},
        {"1.2.3.4\n", false},
        {" 1.2.3.4", false},
        {"1.2.3.-4", false},
        {"<html>404</html>", false},
        {"", false},
        {"99999999999.1.1.1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sundry::internal::IsDottedAddress(c.text), c.accepted) << c.text;
}
