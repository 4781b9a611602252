// System colours: one process table, starting as a light desktop theme,
// and the shared brushes in those colours.
#include "platform/gdi/internal/sys_colours.h"
#include "platform/gdi/internal/objects_impl.h"
#include "platform/gdi/objects.h"

#include <array>
#include <mutex>

namespace platform::gdi {
namespace {

struct SysColourTable {
    std::mutex mutex;
    // The colours of current Windows defaults.
    std::array<COLORREF, kSysColours> colours = {
        RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219),
        RGB(240, 240, 240), RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),
        RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(180, 180, 180), RGB(244, 247, 252),
        RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255), RGB(240, 240, 240),
        RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
        RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),
        RGB(255, 255, 225), RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234),
        RGB(215, 228, 242), RGB(0, 120, 215),   RGB(240, 240, 240)};
    std::array<std::shared_ptr<Brush>, kSysColours> brushes;
};

SysColourTable& sysColourTable() {
    static auto* t = new SysColourTable;
    return *t;
}

bool valid(int index) {
    return index >= 0 && index < kSysColours;
}

} // namespace

void storeSysColours(int count, const int* elements, const COLORREF* values) {
    SysColourTable& t = sysColourTable();
    std::lock_guard lock(t.mutex);
    for (int i = 0; i < count; ++i) {
        int index = elements[i];
        t.colours[index] = values[i] & 0x00FFFFFF;
        if (t.brushes[index])
            t.brushes[index]->brush.lbColor = t.colours[index];
    }
}

} // namespace platform::gdi

using namespace platform::gdi;

DWORD GetSysColor(int index) {
    if (!valid(index))
        return 0;
    SysColourTable& t = sysColourTable();
    std::lock_guard lock(t.mutex);
    return t.colours[index];
}

HBRUSH GetSysColorBrush(int index) {
    if (!valid(index))
        return nullptr;
    SysColourTable& t = sysColourTable();
    std::lock_guard lock(t.mutex);
    std::shared_ptr<Brush>& brush = t.brushes[index];
    if (!brush) {
        brush = std::make_shared<Brush>();
        brush->brush = {BS_SOLID, t.colours[index], 0};
        brush->stock = true;
        addObject(brush);
    }
    return static_cast<HBRUSH>(brush->handle);
}
