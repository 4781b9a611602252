// The unit texts page setup shows margins in: "cm" (string 12409) where
// the regional settings measure in metric, the inch mark (string 12410)
// otherwise. Loaded by a start-up step.
#pragma once

#include "platform/cstring.h"

bool InitPageSetupUnits();
bool PageSetupIsMetric();
// The text of the unit in use.
const CString& PageSetupUnitText();
const CString& PageSetupCentimetreText();
const CString& PageSetupInchText();
