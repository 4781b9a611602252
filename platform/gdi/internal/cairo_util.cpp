#include "platform/gdi/internal/cairo_util.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace platform::gdi {

void addPath(cairo_t* cr, const Path& path) {
    for (size_t i = 0; i < path.size(); ++i) {
        const PathPoint& p = path[i];
        switch (p.type) {
        case PathPoint::Move:
            cairo_move_to(cr, p.x, p.y);
            break;
        case PathPoint::Line:
            cairo_line_to(cr, p.x, p.y);
            break;
        case PathPoint::Curve:
            if (i + 2 < path.size()) {
                cairo_curve_to(cr, p.x, p.y, path[i + 1].x, path[i + 1].y, path[i + 2].x,
                               path[i + 2].y);
                i += 2;
            }
            break;
        case PathPoint::Close:
            cairo_close_path(cr);
            break;
        }
    }
}

void setPen(cairo_t* cr, const PenSpec& pen, bool dashes) {
    cairo_set_line_width(cr, pen.width);
    bool thin = pen.width <= 1.0;
    cairo_set_line_cap(cr, thin ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, thin ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND);
    static const double dash[] = {18, 6}, dot[] = {3, 3}, dashDot[] = {9, 6, 3, 6},
                        dashDotDot[] = {9, 3, 3, 3, 3, 3};
    const double* pattern = nullptr;
    int count = 0;
    switch (pen.style) {
    case PS_DASH:
        pattern = dash, count = 2;
        break;
    case PS_DOT:
        pattern = dot, count = 2;
        break;
    case PS_DASHDOT:
        pattern = dashDot, count = 4;
        break;
    case PS_DASHDOTDOT:
        pattern = dashDotDot, count = 6;
        break;
    default:
        break;
    }
    if (dashes && pattern) {
        double scaled[6];
        for (int i = 0; i < count; ++i)
            scaled[i] = pattern[i] * std::max(1.0, pen.width);
        cairo_set_dash(cr, scaled, count, 0);
    } else {
        cairo_set_dash(cr, nullptr, 0, 0);
    }
}

void clipTo(cairo_t* cr, const std::vector<RECT>& rects) {
    cairo_new_path(cr);
    for (const RECT& r : rects)
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr);
}

std::vector<RECT> visibleRects(const Clip& clip, const RECT& bounds) {
    Rects visible(bounds);
    if (clip)
        visible.intersect(*clip);
    return visible.list();
}

RECT boundsOf(const std::vector<RECT>& rects) {
    if (rects.empty())
        return {0, 0, 0, 0};
    RECT box = rects.front();
    for (const RECT& r : rects) {
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    return box;
}

namespace {

LONG floorTo(double v) {
    return static_cast<LONG>(std::clamp(std::floor(v), -1e9, 1e9));
}
LONG ceilTo(double v) {
    return static_cast<LONG>(std::clamp(std::ceil(v), -1e9, 1e9));
}

} // namespace

RECT shapeExtent(const ShapeOp& shape) {
    if (shape.path.empty())
        return {0, 0, 0, 0};
    double x0 = shape.path[0].x, x1 = x0, y0 = shape.path[0].y, y1 = y0;
    for (const PathPoint& p : shape.path) {
        if (p.type == PathPoint::Close)
            continue;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    double grow = shape.stroke ? shape.pen.width / 2 + 1 : 1;
    return {floorTo(x0 - grow), floorTo(y0 - grow), ceilTo(x1 + grow), ceilTo(y1 + grow)};
}

namespace {

// The device box of a rectangle in text space.
RECT transformedBox(const cairo_matrix_t& m, double x0, double y0, double x1, double y1,
                    bool outwards) {
    double left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (double cx : {x0, x1})
        for (double cy : {y0, y1}) {
            double x = cx, y = cy;
            cairo_matrix_transform_point(&m, &x, &y);
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (outwards)
        return {floorTo(left), floorTo(top), ceilTo(right), ceilTo(bottom)};
    return {static_cast<LONG>(std::lround(left)), static_cast<LONG>(std::lround(top)),
            static_cast<LONG>(std::lround(right)), static_cast<LONG>(std::lround(bottom))};
}

double advanceSum(const TextOp& text) {
    double width = 0;
    for (double a : text.advances)
        width += a;
    return width;
}

} // namespace

RECT textExtent(const TextOp& text) {
    double width = advanceSum(text);
    const FontMetrics& m = metricsOf(text.font);
    double margin = m.em; // room for italic overhang, accents and lines
    return transformedBox(text.matrix, -margin, -(m.ascent + margin), std::fabs(width) + margin,
                          m.descent + margin, true);
}

RECT textCell(const TextOp& text) {
    const FontMetrics& m = metricsOf(text.font);
    return transformedBox(text.matrix, 0, -m.ascent, advanceSum(text), m.descent, false);
}

cairo_surface_t* surfaceOf(const Image& image) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < image.height && data; ++y)
        std::memcpy(data + static_cast<size_t>(stride) * y,
                    image.px.data() + static_cast<size_t>(y) * image.width,
                    static_cast<size_t>(image.width) * 4);
    cairo_surface_mark_dirty(s);
    return s;
}

} // namespace platform::gdi
