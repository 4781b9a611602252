#include "Ledgerly/shell/FramePlacement.h"

#include <algorithm>
#include <cstdint>

bool IsUsableFrameRect(const RECT& rect, SIZE virtualScreen) {
    // The sides come from the user's settings file and may be anything: the
    // differences are taken in 64 bits, where no 32-bit values overflow.
    const std::int64_t width = std::int64_t{rect.right} - rect.left;
    const std::int64_t height = std::int64_t{rect.bottom} - rect.top;
    if (width < kSmallestFrameWidth || height < kSmallestFrameHeight)
        return false;
    if (rect.left < 0 || rect.top < 0 || rect.right < 0 || rect.bottom < 0)
        return false;
    return rect.left <= virtualScreen.cx && rect.right <= virtualScreen.cx &&
           rect.top <= virtualScreen.cy && rect.bottom <= virtualScreen.cy;
}

RECT CenteredFrameRect(SIZE desktop) {
    const LONG left = std::max<LONG>(0, (desktop.cx - kDefaultFrameWidth) / 2);
    const LONG top = std::max<LONG>(0, (desktop.cy - kDefaultFrameHeight) / 2);
    return RECT{left, top, left + kDefaultFrameWidth, top + kDefaultFrameHeight};
}

void ChooseFrameRect(AppOptions& options, SIZE virtualScreen, SIZE desktop) {
    if (IsUsableFrameRect(options.frameRect, virtualScreen))
        return;
    options.frameMaximized = 0;
    options.frameRect = CenteredFrameRect(desktop);
}

std::optional<SIZE> ScaledFrameSize(SIZE frame, int oldZoom, int newZoom, int virtualWidth) {
    if (oldZoom <= 0 || newZoom == oldZoom)
        return std::nullopt;
    const long long width = static_cast<long long>(frame.cx) * newZoom / oldZoom;
    const long long height = static_cast<long long>(frame.cy) * newZoom / oldZoom;
    if (width < kSmallestFrameWidth || height < kSmallestFrameHeight)
        return std::nullopt;
    return SIZE{static_cast<LONG>(std::min<long long>(width, virtualWidth)),
                static_cast<LONG>(std::min<long long>(height, INT32_MAX))};
}
