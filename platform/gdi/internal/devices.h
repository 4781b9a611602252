// The targets a DC can draw into.
#pragma once

#include "platform/gdi/internal/device.h"
#include "platform/gdi/targets.h"

#include <memory>

namespace platform::gdi {

// Memory DCs: the selected bitmap, pixel for pixel with every raster
// operation.
std::unique_ptr<Device> makeImageDevice();

// A cairo context (windows, pages): shapes and text as vectors, raster
// operations that need the destination approximated by cairo operators.
class CairoDevice : public Device {
public:
    CairoDevice(cairo_t* context, int width, int height); // takes a reference
    ~CairoDevice() override;
    DeviceInfo info(const DeviceContext& dc) const override;
    RECT bounds(const DeviceContext& dc) const override;
    void draw(DeviceContext& dc, const DrawOp& op) override;

protected:
    CairoDevice() = default;
    // Pages swap the context as they start and end.
    void setContext(cairo_t* context, int width, int height, double unitsToUser);
    void drawBlit(cairo_t* cr, const BlitOp& blit);

    cairo_t* m_cr = nullptr;
    int m_width = 0;
    int m_height = 0;
    double m_scale = 1;       // cairo user units per device unit
    bool m_hintedText = true; // false on pages, whose glyphs are outlines
};

} // namespace platform::gdi
