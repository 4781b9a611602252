// The function catalogue's lookups: every row by its number and by its
// names in both modes, numbers without a row, the localized spellings of
// the engine's strings, and how argument classes read. The rows
// themselves are held against xlrd's function table by
// tests/oracle/functions/catalogue_peer.py.
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/functions/func_catalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace {
class FuncCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(String::Init(nullptr, kEngineStringModule, true), 1);
        ASSERT_TRUE(LoadFuncNames());
    }
};

TEST_F(FuncCatalogueTest, EveryRowIsFoundByItsNumberAndItsNames) {
    int slots = 0;
    for (int number = 0; number < kWBFuncSlots; ++number)
        slots += FuncByNumber(number) != nullptr ? 1 : 0;
    EXPECT_EQ(slots, static_cast<int>(AllFunctions().size())) << "one slot per row";
    for (const CWBFunc& func : AllFunctions()) {
        SCOPED_TRACE(func.GetEnglishName());
        EXPECT_EQ(FuncByNumber(func.GetNumber()), &func);
        EXPECT_EQ(FuncByName(func.GetEnglishName(), true), &func);
        EXPECT_EQ(FuncByName(func.GetName(), false), &func);
    }
}

TEST_F(FuncCatalogueTest, NumbersWithoutARowAreUnknown) {
    for (int number : {-1, 47, 347, 1000, 32'767, 65'535})
        EXPECT_EQ(FuncByNumber(number), nullptr) << number;
    ASSERT_NE(FuncByNumber(0), nullptr);
    EXPECT_STREQ(FuncByNumber(0)->GetEnglishName(), "COUNT");
    ASSERT_NE(FuncByNumber(346), nullptr);
    EXPECT_STREQ(FuncByNumber(346)->GetEnglishName(), "COUNTIF");
}

TEST_F(FuncCatalogueTest, NamesInEnglishAndLocalizedMode) {
    const CWBFunc* sumProduct = FuncByNumber(228);
    const CWBFunc* registerId = FuncByNumber(267);
    const CWBFunc* abs = FuncByNumber(24);
    const CWBFunc* addIn = FuncByNumber(kFuncAddIn);
    const struct {
        const char* typed;
        bool english;
        const CWBFunc* found;
    } cases[] = {
        {"SUMPRODUCT", true, sumProduct},
        {"sumproduct", true, sumProduct},
        {"SUM_PRODUCT", false, sumProduct},
        {"Sum_Product", false, sumProduct},
        {"SUMPRODUCT", false, nullptr},
        {"SUM_PRODUCT", true, nullptr},
        {"REGISTER.ID", true, registerId},
        {"REGISTER_ID", false, registerId},
        {"REGISTER.ID", false, nullptr},
        {"ABS", false, abs},
        {"abs", true, abs},
        {"__ADDIN", false, addIn},
        {"__ADDIN", true, addIn},
        {"", true, nullptr},
        {"ABSX", true, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FuncByName(c.typed, c.english), c.found)
            << c.typed << (c.english ? " english" : " localized");
    EXPECT_STREQ(sumProduct->GetName(), "SUM_PRODUCT");
    EXPECT_STREQ(registerId->GetName(), "REGISTER_ID");
    EXPECT_STREQ(addIn->GetName(), "__ADDIN");
}

// The engine's strings name every function as it is spelt in English, but
// for the two localized spellings; the add-in row keeps its own name.
TEST_F(FuncCatalogueTest, StringTableHoldsEveryLocalizedName) {
    for (const CWBFunc& func : AllFunctions()) {
        SCOPED_TRACE(func.GetEnglishName());
        CString text;
        const bool found = LoadEngineString(kWBFuncNameBase + func.GetNumber(), text);
        if (func.HasOwnName()) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        std::string expected = func.GetEnglishName();
        if (expected == "SUMPRODUCT")
            expected = "SUM_PRODUCT";
        if (expected == "REGISTER.ID")
            expected = "REGISTER_ID";
        EXPECT_EQ(std::string(text.GetString()), expected);
        EXPECT_STREQ(func.GetName(), expected.c_str());
    }
}

// One letter per argument; the last letter stands for every later one.
TEST_F(FuncCatalogueTest, ArgumentClassesReadLetterByLetter) {
    const CWBFunc row = {"X", 0, 0, 30, "RVR", 0, nullptr};
    EXPECT_TRUE(row.IsRefArg(0));
    EXPECT_FALSE(row.IsRefArg(1));
    for (int i : {2, 3, 7, 8, 29})
        EXPECT_TRUE(row.IsRefArg(i)) << i;
    const CWBFunc values = {"Y", 0, 0, 30, "V", 0, nullptr};
    const CWBFunc refs = {"Z", 0, 0, 30, "R", 0, nullptr};
    for (int i : {0, 1, 29}) {
        EXPECT_FALSE(values.IsRefArg(i)) << i;
        EXPECT_TRUE(refs.IsRefArg(i)) << i;
    }
}

// Volatile when compiled and volatile for the chain differ for the add-in
// row alone: the compiler does not mark an add-in call, the chain and the
// file reader recalculate it every time.
TEST_F(FuncCatalogueTest, OnlyTheAddInIsVolatileForTheChainAlone) {
    for (const CWBFunc& func : AllFunctions()) {
        const bool chainOnly = func.IsVolatileForChain() && !func.IsVolatile();
        EXPECT_EQ(chainOnly, func.GetNumber() == kFuncAddIn) << func.GetEnglishName();
        if (func.ReadsHiddenCells()) {
            EXPECT_TRUE(func.IsVolatile()) << func.GetEnglishName();
        }
    }
}
} // namespace
