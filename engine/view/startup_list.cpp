#include "engine/view/startup_list.h"

#include "engine/core/book/page_units.h"
#include "engine/core/formula/keywords.h"
#include "engine/core/functions/func_catalogue.h"
#include "engine/core/numfmt/builtin_formats.h"
#include "engine/core/numfmt/date_names.h"
#include "engine/core/numfmt/format_chars.h"
#include "engine/view/view_startup.h"

namespace {
constexpr StartupStep kSteps[] = {
    {"view", &ViewStartupStep},
    {"page-setup units", &InitPageSetupUnits},
    {"operator keywords", &InitFormulaKeywords},
    {"function names", &LoadFuncNames},
    {"format characters", &InitFormatCharacters},
    {"currency template", &PrepareCurrencyTemplate},
    {"date names", &InitDateNames},
};
} // namespace

std::span<const StartupStep> StartupSteps() {
    return kSteps;
}

bool RunStartupList(std::span<const StartupStep> steps) {
    for (const StartupStep& step : steps)
        if (!step.init())
            return false;
    return true;
}

bool RunStartupInits() {
    return RunStartupList(StartupSteps());
}
