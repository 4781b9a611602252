// Process-wide state of the built-in functions, in one place with a reset
// hook so that tests do not depend on the order they run in: RAND's
// generator and the DAYS360 default method read once from the strings.
// The clock behind RAND's seed and TODAY/NOW is the platform's (tests
// install a FixedClock).
#pragma once

#include <cstdint>

struct CWBEngineContext {
    std::int32_t randState = 1; // 1 .. 2^31 - 2
    int days360Default = -1;    // -1: not read yet
    // The workbook reader's counter for sheet names stored as stars alone:
    // raised before each use, 1 .. 254, then 0 again.
    unsigned short starSheetCounter = 0;
};

CWBEngineContext& EngineContext();
// Seeds RAND from the clock's millisecond tick and forgets the DAYS360
// default. The engine runs it when it starts.
void ResetEngineContext();

// Maps any seed into 1 .. 2^31 - 2, where the generator cannot stall.
std::int32_t RandSeedFromTicks(std::uint64_t ticks);
void SeedRand(std::uint64_t seed);
// The generator's next state (multiplier 16807, modulus 2^31 - 1) and the
// value RAND returns for it.
std::int32_t NextRandState(std::int32_t state);
double NextRand();

// 0 the US method, non-zero the European one: engine string 12353, read at
// the first call after a reset.
int Days360DefaultMethod();
