// The function catalogue for tests/oracle/functions/catalogue_peer.py: one
// line per row, fields separated by tabs: English name, number, minimum
// and maximum argument counts, argument classes, then the flags that are
// set, as words (volatile, chain, ref, hidden, own).
#include "engine/core/functions/func_catalogue.h"

#include <iostream>

int main() {
    for (const CWBFunc& func : AllFunctions()) {
        std::cout << func.GetEnglishName() << '\t' << func.GetNumber() << '\t' << func.GetMinArgs()
                  << '\t' << func.GetMaxArgs() << '\t' << func.argClasses;
        const struct {
            bool set;
            const char* word;
        } flags[] = {{func.IsVolatile(), "volatile"},
                     {func.IsVolatileForChain(), "chain"},
                     {func.ReturnsRef(), "ref"},
                     {func.ReadsHiddenCells(), "hidden"},
                     {func.HasOwnName(), "own"}};
        for (const auto& flag : flags)
            if (flag.set)
                std::cout << '\t' << flag.word;
        std::cout << '\n';
    }
    return 0;
}
