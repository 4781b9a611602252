// wx key codes and Windows virtual-key codes, both ways.
#pragma once

#include "platform/wx/export.h"

// 0 when the key has no virtual-key code.
PLATFORM_WX_API int VirtualKeyFromWx(int wxKeyCode);
// WXK_NONE (0) when wx has no code for the key.
PLATFORM_WX_API int WxKeyFromVirtual(int virtualKey);
