// Memory DCs: every operation lands on the selected bitmap's pixels with
// the exact raster operation. Shapes and text are rasterised by cairo into
// a coverage mask first (shapes without anti-aliasing, as GDI draws them).
#include "platform/gdi/internal/cairo_util.h"
#include "platform/gdi/internal/dc_impl.h"
#include "platform/gdi/internal/devices.h"
#include "platform/gdi/internal/rop.h"

#include <algorithm>

namespace platform::gdi {
namespace {

class ImageDevice : public Device {
public:
    DeviceInfo info(const DeviceContext& dc) const override {
        DeviceInfo i;
        i.dpiX = dc.dpiX;
        i.dpiY = dc.dpiY;
        SIZE screen = screenSize();
        i.width = screen.cx;
        i.height = screen.cy;
        i.bitsPixel = monochrome(dc) ? 1 : 32;
        return i;
    }

    RECT bounds(const DeviceContext& dc) const override {
        const Bitmap* b = dc.st.bitmap.get();
        return b ? RECT{0, 0, b->width, b->height} : RECT{0, 0, 0, 0};
    }

    Bitmap* pixels(DeviceContext& dc) override { return dc.st.bitmap.get(); }

    bool monochrome(const DeviceContext& dc) const override {
        return dc.st.bitmap && dc.st.bitmap->mono();
    }

    void draw(DeviceContext& dc, const DrawOp& op) override {
        Bitmap* bitmap = dc.st.bitmap.get();
        if (!bitmap || bitmap->width == 0 || bitmap->height == 0)
            return;
        std::vector<RECT> visible = visibleRects(op.clip, bounds(dc));
        if (visible.empty())
            return;
        bitmap->sync();
        Canvas canvas{*bitmap, bitmap->mono(), std::move(visible)};
        std::visit([&](const auto& what) { canvas.draw(what); }, op.what);
        bitmap->commit();
    }

private:
    struct Canvas {
        Bitmap& bitmap;
        bool mono;
        std::vector<RECT> visible;

        std::uint32_t store(std::uint32_t px) const { return mono ? toMono(px) : px; }

        // Applies the operation to one pixel; false where the brush is
        // transparent and the operation needs it.
        void apply(std::uint32_t* px, int x, int y, const Paint& paint, std::uint8_t rop,
                   std::uint32_t source = 0) const {
            std::uint32_t p = 0;
            if (!paint.sample(x, y, p) && ropUsesPattern(rop))
                return;
            *px = applyRop(rop, store(p), source, *px & 0xFFFFFF);
        }

        void draw(const RectOp& op) {
            for (const RECT& v : visible) {
                RECT r;
                if (!intersectRect(r, v, op.rect))
                    continue;
                for (int y = r.top; y < r.bottom; ++y) {
                    std::uint32_t* row = bitmap.row(y);
                    for (int x = r.left; x < r.right; ++x)
                        apply(row + x, x, y, op.paint, op.rop);
                }
            }
        }

        // Renders coverage of [area] with draw(cr) and calls use(x, y,
        // coverage) for each covered pixel.
        template <class Render, class Use> void withMask(RECT area, Render render, Use use) {
            RECT box = boundsOf(visible);
            if (!intersectRect(area, area, box))
                return;
            int w = area.right - area.left, h = area.bottom - area.top;
            cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
            cairo_t* cr = cairo_create(mask);
            cairo_translate(cr, -area.left, -area.top);
            clipTo(cr, visible);
            cairo_set_source_rgb(cr, 0, 0, 0);
            render(cr);
            cairo_destroy(cr);
            cairo_surface_flush(mask);
            const unsigned char* data = cairo_image_surface_get_data(mask);
            int stride = cairo_image_surface_get_stride(mask);
            for (int y = 0; y < h && data; ++y) {
                const unsigned char* line = data + static_cast<size_t>(stride) * y;
                std::uint32_t* row = bitmap.row(area.top + y);
                for (int x = 0; x < w; ++x)
                    if (line[x])
                        use(row + area.left + x, area.left + x, area.top + y, line[x]);
            }
            cairo_surface_destroy(mask);
        }

        void draw(const ShapeOp& op) {
            auto fill = [&](const Paint& paint, auto render) {
                withMask(shapeExtent(op), render, [&](std::uint32_t* px, int x, int y, unsigned) {
                    apply(px, x, y, paint, op.rop);
                });
            };
            if (!op.stroke) {
                fill(op.paint, [&](cairo_t* cr) {
                    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
                    cairo_set_fill_rule(cr, op.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                       : CAIRO_FILL_RULE_WINDING);
                    addPath(cr, op.path);
                    cairo_fill(cr);
                });
                return;
            }
            auto stroke = [&](bool dashes) {
                return [&, dashes](cairo_t* cr) {
                    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
                    setPen(cr, op.pen, dashes);
                    addPath(cr, op.path);
                    cairo_stroke(cr);
                };
            };
            Paint pen;
            pen.kind = Paint::Kind::Solid;
            if (op.pen.fillGaps) {
                pen.colour = op.pen.gapColour;
                fill(pen, stroke(false));
            }
            pen.colour = op.pen.colour;
            fill(pen, stroke(true));
        }

        void draw(const TextOp& op) {
            std::uint32_t colour = store(op.colour);
            withMask(
                textExtent(op),
                [&](cairo_t* cr) {
                    cairo_transform(cr, &op.matrix);
                    drawTextRun(cr, op.font, op.utf8, op.advances, true);
                },
                [&](std::uint32_t* px, int, int, unsigned coverage) {
                    if (mono) {
                        if (coverage >= 128)
                            *px = colour;
                        return;
                    }
                    *px = blend(*px & 0xFFFFFF, colour, coverage);
                });
        }

        static std::uint32_t blend(std::uint32_t under, std::uint32_t over, unsigned a) {
            auto mix = [&](int shift) {
                unsigned u = (under >> shift) & 0xFF, o = (over >> shift) & 0xFF;
                return ((o * a + u * (255 - a) + 127) / 255) << shift;
            };
            return mix(16) | mix(8) | mix(0);
        }

        void draw(const BlitOp& op) {
            const Image& src = *op.source;
            RECT dest = op.dest;
            int dw = dest.right - dest.left, dh = dest.bottom - dest.top;
            if (dw <= 0 || dh <= 0 || src.width == 0 || src.height == 0)
                return;
            for (const RECT& v : visible) {
                RECT r;
                if (!intersectRect(r, v, dest))
                    continue;
                for (int y = r.top; y < r.bottom; ++y) {
                    int sy =
                        static_cast<int>((static_cast<long long>(y - dest.top) * src.height) / dh);
                    if (op.flipY)
                        sy = src.height - 1 - sy;
                    std::uint32_t* row = bitmap.row(y);
                    for (int x = r.left; x < r.right; ++x) {
                        int sx = static_cast<int>(
                            (static_cast<long long>(x - dest.left) * src.width) / dw);
                        if (op.flipX)
                            sx = src.width - 1 - sx;
                        apply(row + x, x, y, op.paint, op.rop, store(src.at(sx, sy)));
                    }
                }
            }
        }
    };
};

} // namespace

std::unique_ptr<Device> makeImageDevice() {
    return std::make_unique<ImageDevice>();
}

} // namespace platform::gdi
