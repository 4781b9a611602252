// The worksheet engine's exported plain interface. Every function here is
// extern "C"; nothing else in libGRX.so is visible to its users.
#pragma once

#include "engine/grx_export.h"
#include "platform/types.h"

extern "C" {

// Returns the engine's free memory: empty chunks of its heaps go back to the
// general allocator and that one gives what it can to the system.
GRX_API void ReleaseMem(HWND worksheet);

}
