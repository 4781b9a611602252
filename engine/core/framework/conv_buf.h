// CWSConvBuf: four growable wide scratch buffers in the string heap for
// conversions; a caller names the slot it uses. A slot grows by 4,096 units
// while it holds fewer than 4,096, then by 512.
#pragma once

#include "platform/types.h"

class CWSConvBuf {
public:
    static constexpr int kSlots = 4;

    CWSConvBuf() = default;
    ~CWSConvBuf();
    CWSConvBuf(const CWSConvBuf&) = delete;
    CWSConvBuf& operator=(const CWSConvBuf&) = delete;

    // Room for n units and a terminator; the old text is cleared.
    WCHAR* Grow(int slot, int n);
    int GetCapacity(int slot) const { return m_capacity[slot]; }

    // n bytes of a code page to wide, terminated.
    WCHAR* FromCodePage(int slot, UINT codePage, const char* bytes, int n);
    // n bytes widened one by one.
    WCHAR* Widen(int slot, const char* bytes, int n);
    // n units to a code page, into the slot as a byte buffer of 2n + 1.
    char* ToCodePage(int slot, UINT codePage, const WCHAR* units, int n);
    // n units cut to their low bytes.
    char* Cut(int slot, const WCHAR* units, int n);

private:
    WCHAR* m_buffer[kSlots] = {};
    int m_capacity[kSlots] = {};
};
