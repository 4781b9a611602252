// Exports: drawing objects.
#include "engine/view/grx_export_call.h"
#include "engine/view/iface_objects.h"

#include <cstdint>

extern "C" GRX_API long InsertImg(HWND worksheet, float x1, float y1, float x2, float y2,
                                  long metafile, long mapMode, long extentX, long extentY) {
    return WithView(worksheet, -1L, [&](CWBWindowView* view) -> long {
        // The handle travels as a number: the picture table's counter.
        auto picture = reinterpret_cast<HENHMETAFILE>(static_cast<std::intptr_t>(metafile));
        LONG id = 0;
        return CreatePicture(view, x1, y1, x2, y2, &id, picture, ToEngineLong(mapMode),
                             ToEngineLong(extentX), ToEngineLong(extentY)) == WBERR_NONE
                   ? id
                   : -1;
    });
}

extern "C" GRX_API void SelItem(HWND worksheet, long id) {
    WithView(worksheet, [&](CWBWindowView* view) { ObjSelectItem(view, ToEngineLong(id)); });
}
