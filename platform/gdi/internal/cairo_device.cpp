// Vector targets (windows and pages): operations become cairo fills,
// strokes, glyphs and images. Raster operations that read the destination
// have no exact vector form; the common ones map to cairo operators
// (inversions to DIFFERENCE, AND to MULTIPLY, OR to LIGHTEN), the rest
// draw as copies.
#include "platform/gdi/internal/cairo_util.h"
#include "platform/gdi/internal/dc_impl.h"
#include "platform/gdi/internal/devices.h"
#include "platform/gdi/internal/rop.h"

#include <cmath>

namespace platform::gdi {
namespace {

void setColour(cairo_t* cr, std::uint32_t px) {
    cairo_set_source_rgb(cr, red(px), green(px), blue(px));
}

// How an operation without a source reads on a vector target: a paint
// (possibly recoloured) and a cairo operator, or nothing to draw.
struct Mapped {
    bool draw = true;
    cairo_operator_t op = CAIRO_OPERATOR_OVER;
    std::uint8_t recolour = kRopPatCopy; // applied to the paint with S = D = 0
};

Mapped mapRop(std::uint8_t rop) {
    Mapped m;
    switch (rop) {
    case kRopNop:
        m.draw = false;
        break;
    case kRopDstInvert:
        m.op = CAIRO_OPERATOR_DIFFERENCE, m.recolour = 0xFF;
        break;
    case kRopPatInvert:
        m.op = CAIRO_OPERATOR_DIFFERENCE;
        break;
    case 0xA0:
        m.op = CAIRO_OPERATOR_MULTIPLY;
        break; // P and D
    case 0xFA:
        m.op = CAIRO_OPERATOR_LIGHTEN;
        break; // P or D
    default:
        // Without the destination: the result colour of the paint alone.
        if (!ropUsesDest(rop))
            m.recolour = rop;
        break;
    }
    return m;
}

// Sets the paint as cairo source, recoloured; false when nothing shows.
bool setPaint(cairo_t* cr, const Paint& paint, std::uint8_t recolour) {
    if (paint.kind == Paint::Kind::None && ropUsesPattern(recolour))
        return false;
    if (paint.kind != Paint::Kind::Tile) {
        setColour(cr, applyRop(recolour, paint.colour, 0, 0));
        return true;
    }
    const Tile& tile = *paint.tile;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tile.width, tile.height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < tile.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(stride) * y);
        for (int x = 0; x < tile.width; ++x) {
            size_t i = static_cast<size_t>(y) * tile.width + x;
            bool shown = tile.opaque.empty() || tile.opaque[i];
            row[x] = shown ? 0xFF000000u | applyRop(recolour, tile.px[i], 0, 0) : 0;
        }
    }
    cairo_surface_mark_dirty(s);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(s);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, -paint.origin.x, -paint.origin.y);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(s);
    return true;
}

} // namespace

CairoDevice::CairoDevice(cairo_t* context, int width, int height) {
    setContext(context ? cairo_reference(context) : nullptr, width, height, 1.0);
}

CairoDevice::~CairoDevice() {
    if (m_cr)
        cairo_destroy(m_cr);
}

void CairoDevice::setContext(cairo_t* context, int width, int height, double unitsToUser) {
    if (m_cr)
        cairo_destroy(m_cr);
    m_cr = context;
    m_width = width;
    m_height = height;
    m_scale = unitsToUser;
}

DeviceInfo CairoDevice::info(const DeviceContext&) const {
    DeviceInfo i;
    i.width = m_width;
    i.height = m_height;
    return i;
}

RECT CairoDevice::bounds(const DeviceContext&) const {
    return {0, 0, m_width, m_height};
}

