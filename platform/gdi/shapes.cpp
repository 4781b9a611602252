// Lines, outlines and fills. Device coordinates are whole pixels; a pixel
// (x, y) covers [x, x+1) x [y, y+1), so thin outlines run through pixel
// centres and fills end before the right and bottom edges, as in GDI.
#include "platform/gdi/dc.h"

#include "platform/gdi/internal/dc_impl.h"
#include "platform/gdi/internal/rop.h"
#include "platform/gdi/objects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace platform::gdi;

namespace {

constexpr double kKappa = 0.5522847498307936; // control distance of a quarter ellipse

void moveTo(Path& p, double x, double y) {
    p.push_back({PathPoint::Move, x, y});
}
void lineTo(Path& p, double x, double y) {
    p.push_back({PathPoint::Line, x, y});
}
// The coordinates are placeholders, and playback of a picture leaves them unscaled.
void closeFigure(Path& p) {
    p.push_back({PathPoint::Close, 0, 0});
}
// Adds one cubic curve from the current point: two control points, then the end point. The three
// entries belong together and must stay in this order.
void curveTo(Path& p, double x1, double y1, double x2, double y2, double x3, double y3) {
    p.push_back({PathPoint::Curve, x1, y1});
    p.push_back({PathPoint::Curve, x2, y2});
    p.push_back({PathPoint::Curve, x3, y3});
}

Path rectPath(double l, double t, double r, double b) {
    Path p;
    moveTo(p, l, t);
    lineTo(p, r, t);
    lineTo(p, r, b);
    lineTo(p, l, b);
    closeFigure(p);
    return p;
}

// A rectangle whose corners are quarter ellipses of radii rx, ry (0: square).
Path roundedPath(double l, double t, double r, double b, double rx, double ry) {
    // Radii stop at half the sides so that opposite corners cannot overlap: a box 100 wide with rx
    // 80 uses 50. If either radius is zero or less, the corners are square.
    rx = std::min(rx, (r - l) / 2), ry = std::min(ry, (b - t) / 2);
    if (rx <= 0 || ry <= 0)
        return rectPath(l, t, r, b);
    // Distance from a curve's end to its control point. A radius of 10 gives about 5.52, which
    // makes the cubic follow a quarter ellipse closely.
    double kx = rx * kKappa, ky = ry * kKappa;
    Path p;
    // Starts right of the top left corner and runs clockwise, alternating sides and corners, so
    // that closing the figure adds no visible edge.
    moveTo(p, l + rx, t);
    lineTo(p, r - rx, t);
    curveTo(p, r - rx + kx, t, r, t + ry - ky, r, t + ry);
    lineTo(p, r, b - ry);
    curveTo(p, r, b - ry + ky, r - rx + kx, b, r - rx, b);
    lineTo(p, l + rx, b);
    curveTo(p, l + rx - kx, b, l, b - ry + ky, l, b - ry);
    lineTo(p, l, t + ry);
    curveTo(p, l, t + ry - ky, l + rx - kx, t, l + rx, t);
    closeFigure(p);
    return p;
}

// With radii of half the sides the straight parts shrink to nothing and the four corners form the
// ellipse.
Path ellipsePath(double l, double t, double r, double b) {
    return roundedPath(l, t, r, b, (r - l) / 2, (b - t) / 2);
}

// The DC's pen in device units; false for a null pen.
bool currentPen(const DeviceContext& dc, PenSpec& pen) {
    const LOGPEN& lp = dc.st.pen->pen;
    int style = static_cast<int>(lp.lopnStyle & PS_STYLE_MASK);
    if (style == static_cast<int>(PS_NULL))
        return false;
    // Width 0 means one pixel at any scale. Other widths are scaled, rounded and kept at one pixel
    // or more: 3 at scale 2 gives 6, and 1 at scale 0.25 still gives 1.
    double width = lp.lopnWidth.x == 0
                       ? 1.0
                       : std::max(1.0, std::round(std::fabs(lp.lopnWidth.x * dc.scaleX())));
    bool dashed = style >= static_cast<int>(PS_DASH) && style <= static_cast<int>(PS_DASHDOTDOT);
    if (width > 1)
        dashed = false; // wide pens are always solid
    pen.colour = dc.colour(lp.lopnColor);
    pen.width = width;
    pen.style = dashed ? style : static_cast<int>(PS_SOLID);
    // Gaps between dashes show the background colour in OPAQUE mode and are left untouched
    // otherwise.
    pen.fillGaps = dashed && dc.st.bkMode == OPAQUE;
    pen.gapColour = dc.colour(dc.st.bkColour);
    return true;
}

bool insideFrame(const DeviceContext& dc) {
    return (dc.st.pen->pen.lopnStyle & PS_STYLE_MASK) == PS_INSIDEFRAME;
}

// Fills with the DC's brush, fill mode and drawing mode. An empty brush emits no operation at all,
// so a recorder has no fill to list.
void fillPath(DeviceContext& dc, const char* call, Path path) {
    Paint paint = dc.paintOf(dc.st.brush.get());
    if (paint.kind == Paint::Kind::None)
        return;
    ShapeOp op;
    op.path = std::move(path);
    op.evenOdd = dc.st.fillMode == ALTERNATE;
    op.paint = std::move(paint);
    op.rop = dc.rop2Code();
    dc.emit(call, std::move(op));
}

void strokePath(DeviceContext& dc, const char* call, Path path, const PenSpec& pen) {
    ShapeOp op;
    op.path = std::move(path);
    op.stroke = true;
    op.pen = pen;
    op.rop = dc.rop2Code();
    dc.emit(call, std::move(op));
}

// A filled figure in a bounding box (Rectangle, Ellipse, RoundRect). The
// outline runs through the centres of the pixels on the box's edge (moved
// inwards for inside-frame pens) and the fill ends before the right and
// bottom edges. Straight sides fill by pixel edges; curved figures fill up
// to the outline's centre line, one pixel less on the right and bottom
// without a pen, as GDI leaves them.
template <class Shape>
BOOL figure(HDC handle, const char* call, int left, int top, int right, int bottom, bool curved,
            Shape shape) {
    auto dc = findDc(handle);
    if (!dc)
        return FALSE;
    RECT r = dc->toDeviceRect({left, top, right, bottom});
    // Less than two device pixels either way draws neither fill nor outline, yet counts as
    // success.
    if (r.right - r.left < 2 || r.bottom - r.top < 2)
        return TRUE; // nothing inside
    PenSpec pen;
    bool outlined = currentPen(*dc, pen);
    // For a box from 0 to 10, a straight figure fills 0 to 9 and its thin outline then covers
    // pixel 9. A curved one fills 0.5 to 9.5 with a pen and 0.5 to 8.5 without.
    if (!curved)
        fillPath(*dc, call, shape(r.left, r.top, r.right - 1.0, r.bottom - 1.0));
    else if (outlined)
        fillPath(*dc, call, shape(r.left + 0.5, r.top + 0.5, r.right - 0.5, r.bottom - 0.5));
    else
        fillPath(*dc, call, shape(r.left + 0.5, r.top + 0.5, r.right - 1.5, r.bottom - 1.5));
    if (outlined) {
        // An inside-frame pen 4 wide is inset by 2, so its outer edge lies on the box. Other pens
        // are centred on the edge pixels, so wide ones reach outside it.
        double inset = insideFrame(*dc) ? pen.width / 2 : 0.5;
        // Stroked after the fill, so the outline lies on top where the two overlap.
        strokePath(*dc, call,
                   shape(r.left + inset, r.top + inset, r.right - inset, r.bottom - inset), pen);
    }
    return TRUE;
}

// A thin line through pixel centres that starts on its first pixel and
// stops before its last one.
Path polylinePath(const std::vector<POINT>& pts, bool thin, bool closed) {
    Path p;
    // Half a pixel step from a towards b, measured along the longer axis: (0,0) to (4,2) gives
    // (0.5, 0.25). Equal points give no offset, which avoids dividing by zero.
    auto offset = [](POINT a, POINT b) {
        double dx = b.x - a.x, dy = b.y - a.y, major = std::max(std::fabs(dx), std::fabs(dy));
        return major > 0 ? std::pair{0.5 * dx / major, 0.5 * dy / major} : std::pair{0.0, 0.0};
    };
    for (size_t i = 0; i < pts.size(); ++i) {
        double x = pts[i].x + 0.5, y = pts[i].y + 0.5;
        // Moving both ends back by half a step makes the line cover its first pixel and leave out
        // its last. From x 0 to 5 the centres 0.5 and 5.5 become 0 and 5, which covers pixels 0 to
        // 4. Closed and wide lines keep the centres.
        if (thin && !closed && i == 0 && pts.size() > 1) {
            auto [ox, oy] = offset(pts[0], pts[1]);
            x -= ox, y -= oy;
        }
        if (thin && !closed && i + 1 == pts.size() && i > 0) {
            auto [ox, oy] = offset(pts[i - 1], pts[i]);
            x -= ox, y -= oy;
        }
        if (i == 0)
            moveTo(p, x, y);
        else
            lineTo(p, x, y);
    }
    if (closed)
        closeFigure(p);
    return p;
}

std::vector<POINT> toDevice(const DeviceContext& dc, const POINT* points, int count) {
    std::vector<POINT> out;
    // Callers check that count is at least 2 first; a negative count would become a huge
    // reservation.
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out.push_back(dc.toDevice(points[i].x, points[i].y));
    return out;
}

// With a null pen or fewer than two points nothing is emitted, and callers still report success.
void drawLines(DeviceContext& dc, const char* call, const std::vector<POINT>& pts) {
    PenSpec pen;
    if (pts.size() < 2 || !currentPen(dc, pen))
        return;
    strokePath(dc, call, polylinePath(pts, pen.width <= 1, false), pen);
}

HBRUSH brushOrSysColour(HBRUSH brush) {
    // (HBRUSH)(COLOR_xxx + 1) names a system colour.
    auto value = reinterpret_cast<std::uintptr_t>(brush);
    // The value 6 stands for COLOR_WINDOW + 1 and gives system colour 5. Null and larger values
    // pass through as ordinary handles.
    if (value >= 1 && value <= 31)
        return GetSysColorBrush(static_cast<int>(value - 1));
    return brush;
}

void fillDeviceRect(DeviceContext& dc, const char* call, const RECT& r, Paint paint,
                    std::uint8_t rop) {
    // Empty rectangles emit nothing, so callers may pass strips that have shrunk away.
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    dc.emit(call, RectOp{r, std::move(paint), rop});
}

} // namespace

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
    return writeState(dc, &DcState::position, POINT{x, y}, previous);
}
BOOL GetCurrentPositionEx(HDC dc, LPPOINT position) {
    return readState(dc, &DcState::position, position);
}

