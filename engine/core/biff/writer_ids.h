// Record numbers that only the writer emits.
#pragma once

#include "platform/types.h"

namespace biff {
constexpr WORD kRefMode = 0x000F;
constexpr WORD kWindowProtect = 0x0019;
constexpr WORD kCodePage = 0x0042;
constexpr WORD kDefColWidth = 0x0055;
constexpr WORD kWriteAccess = 0x005C;
constexpr WORD kGcw = 0x00AB;
constexpr WORD kExtSst = 0x00FF;
constexpr WORD kStyle = 0x0293;
} // namespace biff
