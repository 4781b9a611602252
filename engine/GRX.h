// The worksheet engine's exported plain interface. Every function here is
// extern "C"; nothing else in libGRX.so is visible to its users.
#pragma once

#include "engine/grx_export.h"
#include "platform/types.h"

extern "C" {

// Starts the engine; run once before any other call. FALSE when the engine
// could not start (it has then told the user why).
GRX_API BOOL GRXLibraryAttach();
// Ends the engine; its shared buffers and free memory are released.
GRX_API void GRXLibraryDetach();

// Returns the engine's free memory: empty chunks of its heaps go back to the
// general allocator and that one gives what it can to the system.
GRX_API void ReleaseMem(HWND worksheet);

}
