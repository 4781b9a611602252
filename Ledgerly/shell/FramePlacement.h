// Where the main frame starts: the place the options keep when it is usable
// on this screen, else a 1200 x 800 window in the middle of the desktop.
#pragma once

#include "Ledgerly/shell/AppOptions.h"
#include "platform/types.h"

#include <optional>

inline constexpr int kDefaultFrameWidth = 1200;
inline constexpr int kDefaultFrameHeight = 800;
inline constexpr int kSmallestFrameWidth = 600;
inline constexpr int kSmallestFrameHeight = 400;

// At least 600 x 400, not empty, no side negative, left and right within the
// virtual screen's width, top and bottom within its height.
bool IsUsableFrameRect(const RECT& rect, SIZE virtualScreen);
// 1200 x 800 in the middle of the desktop; a side that would be negative is 0.
RECT CenteredFrameRect(SIZE desktop);
// Keeps a usable "Frame Rect"; otherwise replaces it by the centred one and
// clears "Frame Maximized".
void ChooseFrameRect(AppOptions& options, SIZE virtualScreen, SIZE desktop);

// The frame's outer size after the forms' zoom changed from oldZoom to
// newZoom percent: both sides scaled by new / old in integers, the width
// then limited to the virtual screen's. None (the frame keeps its size)
// when the old zoom is not above 0, the zoom did not change, or the scaled
// frame would be smaller than 600 x 400.
std::optional<SIZE> ScaledFrameSize(SIZE frame, int oldZoom, int newZoom, int virtualWidth);
