// CALL and REGISTER.ID refuse every call; the unknown-function entry leaves
// its first argument as the result.
#include "func_test_support.h"

#include <gtest/gtest.h>

namespace {
// Drives CALL, REGISTER.ID and the __ADDIN row through the shared fixture and compares the shown
// results: a refusal must appear as #N/A for each argument list tried, while the row numbered 255
// passes its first argument through.
class FuncExternalTest : public FuncTest {};
} // namespace

TEST_F(FuncExternalTest, CallAndRegisterIdAlwaysRefuse) {
    const std::string longText(40, 'L');
    EXPECT_EQ(CallShow("CALL", {"libc.so.6", "getpid", "J"}), "#N/A");
    EXPECT_EQ(CallShow("CALL", {"libc.so.6", "system", "JC", "touch /tmp/x"}), "#N/A");
    EXPECT_EQ(CallShow("CALL", {-65536}), "#N/A"); // a number that looks registered
    EXPECT_EQ(CallShow("CALL", {-65536, 1, 2}), "#N/A");
    // The error argument is not passed on: code 2 would show as #DIV/0!, yet the refusal wins.
    EXPECT_EQ(CallShow("CALL", {FuncArg::Error(2)}), "#N/A");
    EXPECT_EQ(CallShow("CALL", {longText.c_str(), longText.c_str()}), "#N/A");
    EXPECT_EQ(CallShow("REGISTER.ID", {"libc.so.6", "getpid"}), "#N/A");
    EXPECT_EQ(CallShow("REGISTER.ID", {"libc.so.6", "getpid", "J"}), "#N/A");
    EXPECT_EQ(CallShow("REGISTER.ID", {"a", "b", "c", "d"}), "#N/A");
    EXPECT_EQ(CallShow("REGISTER.ID", {FuncArg::Error(4), longText.c_str()}), "#N/A");
}

TEST_F(FuncExternalTest, UnknownFunctionEntryKeepsItsFirstArgument) {
    const CWBFunc* external = FuncByNumber(255);
    ASSERT_NE(external, nullptr);
    EXPECT_STREQ(external->GetName(), "__ADDIN");
    EXPECT_EQ(CallShow("__ADDIN", {"name", 1, 2}), "\"name\"");
    // With no argument there is nothing to keep, so the result is an empty value and not an error.
    EXPECT_EQ(CallShow("__ADDIN", {}), "empty");
}
