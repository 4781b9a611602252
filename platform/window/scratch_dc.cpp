#include "platform/window/scratch_dc.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace {

struct ScratchDCs {
    std::mutex mutex;
    std::map<HDC, HGDIOBJ> firstBitmaps; // what each DC held before its own bitmap
};

ScratchDCs& Scratch() {
    static auto* dcs = new ScratchDCs;
    return *dcs;
}

} // namespace

HDC CreateScratchDC(int width, int height) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, std::max(1, width), std::max(1, height));
    if (!dc || !bitmap) {
        DeleteObject(bitmap);
        DeleteDC(dc);
        return nullptr;
    }
    HGDIOBJ first = SelectObject(dc, bitmap);
    std::lock_guard lock(Scratch().mutex);
    Scratch().firstBitmaps.emplace(dc, first);
    return dc;
}

BOOL DeleteScratchDC(HDC dc) {
    HGDIOBJ first;
    {
        std::lock_guard lock(Scratch().mutex);
        auto it = Scratch().firstBitmaps.find(dc);
        if (it == Scratch().firstBitmaps.end())
            return FALSE;
        first = it->second;
        Scratch().firstBitmaps.erase(it);
    }
    DeleteObject(SelectObject(dc, first));
    DeleteDC(dc);
    return TRUE;
}