void CairoDevice::draw(DeviceContext&, const DrawOp& op) {
    if (!m_cr)
        return;
    std::vector<RECT> visible = visibleRects(op.clip, {0, 0, m_width, m_height});
    if (visible.empty())
        return;
    cairo_t* cr = m_cr;
    cairo_save(cr);
    cairo_scale(cr, m_scale, m_scale);
    clipTo(cr, visible);
    cairo_new_path(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE); // GDI draws shapes without smoothing

    auto drawPaint = [&](const Paint& paint, std::uint8_t rop, auto addShape, auto render) {
        Mapped m = mapRop(rop);
        if (!m.draw || !setPaint(cr, paint, m.recolour))
            return;
        cairo_set_operator(cr, m.op);
        addShape();
        render();
    };

    if (const auto* r = std::get_if<RectOp>(&op.what)) {
        drawPaint(
            r->paint, r->rop,
            [&] {
                cairo_rectangle(cr, r->rect.left, r->rect.top, r->rect.right - r->rect.left,
                                r->rect.bottom - r->rect.top);
            },
            [&] { cairo_fill(cr); });
    } else if (const auto* s = std::get_if<ShapeOp>(&op.what)) {
        if (!s->stroke) {
            cairo_set_fill_rule(cr,
                                s->evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
            drawPaint(
                s->paint, s->rop, [&] { addPath(cr, s->path); }, [&] { cairo_fill(cr); });
        } else {
            Paint pen;
            pen.kind = Paint::Kind::Solid;
            auto strokeWith = [&](std::uint32_t colour, bool dashes) {
                pen.colour = colour;
                setPen(cr, s->pen, dashes);
                drawPaint(
                    pen, s->rop, [&] { addPath(cr, s->path); }, [&] { cairo_stroke(cr); });
            };
            if (s->pen.fillGaps)
                strokeWith(s->pen.gapColour, false);
            strokeWith(s->pen.colour, true);
        }
    } else if (const auto* t = std::get_if<TextOp>(&op.what)) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
        cairo_transform(cr, &t->matrix);
        setColour(cr, t->colour);
        drawTextRun(cr, t->font, t->utf8, t->advances, m_hintedText);
    } else if (const auto* b = std::get_if<BlitOp>(&op.what)) {
        drawBlit(cr, *b);
    }
    cairo_restore(cr);
}

void CairoDevice::drawBlit(cairo_t* cr, const BlitOp& b) {
    const Image& src = *b.source;
    double dw = b.dest.right - b.dest.left, dh = b.dest.bottom - b.dest.top;
    if (src.width == 0 || src.height == 0 || dw <= 0 || dh <= 0)
        return;
    std::uint8_t rop = b.rop;
    if (!ropUsesSource(rop)) {
        Mapped m = mapRop(rop);
        if (!m.draw || !setPaint(cr, b.paint, m.recolour))
            return;
        cairo_set_operator(cr, m.op);
        cairo_rectangle(cr, b.dest.left, b.dest.top, dw, dh);
        cairo_fill(cr);
        return;
    }
    // The source, combined with the pattern where the operation reads it.
    Image image = src;
    cairo_operator_t op = CAIRO_OPERATOR_OVER;
    switch (rop) {
    case 0x88:
        op = CAIRO_OPERATOR_MULTIPLY;
        break; // SRCAND
    case 0xEE:
        op = CAIRO_OPERATOR_LIGHTEN;
        break; // SRCPAINT
    case 0x66:
        op = CAIRO_OPERATOR_DIFFERENCE;
        break; // SRCINVERT
    case 0x33: // NOTSRCCOPY
        for (auto& px : image.px)
            px = ~px & 0xFFFFFF;
        break;
    case 0xC0: // MERGECOPY: source and pattern
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                std::uint32_t p = 0;
                b.paint.sample(b.dest.left + x, b.dest.top + y, p);
                image.px[static_cast<size_t>(y) * image.width + x] &= p;
            }
        break;
    default:
        break;
    }
    cairo_surface_t* surface = surfaceOf(image);
    cairo_translate(cr, b.flipX ? b.dest.right : b.dest.left, b.flipY ? b.dest.bottom : b.dest.top);
    cairo_scale(cr, (b.flipX ? -dw : dw) / src.width, (b.flipY ? -dh : dh) / src.height);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_set_operator(cr, op);
    cairo_rectangle(cr, 0, 0, src.width, src.height);
    cairo_fill(cr);
    cairo_surface_destroy(surface);
}

} // namespace platform::gdi
