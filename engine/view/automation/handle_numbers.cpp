/*
 * Widens a script's 32-bit number to a handle, then asks the platform what that handle names,
 * answering null when the kind does not match.
 */
#include "engine/view/automation/handle_numbers.h"

#include "platform/gdi/objects.h"
#include "platform/globalmem.h"
#include "platform/window/window.h"

namespace {
template <class Handle> Handle FromNumber(LONG number) {
    // The step through ULONG zero-extends: with 64-bit pointers, -1 becomes 0x00000000FFFFFFFF
    // instead of a sign-extended pointer with all bits set.
    return reinterpret_cast<Handle>(static_cast<std::intptr_t>(static_cast<ULONG>(number)));
}
} // namespace

HGLOBAL BlockFromNumber(LONG number) {
    auto block = FromNumber<HGLOBAL>(number);
    return GlobalSize(block) != 0 ? block : nullptr;
}

HENHMETAFILE PictureFromNumber(LONG number) {
    auto picture = FromNumber<HENHMETAFILE>(number);
    return GetObjectType(picture) == OBJ_ENHMETAFILE ? picture : nullptr;
}

HDC DcFromNumber(LONG number) {
    auto dc = FromNumber<HDC>(number);
    const DWORD type = GetObjectType(dc);
    return type == OBJ_DC || type == OBJ_MEMDC || type == OBJ_ENHMETADC ? dc : nullptr;
}

HWND WindowFromNumber(LONG number) {
    auto window = FromNumber<HWND>(number);
    return IsWindow(window) ? window : nullptr;
}
