#include "engine/view/fpu_mask.h"

#include <fenv.h>

namespace {
struct MaskBit {
    unsigned mask;
    int exception;
};
// The denormal operand exception has no trap of its own here: always masked.
constexpr MaskBit kBits[] = {{0x01, FE_INEXACT},
                             {0x02, FE_UNDERFLOW},
                             {0x04, FE_OVERFLOW},
                             {0x08, FE_DIVBYZERO},
                             {0x10, FE_INVALID}};
constexpr unsigned kDenormalMask = 0x80000;
} // namespace

unsigned MaskFpuExceptions() {
    int enabled = fegetexcept();
    unsigned word = kDenormalMask;
    for (const MaskBit& bit : kBits)
        if ((enabled & bit.exception) == 0)
            word |= bit.mask;
    fedisableexcept(FE_ALL_EXCEPT);
    return word;
}

void RestoreFpuExceptions(unsigned word) {
    int enable = 0;
    for (const MaskBit& bit : kBits)
        if ((word & bit.mask) == 0)
            enable |= bit.exception;
    fedisableexcept(FE_ALL_EXCEPT & ~enable);
    if (enable != 0)
        feenableexcept(enable);
}
