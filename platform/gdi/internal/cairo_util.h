// Small helpers the cairo-based targets share.
#pragma once

#include "platform/gdi/internal/device.h"

#include <cairo.h>
#include <vector>

namespace platform::gdi {

void addPath(cairo_t* cr, const Path& path);
// Width, caps, joins and the dash pattern of a pen; dashes only when asked
// (the gaps of an OPAQUE dashed pen are drawn as a solid stroke first).
void setPen(cairo_t* cr, const PenSpec& pen, bool dashes);
void clipTo(cairo_t* cr, const std::vector<RECT>& rects);
// The rectangles an operation may touch: its clip within the bounds.
std::vector<RECT> visibleRects(const Clip& clip, const RECT& bounds);
RECT boundsOf(const std::vector<RECT>& rects);
// The device area a shape may touch, rounded outwards.
RECT shapeExtent(const ShapeOp& shape);
// The device area a text may touch (with room for overhangs and lines),
// and its cell: advance width by ascent plus descent.
RECT textExtent(const TextOp& text);
RECT textCell(const TextOp& text);
// Image surfaces (RGB24) of pixel blocks; the caller destroys them.
cairo_surface_t* surfaceOf(const Image& image);

} // namespace platform::gdi
