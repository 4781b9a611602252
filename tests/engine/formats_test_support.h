// A stand-in book for the format records: the five tables and the palette,
// filled with the default tables and one General number format, which the
// copy context can hold as one side of a copy.
#pragma once

#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/cell_rule.h"
#include "engine/core/formats/default_formats.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/format_tables.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/formats/palette.h"
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/model/copy_context.h"
#include "engine/core/model/table.h"

#include <gtest/gtest.h>

class StandInBook : public CWBFormatTables {
public:
    StandInBook() {
        EnsureDefaultFormatTables(*this);
        AddNumFmt("General");
    }

    CWBTable& GetFontTable() override { return fonts; }
    CWBTable& GetCellFormatTable() override { return formats; }
    CWBTable& GetNumFmtTable() override { return numFmts; }
    CWBTable& GetCellRuleTable() override { return rules; }
    CWBTable& GetRuleTextTable() override { return ruleTexts; }
    CWSPalette& GetPalette() override { return palette; }

    CWBBook* AsBook() { return reinterpret_cast<CWBBook*>(this); }
    // This stand-in as one side of a copy between books.
    CWBCopySide AsCopySide() { return {AsBook(), nullptr, this, &formats}; }

    int AddNumFmt(const char* code) {
        CWBNumFmtElement entry;
        EXPECT_TRUE(entry.m_entry.format.Compile(code));
        return numFmts.AddUnique(entry);
    }
    CWBFont& Font(int i) { return *static_cast<CWBFont*>(fonts.Get(i)); }
    CWBCellFormat& Format(int i) { return *static_cast<CWBCellFormat*>(formats.Get(i)); }
    CWBCellRule& Rule(int i) { return *static_cast<CWBCellRule*>(rules.Get(i)); }
    // Fills the font table to its maximum index with fonts of odd sizes.
    void FillFontTable() {
        for (int i = fonts.GetSize(); i <= kWBMaxFontIndex; ++i) {
            CWBFont font;
            font.Set(static_cast<WORD>(1000 + i), false, false, false, false, false, false, 0,
                     "Arial", 0);
            ASSERT_EQ(fonts.AddUnique(font), i);
        }
    }

    CWBTable fonts{kWBMaxFontIndex, CWBTable::kBookScope};
    CWBTable formats{kWBMaxCellFormatIndex, CWBTable::kBookScope};
    CWBTable numFmts{kWBMaxNumFmtIndex, CWBTable::kBookScope};
    CWBTable rules{kWBMaxRuleIndex, CWBTable::kBookScope};
    CWBTable ruleTexts{kWBMaxRuleTextIndex, CWBTable::kBookScope};
    CWSPalette palette;
};

// Text tables for every test; the copy context emptied after each.
class FormatsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(String::Init(nullptr, kEngineStringModule, true), 1); }
    void TearDown() override {
        CopyContext().End();
        SetMergedBitOverride(-1);
    }
};
