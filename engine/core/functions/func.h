// CWBFunc: one row of the function catalogue (func_table.cpp), all that the
// engine knows of a built-in worksheet function: its names, function
// number, argument bounds and classes, how it behaves towards
// recalculation, and its body.
//
// Calling convention: the arguments lie in consecutive slots of the value
// stack (model/value_stack.h) from `first`; the body writes its result into
// the first slot and releases the others (with keep-first-error when it
// ends in an error). A call without arguments writes the slot above the
// top. IF and CHOOSE may move the stack's top (the evaluator's jumps).
#pragma once

#include "engine/core/functions/func_args.h"
#include "engine/core/model/func_numbers.h"
#include "platform/types.h"

using CWBFuncBody = void (*)(const CWBArgs& args);

enum WBFuncFlag : WORD {
    // Compiled with the volatile attribute, and recalculated every time.
    kFuncVolatile = 0x02,
    // May return a reference: compiled in reference class where one is asked.
    kFuncReturnsRef = 0x08,
    // Reads cells its tokens do not name, which the chain cannot order.
    kFuncReadsHidden = 0x20,
    // Recalculated every time, though not compiled as volatile: the chain
    // cannot know what an add-in function reads.
    kFuncVolatileForChain = 0x40,
    // The name is the English one in every language.
    kFuncOwnName = 0x80,
};

// Function numbers index a table of this many slots.
constexpr int kWBFuncSlots = 347;

struct CWBFunc {
    const char* englishName; // upper case, as formulas write it in English
    WORD number;             // the function number of files and tokens
    BYTE minArgs;
    BYTE maxArgs; // the same as minArgs for a fixed count
    // The class each argument is compiled in, one letter per argument: "V"
    // a value, "R" a reference that stays one. The last letter stands for
    // every argument after it.
    const char* argClasses;
    WORD flags; // WBFuncFlag bits
    CWBFuncBody body;

    // The localized name once start-up loaded it, the English one before.
    const char* GetName() const;
    constexpr const char* GetEnglishName() const { return englishName; }
    constexpr WORD GetNumber() const { return number; }
    constexpr int GetMinArgs() const { return minArgs; }
    constexpr int GetMaxArgs() const { return maxArgs; }
    // A variable count: the token carries the count.
    constexpr bool IsVarArgs() const { return minArgs != maxArgs; }
    constexpr bool IsVolatile() const { return (flags & kFuncVolatile) != 0; }
    constexpr bool IsVolatileForChain() const {
        return (flags & (kFuncVolatile | kFuncVolatileForChain)) != 0;
    }
    constexpr bool ReadsHiddenCells() const { return (flags & kFuncReadsHidden) != 0; }
    constexpr bool ReturnsRef() const { return (flags & kFuncReturnsRef) != 0; }
    constexpr bool HasOwnName() const { return (flags & kFuncOwnName) != 0; }
    // Argument i (from 0) is compiled as a reference.
    constexpr bool IsRefArg(int i) const {
        int last = 0;
        while (argClasses[last + 1] != '\0')
            ++last;
        return argClasses[i < last ? i : last] == 'R';
    }

    void EvalVar(CWBValue* first, int count) const { body(CWBArgs{first, count}); }
};
