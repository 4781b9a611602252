// The process's default printer: the DEVNAMES and DEVMODE blocks the first
// printer query or a print dialog gave. The application object owns them;
// the page setups (PrintInfo) read the device mode from below the view.
#pragma once

#include "platform/types.h"

struct DEVMODEA;

class CWSPrinterDefaults {
public:
    CWSPrinterDefaults() = default;
    CWSPrinterDefaults(const CWSPrinterDefaults&) = delete;
    CWSPrinterDefaults& operator=(const CWSPrinterDefaults&) = delete;
    // Frees both blocks.
    ~CWSPrinterDefaults();

    HGLOBAL GetDefaultDevNames() const { return m_devNames; }
    HGLOBAL GetDefaultDevMode() const { return m_devMode; }
    // Takes the block; a previous, different one is freed. The same block
    // again changes nothing.
    void SetDefaultDevNames(HGLOBAL devNames);
    void SetDefaultDevMode(HGLOBAL devMode);
    // Frees both blocks; whether there was one.
    bool Forget();

private:
    HGLOBAL m_devNames = nullptr;
    HGLOBAL m_devMode = nullptr;
};

// The attached application object's printer; null while none is attached.
CWSPrinterDefaults* ThePrinterDefaults();
void SetThePrinterDefaults(CWSPrinterDefaults* defaults);

// The device mode in a block, when the block holds at least the fields
// the engine reads and the size its header claims (a block from a caller
// may be anything); null otherwise. The caller unlocks the block.
DEVMODEA* LockCheckedDevMode(HGLOBAL block);
