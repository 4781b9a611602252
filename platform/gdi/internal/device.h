// What a device context hands to its target: drawing operations in device
// units with everything resolved (colours, brush tiles, fonts, clip), so
// that a target draws, records or lists them without the DC's state.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/internal/fonts.h"
#include "platform/gdi/internal/pixels.h"
#include "platform/gdi/internal/region.h"

#include <cairo.h>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform::gdi {

struct Bitmap;
struct DeviceContext;

// A brush tile in device pixels; where opaque is 0 the brush leaves the
// pixel alone (hatch brushes in TRANSPARENT mode).
struct Tile {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> px;
    std::vector<std::uint8_t> opaque; // empty: every pixel painted
};

struct Paint {
    enum class Kind { None, Solid, Tile };
    Kind kind = Kind::None;
    std::uint32_t colour = 0;
    std::shared_ptr<const Tile> tile;
    POINT origin{0, 0}; // device point where the tile starts

    // The brush colour at a device pixel; false where it paints nothing.
    bool sample(int x, int y, std::uint32_t& out) const;
};

struct PathPoint {
    enum Type : std::uint8_t { Move, Line, Curve, Close };
    Type type;
    double x;
    double y; // a Curve takes three points: two controls and the end
};
using Path = std::vector<PathPoint>;

struct PenSpec {
    std::uint32_t colour = 0;
    double width = 1; // device units
    int style = PS_SOLID;
    bool fillGaps = false; // dashed pens in OPAQUE mode
    std::uint32_t gapColour = kWhite;
};

struct RectOp { // PatBlt-style fill of a rectangle
    RECT rect;
    Paint paint;
    std::uint8_t rop;
};

struct ShapeOp {
    Path path;
    bool stroke = false;
    bool evenOdd = true;
    Paint paint; // fills
    PenSpec pen; // strokes
    std::uint8_t rop = 0xF0;
};

struct TextOp {
    std::string utf8;
    std::vector<double> advances; // one per character, text units
    FontSpec font;
    cairo_matrix_t matrix; // text space (baseline origin, x along the text) to device
    std::uint32_t colour = 0;
    std::string bytes; // the Windows-1252 text, for listings
    LOGFONTA logFont{};
};

struct BlitOp {
    RECT dest;                           // the source image stretched over it
    std::shared_ptr<const Image> source; // already in the target's colours
    bool flipX = false;
    bool flipY = false;
    std::uint8_t rop = 0xCC;
    Paint paint;
};

struct DrawOp {
    const char* call = "";
    Clip clip; // device; null: the whole target
    std::variant<RectOp, ShapeOp, TextOp, BlitOp> what;
};

struct DeviceInfo {
    int technology = DT_RASDISPLAY;
    int dpiX = 96;
    int dpiY = 96;
    int width = 0; // HORZRES, VERTRES
    int height = 0;
    int physicalWidth = 0;
    int physicalHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
    int bitsPixel = 32;
    bool paletteDevice = false; // RASTERCAPS reports RC_PALETTE
};

class PageDevice;
class RecordDevice;

class Device {
public:
    virtual ~Device() = default;
    virtual DeviceInfo info(const DeviceContext& dc) const = 0;
    // The drawable area in device units: what an unclipped DC reaches.
    virtual RECT bounds(const DeviceContext& dc) const = 0;
    virtual void draw(DeviceContext& dc, const DrawOp& op) = 0;
    // The bitmap behind a memory DC, for pixel reads and block sources.
    virtual Bitmap* pixels(DeviceContext&) { return nullptr; }
    virtual bool monochrome(const DeviceContext&) const { return false; }
    // DeleteDC: a page target abandons an unfinished document.
    virtual void closing(DeviceContext&) {}
    virtual PageDevice* pages() { return nullptr; }
    virtual RecordDevice* recording() { return nullptr; }
    // A change of the DC's state (an object or a palette selected, a colour
    // set); only the call recorder lists them. what: "brush", "pen",
    // "font", "palette" or empty; colour: the colour set, else CLR_INVALID.
    virtual void stateChanged(const char* /*call*/, const char* /*what*/, COLORREF /*colour*/) {}
};

// The screen that 96 dpi targets report.
SIZE screenSize();

} // namespace platform::gdi
