#include "Sundry/Sundry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

using namespace sundry;

namespace {

using Predicate = int (*)(FORM_TYPE);

const std::map<std::string, Predicate> kPredicates = {
    {"title", IsFormTitle},           {"slip", IsSlipForm},      {"federal", IsFederalForm},
    {"provincial", IsProvincialForm}, {"alberta", IsAlbertaAT1}, {"worksheet", IsWorksheetForm},
};

FORM_TYPE Form(std::uint32_t number, std::uint32_t copy = 0) {
    return static_cast<FORM_TYPE>(static_cast<std::int32_t>((copy << 16) | number));
}

// The kind of every form number, as the fixture lists it.
std::array<std::string, 65536> LoadFixture() {
    std::array<std::string, 65536> kinds;
    std::ifstream in(HARBINLOW_SOURCE_DIR "/tests/sundry/data/form_kinds.txt");
    EXPECT_TRUE(in) << "fixture missing";
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string kind, range;
        words >> kind;
        EXPECT_TRUE(kPredicates.count(kind)) << kind;
        while (words >> range) {
            const auto dash = range.find('-');
            const unsigned first = std::stoul(range.substr(0, dash));
            const unsigned last =
                dash == std::string::npos ? first : std::stoul(range.substr(dash + 1));
            for (unsigned n = first; n <= last; ++n) {
                EXPECT_TRUE(kinds.at(n).empty()) << n << " listed twice";
                kinds[n] = kind;
            }
        }
    }
    return kinds;
}

} // namespace

TEST(FormKindsTest, EveryNumberAndCopyHasExactlyTheFixtureKind) {
    const auto kinds = LoadFixture();
    for (std::uint32_t number = 0; number <= 0xFFFF; ++number) {
        ASSERT_FALSE(kinds[number].empty()) << number << " missing from the fixture";
        for (std::uint32_t copy : {0u, 1u, 2u, 65535u}) {
            int trueCount = 0;
            for (const auto& [kind, predicate] : kPredicates) {
                const int answer = predicate(Form(number, copy));
                ASSERT_TRUE(answer == 0 || answer == 1);
                ASSERT_EQ(answer, kind == kinds[number] ? 1 : 0)
                    << kind << " of number " << number << " copy " << copy;
                trueCount += answer;
            }
            ASSERT_EQ(trueCount, 1) << number << " copy " << copy;
        }
    }
}

TEST(FormKindsTest, EdgeValues) {
    const struct {
        std::int32_t value;
        Predicate kind;
    } cases[] = {
        {131150, IsSlipForm},    {327706, IsFederalForm}, {65536, IsFormTitle},
        {239, IsFormTitle},      {240, IsAlbertaAT1},     {261, IsProvincialForm},
        {264, IsProvincialForm}, {263, IsFederalForm},    {266, IsWorksheetForm},
        {277, IsWorksheetForm},  {211, IsFederalForm},    {212, IsFederalForm},
        {214, IsFederalForm},    {213, IsWorksheetForm},  {5, IsWorksheetForm},
        {25, IsWorksheetForm},   {308, IsWorksheetForm},  {307, IsFederalForm},
        {-1, IsWorksheetForm},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.kind(static_cast<FORM_TYPE>(c.value)), 1) << c.value;
}
