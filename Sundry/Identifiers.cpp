#include "Sundry/Identifiers.h"

#include "platform/guid.h"

#include <chrono>
#include <cstdint>

namespace sundry {
namespace {

constexpr std::int64_t kGeneratorMax = 32767;

// A linear congruential generator keeping the upper 15 of its 32 bits.
class Generator15 {
public:
    explicit Generator15(std::uint32_t seed) : m_state(seed) {}
    std::int64_t Next() {
        m_state = m_state * 214013u + 2531011u;
        return (m_state >> 16) & 0x7FFF;
    }

private:
    std::uint32_t m_state;
};

std::uint32_t ClockSeed() {
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

} // namespace

CString CreateGUIDCString(int noBraces) {
    GUID guid{};
    CoCreateGuid(&guid);
    return GuidToString(guid, noBraces == 0);
}

int random(int low, int high) {
    std::int64_t span = static_cast<std::int64_t>(high) - low + 1;
    if (span == 0)
        return low;
    Generator15 generator(ClockSeed());
    std::int64_t value = generator.Next();
    // The first value outside the range, unless no value can be outside it.
    bool coversAll = low <= 0 && high >= kGeneratorMax;
    while (!coversAll && value >= low && value <= high)
        value = generator.Next();
    // Converting to int wraps, so a span wider than int stays defined.
    return static_cast<int>(low + value % span);
}

int IsCRATestKey(CString key) {
    return key.GetLength() >= 5 && key[key.GetLength() - 1] == 'X' ? 1 : 0;
}

} // namespace sundry
