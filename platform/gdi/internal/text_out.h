// Text output shared by TextOut, ExtTextOut and DrawText.
#pragma once

#include "platform/gdi/internal/dc_impl.h"

#include <string_view>
#include <vector>

namespace platform::gdi {

// Advances of the characters in device units, from the selected font.
std::vector<double> naturalAdvances(const DeviceContext& dc, std::string_view bytes);
double sum(const std::vector<double>& values);

// Draws text whose reference point (device units) is placed by the
// alignment flags (TA_*), with the cell filled first in OPAQUE mode.
void emitText(DeviceContext& dc, const char* call, double x, double y, UINT align,
              std::string_view bytes, std::vector<double> advances, const Clip& clip);

// Device lengths as logical ones.
LONG logicalWidth(const DeviceContext& dc, double device);
LONG logicalHeight(const DeviceContext& dc, double device);

} // namespace platform::gdi
