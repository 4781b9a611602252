// Shared pieces of the cell-model tests: the engine's text tables, and
// stand-ins for the sheet seams with a few cells and merged areas.
#pragma once

#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/model/model_seams.h"
#include "engine/core/model/table_element.h"
#include "engine/core/model/value.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

// A table record told apart by one number.
struct IdRecord : CWBTableElement {
    int id = 0;
    explicit IdRecord(int i = 0) : id(i) {}
    CWBTableElement* Clone() const override { return new IdRecord; }
    void Assign(const CWBTableElement& other) override { id = static_cast<const IdRecord&>(other).id; }
    int Compare(const CWBTableElement& other) const override { return id - static_cast<const IdRecord&>(other).id; }
    bool IsEmpty() const override { return id < 0; }
};

// A sheet stand-in: cells by position, merged areas, protection.
struct StandInSheet {
    std::map<std::pair<LONG, LONG>, std::unique_ptr<CWBValue>> cells;
    std::vector<CWBRange> merged;
    bool isProtected = false;
    CWBRange lockedRange{-1, -1, -1, -1};  // a range that the protection check refuses

    CWBSheet* AsSheet() { return reinterpret_cast<CWBSheet*>(this); }
    static const StandInSheet* Of(const CWBSheet* sheet) { return reinterpret_cast<const StandInSheet*>(sheet); }

    CWBValue& Cell(LONG row, LONG col) {
        auto& slot = cells[{row, col}];
        if (!slot) slot = std::make_unique<CWBValue>();
        return *slot;
    }
};

inline CWBModelSeams StandInSheetSeams() {
    CWBModelSeams seams{};
    seams.cellValue = [](const CWBSheet* sheet, LONG row, LONG col) -> const CWBValue* {
        const auto& cells = StandInSheet::Of(sheet)->cells;
        auto it = cells.find({row, col});
        return it == cells.end() ? nullptr : it->second.get();
    };
    seams.mergedAreaCount = [](const CWBSheet* sheet) { return static_cast<int>(StandInSheet::Of(sheet)->merged.size()); };
    seams.mergedArea = [](const CWBSheet* sheet, int i) { return StandInSheet::Of(sheet)->merged[static_cast<std::size_t>(i)]; };
    seams.isProtected = [](const CWBSheet* sheet) { return StandInSheet::Of(sheet)->isProtected; };
    seams.checkProtected = [](const CWBSheet* sheet, const CWBRange& range) -> WBError {
        return range.Intersects(StandInSheet::Of(sheet)->lockedRange) ? WBERR_SHEET_PROTECTED : WBERR_NONE;
    };
    return seams;
}

// Text tables for every test, and the seams put back after each.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(String::Init(nullptr, kEngineStringModule, true), 1);
        m_saved = SetModelSeams(StandInSheetSeams());
    }
    void TearDown() override { SetModelSeams(m_saved); }

private:
    CWBModelSeams m_saved{};
};
