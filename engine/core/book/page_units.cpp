/*
 * Keeps the unit texts for page setup in one record for the process. The texts are empty until
 * InitPageSetupUnits has loaded them from the engine's strings, so that step must come before the
 * first reader.
 */
#include "engine/core/book/page_units.h"

#include "engine/core/framework/res_string.h"

namespace {
constexpr UINT kCentimetreString = 12409;
constexpr UINT kInchString = 12410;

struct PageUnits {
    CString centimetre;
    CString inch;
    // The engine's regional settings are those of the United States,
    // which measure in inches.
    bool metric = false;
};

PageUnits& Units() {
    // Never deleted, so the string references handed out below stay valid to the end of the
    // process, static destruction included.
    static auto& units = *new PageUnits;
    return units;
}
} // namespace

bool InitPageSetupUnits() {
    PageUnits& units = Units();
    LoadEngineString(kCentimetreString, units.centimetre);
    LoadEngineString(kInchString, units.inch);
    return true;
}

bool PageSetupIsMetric() {
    return Units().metric;
}
const CString& PageSetupUnitText() {
    return Units().metric ? Units().centimetre : Units().inch;
}
const CString& PageSetupCentimetreText() {
    return Units().centimetre;
}
const CString& PageSetupInchText() {
    return Units().inch;
}