BOOL LineTo(HDC handle, int x, int y) {
    auto dc = findDc(handle);
    if (!dc)
        return FALSE;
    drawLines(*dc, "LineTo",
              {dc->toDevice(dc->st.position.x, dc->st.position.y), dc->toDevice(x, y)});
    // The position is kept in logical units and converted when a line is drawn. It moves even if a
    // null pen drew nothing.
    dc->st.position = {x, y};
    return TRUE;
}

// Neither uses nor moves the current position, unlike PolylineTo.
BOOL Polyline(HDC handle, const POINT* points, int count) {
    auto dc = findDc(handle);
    if (!dc || !points || count < 2)
        return FALSE;
    drawLines(*dc, "Polyline", toDevice(*dc, points, count));
    return TRUE;
}

BOOL PolylineTo(HDC handle, const POINT* points, DWORD count) {
    auto dc = findDc(handle);
    if (!dc || !points || count == 0)
        return FALSE;
    // The current position is the first point, so a single given point is enough for a line.
    std::vector<POINT> pts{dc->toDevice(dc->st.position.x, dc->st.position.y)};
    for (DWORD i = 0; i < count; ++i)
        pts.push_back(dc->toDevice(points[i].x, points[i].y));
    drawLines(*dc, "PolylineTo", pts);
    dc->st.position = points[count - 1];
    return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int count) {
    auto dc = findDc(handle);
    if (!dc || !points || count < 2)
        return FALSE;
    // The fill runs through the pixel corners of the points and the outline through their centres,
    // half a pixel further right and down. The outline is closed, so its ends are not shortened.
    std::vector<POINT> pts = toDevice(*dc, points, count);
    Path area;
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0)
            moveTo(area, pts[i].x, pts[i].y);
        else
            lineTo(area, pts[i].x, pts[i].y);
    }
    closeFigure(area);
    fillPath(*dc, "Polygon", std::move(area));
    PenSpec pen;
    if (currentPen(*dc, pen))
        strokePath(*dc, "Polygon", polylinePath(pts, pen.width <= 1, true), pen);
    return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    return figure(dc, "Rectangle", left, top, right, bottom, false, rectPath);
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    return figure(dc, "Ellipse", left, top, right, bottom, true, ellipsePath);
}

