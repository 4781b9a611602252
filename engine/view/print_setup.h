// The view's printer: the default printer the engine keeps for the whole
// process, found on the first need, and the page setups that take its
// device mode.
#pragma once

#include "engine/core/framework/errors.h"

class CWBView;

// With err 0: asks the platform for its default printer when the engine
// has none yet (24 when it gives none), then every sheet's page setup
// takes a copy of the default device mode. Any other err is returned as
// it is.
WBError CheckPrinter(CWBView& view, WBError err = WBERR_NONE);
