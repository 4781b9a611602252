// Handles that scripts pass as 32-bit numbers: the platform's table
// counters. A number is turned back into a handle only after the table
// that issues such handles knows it.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "platform/types.h"

#include <cstdint>

// A movable block; null for a number no live block has.
HGLOBAL BlockFromNumber(LONG number);
// A picture (enhanced metafile); null for a number no picture has.
HENHMETAFILE PictureFromNumber(LONG number);

// A device context (screen, memory or metafile); null for a number no DC
// has.
HDC DcFromNumber(LONG number);
// A window; null for a number no live window has.
HWND WindowFromNumber(LONG number);

template <class Handle> LONG HandleNumber(Handle handle) {
    return static_cast<LONG>(reinterpret_cast<std::intptr_t>(handle));
}

// A non-zero number that the lookup turned into no handle.
template <class Handle> bool UnknownHandle(LONG number, Handle handle) {
    return number != 0 && handle == nullptr;
}
