#include "engine/core/functions/engine_context.h"

#include "engine/core/framework/res_string.h"
#include "platform/clock.h"

#include <cstdlib>

namespace {
constexpr std::int64_t kModulus = 2'147'483'647; // 2^31 - 1
constexpr std::int64_t kMultiplier = 16'807;
constexpr std::int64_t kQuotient = 127'773; // modulus div multiplier
constexpr double kRandScale = 4.656612875245797e-10;
constexpr unsigned kDays360DefaultId = 12'353;
} // namespace

CWBEngineContext& EngineContext() {
    static CWBEngineContext context;
    return context;
}

void ResetEngineContext() {
    EngineContext() = CWBEngineContext{};
    SeedRand(CurrentClock().MonotonicMilliseconds());
}

std::int32_t RandSeedFromTicks(std::uint64_t ticks) {
    return static_cast<std::int32_t>(1 + ticks % static_cast<std::uint64_t>(kModulus - 1));
}

void SeedRand(std::uint64_t seed) {
    EngineContext().randState = RandSeedFromTicks(seed);
}

// Schrage's form in 64 bits: no wrap-around to rely on.
std::int32_t NextRandState(std::int32_t state) {
    std::int64_t next = state * kMultiplier - (state / kQuotient) * kModulus;
    if (next < 0)
        next += kModulus;
    return static_cast<std::int32_t>(next);
}

double NextRand() {
    CWBEngineContext& context = EngineContext();
    context.randState = NextRandState(context.randState);
    return context.randState * kRandScale;
}

int Days360DefaultMethod() {
    CWBEngineContext& context = EngineContext();
    if (context.days360Default < 0) {
        CString text;
        context.days360Default =
            LoadEngineString(kDays360DefaultId, text) ? std::atoi(text.GetString()) : 0;
        if (context.days360Default < 0)
            context.days360Default = 1;
    }
    return context.days360Default;
}
