// Exports: loading a workbook into a worksheet window, resetting it,
// saving it, and giving memory back.
#include "engine/core/framework/allocators.h"
#include "engine/core/window/face_templates.h"
#include "engine/view/grx_export_call.h"
#include "engine/view/iface_load.h"

#include <climits>
#include <cstdint>

extern "C" GRX_API long Load(HWND worksheet, const char* path) {
    return WithControl(worksheet, -1L, [&](CWBCtrl& control) -> long {
        int fileType = 0;
        return control.Load(path, &fileType) == WBERR_NONE ? fileType : -1;
    });
}

extern "C" GRX_API void LoadBin(HWND worksheet, long hBlob, unsigned reservedBytes) {
    WithControl(worksheet, [&](CWBCtrl& control) {
        // A number names a block only through the platform's table of
        // blocks; one that names none fails like a damaged block.
        auto block = reinterpret_cast<HGLOBAL>(static_cast<std::intptr_t>(hBlob));
        // A count past the int range cannot fit any block.
        int reserved = reservedBytes > static_cast<unsigned>(INT_MAX)
                           ? INT_MAX
                           : static_cast<int>(reservedBytes);
        control.LoadBin(block, reserved);
    });
}

extern "C" GRX_API void ResetWS(HWND worksheet) {
    WithControl(worksheet, [](CWBCtrl& control) { control.Reset(); });
}

extern "C" GRX_API long SaveData(HWND worksheet) {
    return WithView(worksheet, 0L, [](CWBWindowView* view) -> long {
        HGLOBAL block = nullptr;
        if (SaveBookData(view, &block) != WBERR_NONE)
            return 0;
        // The platform's block handles are small numbers that fit a long.
        return static_cast<long>(reinterpret_cast<std::intptr_t>(block));
    });
}

extern "C" GRX_API long SaveDataFile(HWND worksheet, const char* path, int valuesOnly) {
    return WithView(worksheet, -1L, [&](CWBWindowView* view) -> long {
        return SaveBookFile(view, path, valuesOnly);
    });
}

extern "C" GRX_API void ReleaseMem(HWND worksheet) {
    WithControl(worksheet, [](CWBCtrl&) { CompactHeaps(); });
}

extern "C" GRX_API void ReleaseVars(HWND worksheet) {
    // The process-wide face templates the font records were made from.
    WithControl(worksheet, [](CWBCtrl&) { FreeFaceTemplates(); });
}