BOOL RoundRect(HDC handle, int left, int top, int right, int bottom, int width, int height) {
    auto dc = findDc(handle);
    if (!dc)
        return FALSE;
    // Width and height are those of the whole corner ellipse, so they are halved: 20 at scale 1
    // gives a radius of 10. The absolute value covers mirrored axes.
    double rx = std::fabs(width * dc->scaleX()) / 2, ry = std::fabs(height * dc->scaleY()) / 2;
    // The radii are fixed here, while the box varies: figure calls the shape with different boxes
    // for fill and outline, and roundedPath limits the radii to whichever box it gets.
    return figure(handle, "RoundRect", left, top, right, bottom, true,
                  [rx, ry](double l, double t, double r, double b) {
                      return roundedPath(l, t, r, b, rx, ry);
                  });
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
    auto dc = findDc(handle);
    auto b = findBrush(brushOrSysColour(brush));
    if (!dc || !rect || !b)
        return FALSE;
    // Copies the brush whatever drawing mode the DC is set to.
    fillDeviceRect(*dc, "FillRect", dc->toDeviceRect(*rect), dc->paintOf(b.get()), kRopPatCopy);
    return TRUE;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
    auto dc = findDc(handle);
    auto b = findBrush(brushOrSysColour(brush));
    if (!dc || !rect || !b)
        return FALSE;
    RECT r = dc->toDeviceRect(*rect);
    if (r.left >= r.right || r.top >= r.bottom)
        return TRUE;
    // The frame is one logical unit thick but at least one pixel: a scale of 2.4 gives 2 pixels,
    // and 0.3 still gives 1.
    LONG w = std::max(1L, std::lround(std::fabs(dc->scaleX())));
    LONG h = std::max(1L, std::lround(std::fabs(dc->scaleY())));
    Paint paint = dc->paintOf(b.get());
    // Top and bottom strips take the full width and the sides fit between them. In a low rectangle
    // the sides come out empty and are skipped.
    for (const RECT& strip :
         {RECT{r.left, r.top, r.right, r.top + h}, RECT{r.left, r.bottom - h, r.right, r.bottom},
          RECT{r.left, r.top + h, r.left + w, r.bottom - h},
          RECT{r.right - w, r.top + h, r.right, r.bottom - h}})
        fillDeviceRect(*dc, "FrameRect", strip, paint, kRopPatCopy);
    return TRUE;
}

