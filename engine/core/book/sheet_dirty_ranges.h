// CWBDirtyRanges: what a sheet changed since the last recalculation, kept
// as bands of rows with their column intervals, so an incremental
// recalculation can skip formulas that read nothing changed.
#pragma once

#include "engine/core/calc/dirty_ranges.h"

using CWBDirtyRanges = CWBDirtyRangeBands;
