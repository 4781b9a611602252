// The process's system colours, shared by the drawing layer and the window
// layer, which tells the windows when they change.
#pragma once

#include "platform/gdi/gdi_types.h"

namespace platform::gdi {

constexpr int kSysColours = 31;

// Sets entries of the table; the brushes GetSysColorBrush handed out take
// the new colours and keep their handles. The indices must be valid.
void storeSysColours(int count, const int* elements, const COLORREF* values);

} // namespace platform::gdi
