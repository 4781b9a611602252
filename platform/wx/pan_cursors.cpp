// Pan cursors: the GTK theme's cursors of the same meaning, else small
// arrows drawn with cairo. Either way a cairo surface becomes the wxImage
// the cursor is made from.
#include "platform/wx/pan_cursors.h"

#include <cairo.h>
#include <gdk/gdk.h>

#include <cmath>
#include <map>

namespace platform_wx {

namespace {

constexpr WORD kFirstPanCursor = 32760;
constexpr int kDrawnSize = 32;

struct PanShape {
    const char* themeName;
    bool up, down, left, right;
};

// In the order of the numbers: all, vertical, horizontal, up, down, left, right.
const PanShape kShapes[] = {
    {"all-scroll", true, true, true, true},  {"ns-resize", true, true, false, false},
    {"ew-resize", false, false, true, true}, {"n-resize", true, false, false, false},
    {"s-resize", false, true, false, false}, {"w-resize", false, false, true, false},
    {"e-resize", false, false, false, true},
};

const PanShape& ShapeOf(WORD id) {
    return kShapes[id - kFirstPanCursor];
}

// An ARGB32 image surface (premultiplied) as a wxImage with alpha.
wxImage ImageOf(cairo_surface_t* surface, int hotX, int hotY) {
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    wxImage image(width, height, false);
    image.InitAlpha();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t argb = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
            unsigned alpha = argb >> 24;
            auto channel = [&](int shift) {
                unsigned value = (argb >> shift) & 0xFF;
                return static_cast<unsigned char>(alpha ? std::min(255u, value * 255 / alpha) : 0);
            };
            image.SetRGB(x, y, channel(16), channel(8), channel(0));
            image.SetAlpha(x, y, static_cast<unsigned char>(alpha));
        }
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hotX);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hotY);
    return image;
}

// One arrow from the middle towards (dx, dy), black with a white edge.
void DrawArrow(cairo_t* cr, double dx, double dy) {
    const double c = kDrawnSize / 2.0;
    const double tip = 14, base = 7, half = 4;
    double px = -dy, py = dx; // across the arrow
    cairo_move_to(cr, c + dx * tip, c + dy * tip);
    cairo_line_to(cr, c + dx * base + px * half, c + dy * base + py * half);
    cairo_line_to(cr, c + dx * base - px * half, c + dy * base - py * half);
    cairo_close_path(cr);
}

cairo_surface_t* ThemeSurface(const PanShape& shape, double* hotX, double* hotY) {
    GdkDisplay* display = gdk_display_get_default();
    GdkCursor* cursor = display ? gdk_cursor_new_from_name(display, shape.themeName) : nullptr;
    if (!cursor)
        return nullptr;
    cairo_surface_t* surface = gdk_cursor_get_surface(cursor, hotX, hotY);
    g_object_unref(cursor);
    if (surface && cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

wxImage ThemeImage(const PanShape& shape) {
    double hotX = 0, hotY = 0;
    cairo_surface_t* theme = ThemeSurface(shape, &hotX, &hotY);
    if (!theme)
        return wxImage();
    // Copied into a surface of a known format.
    int width = cairo_image_surface_get_width(theme);
    int height = cairo_image_surface_get_height(theme);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, theme, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    wxImage image = width > 0 && height > 0
                        ? ImageOf(copy, static_cast<int>(hotX), static_cast<int>(hotY))
                        : wxImage();
    cairo_surface_destroy(copy);
    cairo_surface_destroy(theme);
    return image;
}

} // namespace

bool IsPanCursor(WORD id) {
    return id >= kFirstPanCursor && id < kFirstPanCursor + std::size(kShapes);
}

wxImage DrawnPanArrows(WORD id) {
    if (!IsPanCursor(id))
        return wxImage();
    const PanShape& shape = ShapeOf(id);
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kDrawnSize, kDrawnSize);
    cairo_t* cr = cairo_create(surface);
    const double c = kDrawnSize / 2.0;
    cairo_arc(cr, c, c, 2.5, 0, 2 * M_PI);
    if (shape.up)
        DrawArrow(cr, 0, -1);
    if (shape.down)
        DrawArrow(cr, 0, 1);
    if (shape.left)
        DrawArrow(cr, -1, 0);
    if (shape.right)
        DrawArrow(cr, 1, 0);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_destroy(cr);
    wxImage image = ImageOf(surface, kDrawnSize / 2, kDrawnSize / 2);
    cairo_surface_destroy(surface);
    return image;
}

wxCursor PanCursor(WORD id) {
    static std::map<WORD, wxCursor> made;
    if (!IsPanCursor(id))
        return wxCursor();
    auto it = made.find(id);
    if (it == made.end()) {
        wxImage image = ThemeImage(ShapeOf(id));
        if (!image.IsOk())
            image = DrawnPanArrows(id);
        it = made.emplace(id, wxCursor(image)).first;
    }
    return it->second;
}

} // namespace platform_wx
