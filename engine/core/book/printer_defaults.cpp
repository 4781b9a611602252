/*
 * Owns the default printer's two global memory blocks and checks device modes before they are
 * read. Setters and Forget go through ReplaceBlock, so a block is freed when another or null takes
 * its place. The object reached through ThePrinterDefaults is only pointed to, and its lifetime is
 * its owner's concern.
 */
#include "engine/core/book/printer_defaults.h"

#include "platform/globalmem.h"
#include "platform/print_types.h"

#include <cstddef>
#include <cstring>

namespace {
CWSPrinterDefaults* g_printerDefaults = nullptr;

void ReplaceBlock(HGLOBAL& slot, HGLOBAL block) {
    // Setting the same block again must not free it, or the slot would keep a dead handle.
    if (slot == block)
        return;
    if (slot != nullptr)
        GlobalFree(slot);
    slot = block;
}
} // namespace

CWSPrinterDefaults::~CWSPrinterDefaults() {
    Forget();
}

void CWSPrinterDefaults::SetDefaultDevNames(HGLOBAL devNames) {
    ReplaceBlock(m_devNames, devNames);
}

void CWSPrinterDefaults::SetDefaultDevMode(HGLOBAL devMode) {
    ReplaceBlock(m_devMode, devMode);
}

bool CWSPrinterDefaults::Forget() {
    const bool had = m_devNames != nullptr || m_devMode != nullptr;
    ReplaceBlock(m_devNames, nullptr);
    ReplaceBlock(m_devMode, nullptr);
    return had;
}

CWSPrinterDefaults* ThePrinterDefaults() {
    return g_printerDefaults;
}
void SetThePrinterDefaults(CWSPrinterDefaults* defaults) {
    g_printerDefaults = defaults;
}

DEVMODEA* LockCheckedDevMode(HGLOBAL block) {
    const SIZE_T size = block != nullptr ? GlobalSize(block) : 0;
    // Everything up to the form name is read; the header's sizes must fit
    // the block, since the whole device mode is copied into files.
    if (size < offsetof(DEVMODEA, dmFormName))
        return nullptr;
    auto* mode = static_cast<DEVMODEA*>(GlobalLock(block));
    if (mode == nullptr)
        return nullptr;
    // A header claiming 156 bytes plus 100 of driver data needs a block of at least 256.
    if (mode->dmSize < offsetof(DEVMODEA, dmFormName) ||
        SIZE_T(mode->dmSize) + mode->dmDriverExtra > size) {
        // A refused block is left unlocked; the caller has an unlock to make only when it gets a
        // pointer.
        GlobalUnlock(block);
        return nullptr;
    }
    return mode;
}
