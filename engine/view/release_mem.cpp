#include "engine/GRX.h"
#include "engine/core/framework/allocators.h"

extern "C" GRX_API void ReleaseMem(HWND) { CompactHeaps(); }
