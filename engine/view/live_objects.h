// The process-wide count of the engine's live COM objects (the view's
// data object and its format enumerator, the automation sub-objects). It
// is the one piece of engine state that other threads may change.
#pragma once

#include "platform/c_types.h"

// Raise and lower the count; each answers the new count.
LONG CWBLockModule();
LONG CWBUnlockModule();
LONG CWBLiveObjectCount();
