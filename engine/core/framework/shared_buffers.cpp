#include "engine/core/framework/shared_buffers.h"

#include <cstdlib>

SharedBuffers& TheSharedBuffers() {
    static SharedBuffers buffers;
    return buffers;
}

bool AllocateSharedBuffers() {
    FreeSharedBuffers();
    auto* text = static_cast<char*>(std::malloc(kSharedTextBytes));
    auto* wide = static_cast<WCHAR*>(std::malloc(kSharedWideUnits * sizeof(WCHAR)));
    auto* format = static_cast<char*>(std::malloc(kSharedFormatBytes));
    if (text == nullptr || wide == nullptr || format == nullptr) {
        std::free(text);
        std::free(wide);
        std::free(format);
        return false;
    }
    text[0] = '\0';
    wide[0] = 0;
    format[0] = '\0';
    SharedBuffers& b = TheSharedBuffers();
    b.text.PointAt(text);
    b.wide = wide;
    b.format.PointAt(format);
    return true;
}

void FreeSharedBuffers() {
    SharedBuffers& b = TheSharedBuffers();
    std::free(b.format.Get());
    std::free(b.wide);
    std::free(b.text.Get());
    b.format.PointAt(nullptr);
    b.wide = nullptr;
    b.text.PointAt(nullptr);
}

CWSString& EngineCaption() {
    static CWSString& caption = *new CWSString;
    return caption;
}
