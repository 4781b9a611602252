#include "engine/core/framework/startup_list.h"

#include "engine/view/view_startup.h"

namespace {
// Filled as the tables they build arrive.
bool PageSetupUnits() { return true; }
bool OperatorKeywords() { return true; }
bool LoadFuncNames() { return true; }
bool InitFormatCharacters() { return true; }
bool CurrencyTemplate() { return true; }
bool DateNames() { return true; }

constexpr StartupStep kSteps[] = {
    {"view", &ViewStartupStep},
    {"page-setup units", &PageSetupUnits},
    {"operator keywords", &OperatorKeywords},
    {"function names", &LoadFuncNames},
    {"format characters", &InitFormatCharacters},
    {"currency template", &CurrencyTemplate},
    {"date names", &DateNames},
};
} // namespace

std::span<const StartupStep> StartupSteps() { return kSteps; }

bool RunStartupList(std::span<const StartupStep> steps) {
    for (const StartupStep& step : steps)
        if (!step.init()) return false;
    return true;
}

bool RunStartupInits() { return RunStartupList(StartupSteps()); }
