// A device context: its state, the save/restore stack and the target
// device, with the conversions every drawing call shares.
#pragma once

#include "platform/gdi/internal/device.h"
#include "platform/gdi/internal/handles.h"
#include "platform/gdi/internal/objects_impl.h"

#include <memory>
#include <vector>

namespace platform::gdi {

struct DcState {
    std::shared_ptr<Pen> pen;
    std::shared_ptr<Brush> brush;
    std::shared_ptr<Font> font;
    std::shared_ptr<Bitmap> bitmap; // memory DCs
    std::shared_ptr<Palette> palette;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int rop2 = R2_COPYPEN;
    int fillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    int mapMode = MM_TEXT;
    POINT windowOrg{0, 0};
    POINT viewportOrg{0, 0};
    SIZE windowExt{1, 1};
    SIZE viewportExt{1, 1};
    POINT position{0, 0}; // logical
    POINT brushOrg{0, 0}; // device
    Clip clip;            // device; null: none
};

struct DeviceContext : Object {
    DeviceContext(std::unique_ptr<Device> target, bool isMemory);
    ~DeviceContext() override;

    DcState st;
    std::vector<DcState> saved;
    std::unique_ptr<Device> device;
    bool memory;
    int dpiX = 96; // memory DCs: the resolution of their reference DC
    int dpiY = 96;

    // Mapping: device units per logical unit (signed) and conversions.
    double scaleX() const;
    double scaleY() const;
    void toDevice(double x, double y, double& dx, double& dy) const;
    POINT toDevice(LONG x, LONG y) const;
    POINT toLogical(LONG x, LONG y) const;
    RECT toDeviceRect(const RECT& logical) const; // normalised
    RECT toLogicalRect(const RECT& device) const; // ordered like the mapping

    // Resolution of the selected objects against the current state.
    std::uint32_t colour(COLORREF c) const;
    Paint paintOf(const Brush* brush) const;
    Paint solidPaint(COLORREF c) const;
    FontSpec fontSpec() const;
    const FontMetrics& fontMetrics() const;
    std::uint8_t rop2Code() const;

    // The drawable area and the clip in device units.
    RECT deviceBounds() const;
    Clip clipOr(const Clip& extra) const; // the state's clip narrowed by extra
    void emit(const char* call, RectOp op, const Clip& clip);
    void emit(const char* call, ShapeOp op, const Clip& clip);
    void emit(const char* call, TextOp op, const Clip& clip);
    void emit(const char* call, BlitOp op, const Clip& clip);
    void emit(const char* call, RectOp op) { emit(call, std::move(op), st.clip); }
    void emit(const char* call, ShapeOp op) { emit(call, std::move(op), st.clip); }

    // Selecting a bitmap into a memory DC moves its ownership mark.
    bool takeBitmap(const std::shared_ptr<Bitmap>& bitmap);
};

std::shared_ptr<DeviceContext> findDc(const void* handle);
HDC addDc(std::shared_ptr<DeviceContext> dc);

// The shape of the Get...Ex and Set...Ex calls on one field of the state.
template <class T> BOOL readState(HDC handle, T DcState::*field, T* out) {
    auto dc = findDc(handle);
    if (!dc || !out)
        return FALSE;
    *out = dc->st.*field;
    return TRUE;
}
template <class T> BOOL writeState(HDC handle, T DcState::*field, T value, T* previous) {
    auto dc = findDc(handle);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->st.*field;
    dc->st.*field = value;
    return TRUE;
}

// Stock objects by their GetStockObject number.
std::shared_ptr<Object> stockObject(int which);

// Tiles and images the blits and brushes share.
std::shared_ptr<const Tile> tileFromImage(const Image& image, std::uint32_t zero,
                                          std::uint32_t one);
std::shared_ptr<const Tile> hatchTile(int style, std::uint32_t colour, bool opaque,
                                      std::uint32_t background);

} // namespace platform::gdi
