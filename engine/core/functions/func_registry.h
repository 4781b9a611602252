// FuncRegistry: every built-in function record by number (347 slots) and
// in registration order for lookup by name. The registration list
// (func_list.cpp) fills it on first use in one fixed order; records are
// never removed.
#pragma once

#include "engine/core/functions/func.h"

#include <span>
#include <vector>

class FuncRegistry {
public:
    // Enters a record under its number and in the list. Numbers of 347 or
    // more are neither entered nor listed; a number already taken is
    // refused. False when the record was not entered.
    bool Add(CWBFunc& func);

    // Null for an empty slot and numbers outside 0..346.
    CWBFunc* Find(int number) const;
    // The first record whose localized (or, in English mode, English) name
    // equals name, ignoring case; null when none.
    CWBFunc* FindByName(const char* name, bool english) const;
    std::span<CWBFunc* const> All() const { return m_list; }

    // Start-up: each record with a pending name takes its localized name
    // from the engine's strings (the English name when there is none).
    bool LoadNames();

private:
    CWBFunc* m_slots[kWBFuncSlots] = {};
    std::vector<CWBFunc*> m_list;
};

// The process-wide registry, filled by RegisterAllFunctions on first use.
FuncRegistry& Functions();

// The registration list: each family registers its records, in one fixed
// order (func_list.cpp).
void RegisterAllFunctions(FuncRegistry& registry);

// Start-up step: the localized names, and with those of TRUE and FALSE the
// words of the truth values (truth_words.h).
bool LoadFuncNames();