BOOL InvertRect(HDC handle, const RECT* rect) {
    auto dc = findDc(handle);
    if (!dc || !rect)
        return FALSE;
    // Inverting needs just the pixels already there, so the paint stays empty.
    fillDeviceRect(*dc, "InvertRect", dc->toDeviceRect(*rect), Paint{}, kRopDstInvert);
    return TRUE;
}

BOOL DrawFocusRect(HDC handle, const RECT* rect) {
    auto dc = findDc(handle);
    if (!dc || !rect)
        return FALSE;
    RECT r = dc->toDeviceRect(*rect);
    if (r.left >= r.right || r.top >= r.bottom)
        return TRUE;
    // Every other pixel inverted, so drawing it twice restores the pixels.
    auto tile = std::make_shared<Tile>();
    tile->width = tile->height = 2;
    // The tile is combined by exclusive or: white inverts a pixel and black leaves it as it was.
    tile->px = {kWhite, kBlack, kBlack, kWhite};
    Paint dots;
    dots.kind = Paint::Kind::Tile;
    dots.tile = tile;
    // Tying the pattern to the rectangle's corner gives the same dots when the same rectangle is
    // drawn again, which the restoring depends on.
    dots.origin = {r.left, r.top};
    // The sides leave out the corner pixels that the top and bottom strips hold, because inverting
    // a pixel twice would cancel it.
    for (const RECT& strip :
         {RECT{r.left, r.top, r.right, r.top + 1}, RECT{r.left, r.bottom - 1, r.right, r.bottom},
          RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1},
          RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}})
        fillDeviceRect(*dc, "DrawFocusRect", strip, dots, kRopPatInvert);
    return TRUE;
}

namespace {

// With a brush given, it is copied as it is; with null, the DC's own brush and drawing mode apply.
BOOL paintRegion(HDC handle, HRGN region, const Brush* brushOverride, const char* call) {
    auto dc = findDc(handle);
    auto rgn = findRegion(region);
    if (!dc || !rgn)
        return FALSE;
    Paint paint = dc->paintOf(brushOverride ? brushOverride : dc->st.brush.get());
    std::uint8_t rop = brushOverride ? kRopPatCopy : dc->rop2Code();
    // Region rectangles are taken as logical units and converted one by one, so the fill follows
    // the DC's mapping.
    for (const RECT& r : rgn->rects.list())
        fillDeviceRect(*dc, call, dc->toDeviceRect(r), paint, rop);
    return TRUE;
}

} // namespace

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) {
    auto b = findBrush(brushOrSysColour(brush));
    // An unknown brush has to be refused here, because null would make paintRegion use the DC's
    // own brush.
    return b ? paintRegion(dc, region, b.get(), "FillRgn") : FALSE;
}

BOOL PaintRgn(HDC dc, HRGN region) {
    return paintRegion(dc, region, nullptr, "PaintRgn");
}
