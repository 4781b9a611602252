#include "engine/view/startup_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<int> g_ran;
template <int N, bool Answer = true> bool Step() {
    g_ran.push_back(N);
    return Answer;
}
} // namespace

TEST(EngineStartupListTest, TheSevenStepsRunInTheirFixedOrder) {
    std::vector<std::string> names;
    for (const StartupStep& s : StartupSteps())
        names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"view", "page-setup units", "operator keywords",
                                               "function names", "format characters",
                                               "currency template", "date names"}));
    EXPECT_TRUE(RunStartupInits());
}

TEST(EngineStartupListTest, TheWalkStopsAtTheFirstFalse) {
    const StartupStep steps[] = {{"1", &Step<1>}, {"2", &Step<2>}, {"3", &Step<3, false>},
                                 {"4", &Step<4>}, {"5", &Step<5>}, {"6", &Step<6>},
                                 {"7", &Step<7>}};
    g_ran.clear();
    EXPECT_FALSE(RunStartupList(steps));
    EXPECT_EQ(g_ran, (std::vector<int>{1, 2, 3}));
    g_ran.clear();
    EXPECT_TRUE(RunStartupList(std::span(steps, 2)));
    EXPECT_EQ(g_ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(RunStartupList({}));
}
