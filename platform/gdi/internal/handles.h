// The process-wide table of drawing-object handles. Handle values count up
// and are never reused, so a deleted handle stays foreign.
#pragma once

#include "platform/gdi/gdi_types.h"

#include <memory>

namespace platform::gdi {

enum class Kind {
    Pen = OBJ_PEN,
    Brush = OBJ_BRUSH,
    DC = OBJ_DC,
    Palette = OBJ_PAL,
    Font = OBJ_FONT,
    Bitmap = OBJ_BITMAP,
    Region = OBJ_REGION,
    Picture = OBJ_ENHMETAFILE,
};

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Kind kind;
    bool stock = false;     // DeleteObject leaves it alone
    void* handle = nullptr; // set when registered
};

// Registers the object and answers its new handle.
void* addObject(std::shared_ptr<Object> object);
std::shared_ptr<Object> findObject(const void* handle);
// Drops the handle; the object lives on while something still holds it.
bool removeObject(const void* handle);

template <class T> std::shared_ptr<T> findAs(const void* handle, Kind kind) {
    auto object = findObject(handle);
    if (!object || object->kind != kind)
        return nullptr;
    return std::static_pointer_cast<T>(object);
}

template <class H> H addAs(std::shared_ptr<Object> object) {
    return static_cast<H>(addObject(std::move(object)));
}

} // namespace platform::gdi
