/*
 * Turns a print setup's movable global blocks into a printer DC, and duplicates such blocks. Each
 * block is locked just long enough to copy out what is needed, so CreateDCA runs on local copies
 * with neither block locked.
 */
#include "engine/core/window/print_dc.h"

#include "engine/core/framework/errors.h"

#include <cstring>
#include <string>

namespace {

// The name at a character offset of the block, never read past its end.
std::string NameAt(const char* block, SIZE_T size, WORD offset) {
    // An offset equal to the size already lies outside: in a 40-byte block, offset 38 leaves two
    // bytes to search and offset 40 gives an empty name.
    if (offset >= size)
        return {};
    const char* start = block + offset;
    const void* end = std::memchr(start, '\0', size - offset);
    return std::string(start, end ? static_cast<const char*>(end) : block + size);
}

} // namespace

HDC CreateDCFromDevNames(HGLOBAL devNames, HGLOBAL devMode) {
    if (devNames == nullptr)
        return nullptr;
    SIZE_T size = GlobalSize(devNames);
    const auto* names = static_cast<const char*>(GlobalLock(devNames));
    if (names == nullptr)
        return nullptr;
    std::string driver, device, output;
    // A block too small for the header leaves all three names empty, and the device check below
    // then answers null.
    if (size >= sizeof(DEVNAMES)) {
        DEVNAMES header;
        std::memcpy(&header, names, sizeof header);
        driver = NameAt(names, size, header.wDriverOffset);
        device = NameAt(names, size, header.wDeviceOffset);
        output = NameAt(names, size, header.wOutputOffset);
    }
    GlobalUnlock(devNames);
    if (device.empty())
        return nullptr;

    DEVMODEA mode{};
    bool haveMode = false;
    if (devMode != nullptr && GlobalSize(devMode) >= sizeof mode) {
        if (const void* p = GlobalLock(devMode)) {
            std::memcpy(&mode, p, sizeof mode);
            GlobalUnlock(devMode);
            haveMode = true;
        }
    }
    return ::CreateDCA(driver.c_str(), device.c_str(), output.empty() ? nullptr : output.c_str(),
                       haveMode ? &mode : nullptr);
}

HGLOBAL CopyGlobalBlock(HGLOBAL block) {
    if (block == nullptr)
        return nullptr;
    SIZE_T size = GlobalSize(block);
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (copy == nullptr)
        ThrowMemoryException();
    const void* from = GlobalLock(block);
    void* to = GlobalLock(copy);
    // An empty block has no bytes to lock or copy, so it skips the copy and still gets a new
    // handle, which the caller owns.
    if (from != nullptr && to != nullptr && size > 0)
        std::memcpy(to, from, size);
    GlobalUnlock(copy);
    GlobalUnlock(block);
    return copy;
}
