// The page setup's device mode: its copy of the default printer's, and
// what the setup and the printer give each other.
#include "engine/core/book/print_info.h"
#include "engine/core/book/printer_defaults.h"
#include "engine/core/framework/trace_log.h"
#include "engine/core/window/print_dc.h"
#include "platform/globalmem.h"
#include "platform/printing.h"

#include <cstring>
#include <string>

namespace {
// Device names fill their 32 bytes when they are that long: compared and
// shown within them, never as terminated texts.
std::string DeviceNameOf(const DEVMODEA& mode) {
    const auto* name = reinterpret_cast<const char*>(mode.dmDeviceName);
    return std::string(name, strnlen(name, CCHDEVICENAME));
}

// Whether the default printer's device mode names the device and driver
// version of `own`.
bool SameDevice(HGLOBAL ownBlock, HGLOBAL defaultBlock) {
    // A null or malformed own block counts as another device, which makes GetDevMode replace it.
    // Each successful lock is paired with an unlock before the return.
    DEVMODEA* own = LockCheckedDevMode(ownBlock);
    if (own == nullptr)
        return false;
    bool same = false;
    if (DEVMODEA* other = LockCheckedDevMode(defaultBlock)) {
        const std::string ownName = DeviceNameOf(*own);
        const std::string otherName = DeviceNameOf(*other);
        TraceLog("PrintInfo::GetDevMode Device Name 1", ownName.c_str());
        TraceLog("PrintInfo::GetDevMode Device Name 2", otherName.c_str());
        same = ownName == otherName && own->dmDriverVersion == other->dmDriverVersion;
        GlobalUnlock(defaultBlock);
    }
    GlobalUnlock(ownBlock);
    return same;
}
} // namespace

PrintInfo::~PrintInfo() {
    FreeDevMode();
}

// The handle is cleared after the free, so a second call does nothing.
void PrintInfo::FreeDevMode() {
    if (m_devMode != nullptr)
        GlobalFree(m_devMode);
    m_devMode = nullptr;
}

// Works in two steps: first the private copy is replaced if the default printer has changed, then
// the setup's values are written into it. The second step runs on each call, so changed settings
// reach the block without a separate update.
HGLOBAL PrintInfo::GetDevMode() {
    constexpr const char* kCategory = "PrintInfo::GetDevMode";
    TraceLog(kCategory, "Starting");
    CWSPrinterDefaults* defaults = ThePrinterDefaults();
    HGLOBAL defaultMode = defaults != nullptr ? defaults->GetDefaultDevMode() : nullptr;
    TraceLogInt(kCategory, "Own", static_cast<int>(reinterpret_cast<intptr_t>(m_devMode)));
    TraceLogInt(kCategory, "Default", static_cast<int>(reinterpret_cast<intptr_t>(defaultMode)));
    // Without a default printer the present copy stays. A setup that has none yet fails the
    // comparison and so gets its first copy here.
    if (defaultMode != nullptr && !SameDevice(m_devMode, defaultMode)) {
        FreeDevMode();
        // A copy, because the default block remains the property of the printer defaults and this
        // one is freed with the setup.
        m_devMode = CopyGlobalBlock(defaultMode);
    }
    if (m_devMode != nullptr) {
        TraceLog(kCategory, "Set Device Mode");
        DEVMODEA* mode = LockCheckedDevMode(m_devMode);
        // A block that fails the check is dropped, and the caller gets null.
        if (mode == nullptr) {
            FreeDevMode();
        } else {
            // A driver heeds only the members whose bits are set in dmFields, so the bits go in
            // together with the values.
            mode->dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
            mode->dmOrientation =
                (flags & kLandscape) != 0 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
            mode->dmPaperSize = static_cast<short>(paperSize);
            mode->dmCopies = 1;
            // Zero leaves the value the driver put in the block, and its field bit, as they are.
            if (quality != 0) {
                mode->dmFields |= DM_PRINTQUALITY;
                mode->dmPrintQuality = static_cast<short>(quality);
            }
            if (yResolution != 0) {
                mode->dmFields |= DM_YRESOLUTION;
                mode->dmYResolution = static_cast<short>(yResolution);
            }
            GlobalUnlock(m_devMode);
        }
    }
    TraceLogInt(kCategory,
                "Done, return=", static_cast<int>(reinterpret_cast<intptr_t>(m_devMode)));
    return m_devMode;
}

// The caller gives up the block only when it is not null and the result is 0; with 2 it still owns
// it. A null block leaves the present device mode in place.
int PrintInfo::SetDevMode(HGLOBAL devMode, CWBSheet* /*sheet*/) {
    if (devMode == nullptr)
        return 0;
    DEVMODEA* mode = LockCheckedDevMode(devMode);
    if (mode == nullptr)
        return 2;
    // Taken once: with the flag cleared, later device modes no longer overwrite the setup's
    // values. SetDefaults sets the flag again, so the next device mode after it is read once more.
    if ((flags & kNoPrinterData) != 0) {
        // The sheet's orientation is this flag: nothing else to tell it.
        flags &= static_cast<WORD>(~kNoPrinterData);
        if (mode->dmOrientation != DMORIENT_PORTRAIT)
            flags |= kLandscape;
        else
            flags &= static_cast<WORD>(~kLandscape);
        paperSize = static_cast<WORD>(mode->dmPaperSize);
        // Drivers use negative numbers for general qualities. DMRES_HIGH, -4, is kept as 65532 in
        // the WORD and turns into -4 again when GetDevMode casts it to short.
        quality = static_cast<WORD>(mode->dmPrintQuality);
        yResolution = static_cast<WORD>(mode->dmYResolution);
    }
    GlobalUnlock(devMode);
    CWSPrinterDefaults* defaults = ThePrinterDefaults();
    // The defaults object gets its own copy, so that the two owners never free the same block.
    if (defaults != nullptr && defaults->GetDefaultDevMode() == nullptr)
        defaults->SetDefaultDevMode(CopyGlobalBlock(devMode));
    // A caller may hand back the block it got from GetDevMode; freeing it then would leave this
    // setup with a dead handle.
    if (devMode != m_devMode)
        FreeDevMode();
    m_devMode = devMode;
    return 0;
}

bool PrintInfo::ResetDC(HDC printerDC) {
    constexpr const char* kCategory = "PrintInfo::ResetDC";
    TraceLog(kCategory, "Starting");
    TraceLog(kCategory, "get dev mode");
    // Brings the block in line with the setup before the DC sees it. The block still belongs to
    // the setup, so it is unlocked below but not freed.
    HGLOBAL block = GetDevMode();
    DEVMODEA* mode = LockCheckedDevMode(block);
    if (mode == nullptr) {
        TraceLog(kCategory, "return =FALSE");
        return false;
    }
    TraceLog(kCategory, "dc.ResetDC");
    const bool reset = ::ResetDC(printerDC, mode) != nullptr;
    TraceLogInt(kCategory, "dc.ResetDC with DevMode return=", reset ? 1 : 0);
    GlobalUnlock(block);
    TraceLogInt(kCategory, "Done return =", reset ? 1 : 0);
    return reset;
}
