// The fixture of the formula tests: the engine's text tables, the
// operator keywords and the function records they use.
#pragma once

#include "engine/core/formula/keywords.h"
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/res_string.h"
#include "formula_stand_ins.h"

#include <gtest/gtest.h>

class FormulaTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(String::Init(nullptr, kEngineStringModule, true), 1);
        InitFormulaKeywords();
    }
};
