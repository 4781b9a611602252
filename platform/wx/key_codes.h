// wx key codes and Windows virtual-key codes, both ways.
#pragma once

// 0 when the key has no virtual-key code.
int VirtualKeyFromWx(int wxKeyCode);
// WXK_NONE (0) when wx has no code for the key.
int WxKeyFromVirtual(int virtualKey);
