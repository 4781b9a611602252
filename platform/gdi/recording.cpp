// Targets that keep the operations instead of drawing them: pictures
// (played back later into another DC, scaled onto a rectangle) and the
// call recorder that tests read.
#include "platform/gdi/targets.h"

#include "platform/gdi/dc.h"

#include "platform/gdi/internal/cairo_util.h"
#include "platform/gdi/internal/dc_impl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace platform::gdi {

// Serves both pictures and the call recorder. The technology tells them apart: DT_METAFILE for a
// picture being recorded, DT_RASDISPLAY for a recorder. recorderOf checks it, so CloseEnhMetaFile
// refuses a recorder DC and GetRecordedCalls lists nothing for a picture DC.
class RecordDevice : public Device {
public:
    RecordDevice(int technology, int dpiX, int dpiY, RECT area)
        : m_technology(technology), m_dpiX(dpiX), m_dpiY(dpiY), m_area(area) {}

    DeviceInfo info(const DeviceContext&) const override {
        DeviceInfo i;
        i.technology = m_technology;
        i.dpiX = m_dpiX;
        i.dpiY = m_dpiY;
        i.width = m_size.cx;
        i.height = m_size.cy;
        i.paletteDevice = m_palette;
        return i;
    }
    RECT bounds(const DeviceContext&) const override { return m_area; }
    void draw(DeviceContext&, const DrawOp& op) override { ops.push_back(op); }
    RecordDevice* recording() override { return this; }
    void stateChanged(const char* call, const char* what, COLORREF colour) override {
        // State changes are dropped unless the recorder's options asked for them, so pictures,
        // which get no options, hold operations alone.
        if (!m_listState)
            return;
        RecordedCall c{};
        c.kind = RecordedCall::Kind::State;
        c.call = call;
        c.text = what;
        c.colour = colour;
        c.rop = 0;
        // The operation count is the change's place in time: one made after two operations is
        // stored with 2, and GetRecordedCalls lists it just before ops[2].
        states.push_back({ops.size(), c});
    }

    void setReportedSize(SIZE size) { m_size = size; }
    void setOptions(const RecorderOptions& options) {
        m_palette = options.paletteDevice;
        m_listState = options.listStateCalls;
    }

    std::vector<DrawOp> ops;
    // Listed state changes, each with the number of operations before it.
    std::vector<std::pair<std::size_t, RecordedCall>> states;
    // Pictures: the frame asked for (empty: the bounds of the drawing) and
    // the description.
    RECT frame{0, 0, 0, 0};
    std::string description;

private:
    int m_technology;
    int m_dpiX;
    int m_dpiY;
    RECT m_area;
    SIZE m_size{0, 0};
    bool m_palette = false;
    bool m_listState = false;
};

namespace {

// A finished picture, independent of the DC it was recorded in. The operations stay in the
// recording's device units, and PlayEnhMetaFile maps copies of them at playback.
struct Picture : Object {
    Picture() : Object(Kind::Picture) {}
    std::vector<DrawOp> ops;
    RECT bounds{}; // device units of the recording, exclusive
    RECT frame{};  // the part that fills the playback rectangle
    int dpiX = 96;
    int dpiY = 96;
    SIZE device{};
    std::string description;
};

// Recording DCs take drawing anywhere a picture could reach.
constexpr LONG kReach = 1 << 26;

// Area an operation can touch, in recording units. CloseEnhMetaFile unites these into the
// picture's bounds.
RECT opExtent(const DrawOp& op) {
    RECT r{0, 0, 0, 0};
    if (const auto* f = std::get_if<RectOp>(&op.what))
        r = f->rect;
    else if (const auto* s = std::get_if<ShapeOp>(&op.what))
        r = shapeExtent(*s);
    else if (const auto* t = std::get_if<TextOp>(&op.what))
        r = textCell(*t);
    else if (const auto* b = std::get_if<BlitOp>(&op.what))
        r = b->dest;
    // The clip's bounding box is used rather than its separate rectangles, so with a clip of
    // several parts the extent may include pixels that are clipped away.
    if (op.clip)
        intersectRect(r, r, op.clip->box());
    return r;
}

// Scale and offset from recording units to target device units.
struct Mapping {
    // A target coordinate is v * scale + offset, worked out separately for the two axes.
    double sx, sy, dx, dy;
    double x(double v) const { return v * sx + dx; }
    double y(double v) const { return v * sy + dy; }
    LONG ix(double v) const { return static_cast<LONG>(std::lround(x(v))); }
    LONG iy(double v) const { return static_cast<LONG>(std::lround(y(v))); }
    RECT rect(const RECT& r) const {
        // Edges are rounded one by one, so rectangles that touch still touch after scaling: a
        // shared edge at 10 with scale 1.25 becomes 13 for both. A negative scale would put left
        // past right, hence the normalising.
        return normalised({ix(r.left), iy(r.top), ix(r.right), iy(r.bottom)});
    }
    POINT point(const POINT& p) const { return {ix(p.x), iy(p.y)}; }
};

// Changes a copy and leaves the recorded operation alone, so one picture can be played many times
// onto rectangles of different sizes.
DrawOp mapOp(const DrawOp& op, const Mapping& m) {
    DrawOp out = op;
    if (op.clip) {
        // The copied operation still shares its clip with the picture, so a new one is built.
        // Scaling the shared clip in place would alter the recording and add up with repeated
        // playback.
        auto clip = std::make_shared<Rects>();
        for (const RECT& r : op.clip->list())
            clip->unite(Rects(m.rect(r)));
        out.clip = clip;
    }
    if (auto* f = std::get_if<RectOp>(&out.what)) {
        f->rect = m.rect(f->rect);
        // The pattern's origin moves with the rectangle, which keeps a tiled brush aligned to it.
        // The tile itself is not scaled here.
        f->paint.origin = m.point(f->paint.origin);
    } else if (auto* s = std::get_if<ShapeOp>(&out.what)) {
        for (PathPoint& p : s->path)
            if (p.type != PathPoint::Close)
                p.x = m.x(p.x), p.y = m.y(p.y);
        // One pixel pens stay one pixel wide at any scale. Wider ones grow by the mean of the two
        // scales and stop at one pixel: width 4 with scales 0.5 and 0.25 becomes 1.5.
        if (s->pen.width > 1)
            s->pen.width = std::max(1.0, s->pen.width * (std::fabs(m.sx) + std::fabs(m.sy)) / 2);
        s->paint.origin = m.point(s->paint.origin);
    } else if (auto* t = std::get_if<TextOp>(&out.what)) {
        cairo_matrix_t scale;
        cairo_matrix_init(&scale, m.sx, 0, 0, m.sy, m.dx, m.dy);
        // Cairo applies the first factor first, so text goes through its own matrix and then
        // through the playback mapping. Swapping the two would scale in the wrong space.
        cairo_matrix_multiply(&t->matrix, &t->matrix, &scale);
    } else if (auto* b = std::get_if<BlitOp>(&out.what)) {
        b->dest = m.rect(b->dest);
        b->paint.origin = m.point(b->paint.origin);
    }
    return out;
}

std::shared_ptr<Picture> findPicture(HENHMETAFILE handle) {
    return findAs<Picture>(handle, Kind::Picture);
}

// Null for an unknown DC, a device that does not record, or a recorder of the other technology.
// The pointer belongs to the DC's device, so it must not outlive the DC.
RecordDevice* recorderOf(const std::shared_ptr<DeviceContext>& dc, int technology) {
    if (!dc)
        return nullptr;
    RecordDevice* r = dc->device->recording();
    return r && r->info(*dc).technology == technology ? r : nullptr;
}

// The standard codes carry an operation number in their low word.
DWORD fullRop(std::uint8_t code) {
    static const DWORD known[] = {SRCCOPY,    SRCPAINT,    SRCAND,    SRCINVERT,  SRCERASE,
                                  NOTSRCCOPY, NOTSRCERASE, MERGECOPY, MERGEPAINT, PATCOPY,
                                  PATPAINT,   PATINVERT,   DSTINVERT, BLACKNESS,  WHITENESS};
    // An operation holds just the middle byte of the code. 0xCC finds SRCCOPY and becomes
    // 0x00CC0020; a code outside the table comes back with a zero low word.
    for (DWORD rop : known)
        if (((rop >> 16) & 0xFF) == code)
            return rop;
    return static_cast<DWORD>(code) << 16;
}

// Patterns and empty paints have no single colour, and CLR_INVALID says so.
COLORREF paintColour(const Paint& p) {
    return p.kind == Paint::Kind::Solid ? toColorref(p.colour) : CLR_INVALID;
}

// Flattens an operation into the record that tests read. Fields that do not apply to its kind keep
// their zero or empty value, except the colour, which starts as CLR_INVALID.
RecordedCall describe(const DrawOp& op) {
    RecordedCall c{};
    c.call = op.call;
    c.colour = CLR_INVALID;
    if (const auto* f = std::get_if<RectOp>(&op.what)) {
        c.kind = RecordedCall::Kind::Fill;
        c.bounds = f->rect;
        c.colour = paintColour(f->paint);
        c.rop = fullRop(f->rop);
    } else if (const auto* s = std::get_if<ShapeOp>(&op.what)) {
        // A figure with both brush and pen arrives as two shape operations, so it is listed as a
        // Fill followed by a Line.
        c.kind = s->stroke ? RecordedCall::Kind::Line : RecordedCall::Kind::Fill;
        // Curve control points are left out, so an ellipse lists few points or none on its curves.
        // Flooring turns a pixel centre such as 10.5 back into pixel 10.
        for (const PathPoint& p : s->path)
            if (p.type == PathPoint::Move || p.type == PathPoint::Line)
                c.points.push_back(
                    {static_cast<LONG>(std::floor(p.x)), static_cast<LONG>(std::floor(p.y))});
        c.bounds = shapeExtent(*s);
        c.colour = s->stroke ? toColorref(s->pen.colour) : paintColour(s->paint);
        c.rop = fullRop(s->rop);
    } else if (const auto* t = std::get_if<TextOp>(&op.what)) {
        c.kind = RecordedCall::Kind::Text;
        c.text = t->bytes;
        c.font = t->logFont;
        c.fontPixels = t->font.em;
        c.colour = toColorref(t->colour);
        // The matrix translation is the text's position in device units.
        c.points.push_back({static_cast<LONG>(std::lround(t->matrix.x0)),
                            static_cast<LONG>(std::lround(t->matrix.y0))});
        c.bounds = textCell(*t);
    } else if (const auto* b = std::get_if<BlitOp>(&op.what)) {
        c.kind = RecordedCall::Kind::Blit;
        c.bounds = b->dest;
        c.rop = fullRop(b->rop);
    }
    return c;
}

} // namespace
} // namespace platform::gdi

using namespace platform::gdi;

HDC CreateEnhMetaFile(HDC reference, LPCSTR fileName, const RECT* frame, LPCSTR description) {
    if (fileName && *fileName)
        return nullptr; // pictures live in memory only
    // Without a reference DC the picture takes 96 dpi and the screen's size; otherwise it takes
    // the resolution and size of the reference device.
    int dpiX = 96, dpiY = 96;
    SIZE size = screenSize();
    if (reference) {
        auto ref = findDc(reference);
        if (!ref)
            return nullptr;
        DeviceInfo info = ref->device->info(*ref);
        dpiX = info.dpiX, dpiY = info.dpiY, size = {info.width, info.height};
    }
    auto device = std::make_unique<RecordDevice>(DT_METAFILE, dpiX, dpiY,
                                                 RECT{-kReach, -kReach, kReach, kReach});
    device->setReportedSize(size);
    if (description)
        device->description = description;
    if (frame) {
        // Hundredths of a millimetre to device units; the frame is inclusive.
        auto px = [](LONG v, int dpi) { return static_cast<LONG>(std::lround(v * dpi / 2540.0)); };
        // At 96 dpi a right edge of 2540 is 96 units, stored as 97 because the frame kept here is
        // exclusive. GetEnhMetaFileHeader takes the one off again.
        device->frame = {px(frame->left, dpiX), px(frame->top, dpiY), px(frame->right, dpiX) + 1,
                         px(frame->bottom, dpiY) + 1};
    }
    return addDc(std::make_shared<DeviceContext>(std::move(device), false));
}

// Turns the recording into a picture and ends its DC, so the DC handle must not be used
// afterwards. Returns null, leaving the DC as it was, if it is not a picture recording.
HENHMETAFILE CloseEnhMetaFile(HDC handle) {
    auto dc = findDc(handle);
    RecordDevice* recorder = recorderOf(dc, DT_METAFILE);
    if (!recorder)
        return nullptr;
    auto picture = std::make_shared<Picture>();
    DeviceInfo info = recorder->info(*dc);
    picture->dpiX = info.dpiX, picture->dpiY = info.dpiY,
    picture->device = {info.width, info.height};
    picture->description = recorder->description;
    // Moved rather than copied, since the recorder is finished with after this. The bounds below
    // are therefore computed from the picture's own list.
    picture->ops = std::move(recorder->ops);
    Rects covered;
    for (const DrawOp& op : picture->ops)
        covered.unite(Rects(opExtent(op)));
    picture->bounds = covered.box();
    // Without a frame the recorder's stays 0, 0, 0, 0, which fails this test, and the bounds of
    // the drawing fill the playback rectangle instead.
    bool framed = recorder->frame.right > recorder->frame.left &&
                  recorder->frame.bottom > recorder->frame.top;
    picture->frame = framed ? recorder->frame : picture->bounds;
    DeleteDC(handle);
    return addAs<HENHMETAFILE>(picture);
}

BOOL PlayEnhMetaFile(HDC handle, HENHMETAFILE picture, const RECT* rect) {
    auto dc = findDc(handle);
    auto pic = findPicture(picture);
    if (!dc || !pic || !rect)
        return FALSE;
    // The rectangle is in the target's logical units, while mapped operations go straight to its
    // device.
    RECT to = dc->toDeviceRect(*rect);
    const RECT& from = pic->frame;
    // This also keeps the divisions below from dividing by zero.
    if (from.right <= from.left || from.bottom <= from.top)
        return TRUE; // nothing was drawn
    Mapping m;
    // A frame from 0 to 100 played onto 50 to 250 gives scale 2 and offset 50, so 100 lands on
    // 250.
    m.sx = static_cast<double>(to.right - to.left) / (from.right - from.left);
    m.sy = static_cast<double>(to.bottom - to.top) / (from.bottom - from.top);
    m.dx = to.left - from.left * m.sx;
    m.dy = to.top - from.top * m.sy;
    for (const DrawOp& op : pic->ops) {
        DrawOp mapped = mapOp(op, m);
        mapped.clip = dc->clipOr(mapped.clip);
        // Operations are drawn in recorded order with the pens and paints stored in them, not
        // those selected in the target DC.
        dc->device->draw(*dc, mapped);
    }
    return TRUE;
}

// Call it with a null header to learn the size needed. A buffer size below that returns 0 and
// writes nothing.
UINT GetEnhMetaFileHeader(HENHMETAFILE picture, UINT size, ENHMETAHEADER* header) {
    auto pic = findPicture(picture);
    if (!pic)
        return 0;
    if (!header)
        return sizeof(ENHMETAHEADER);
    if (size < sizeof(ENHMETAHEADER))
        return 0;
    auto hundredths = [](LONG v, int dpi) {
        return static_cast<LONG>(std::lround(v * 2540.0 / dpi));
    };
    ENHMETAHEADER h{};
    h.iType = EMR_HEADER;
    h.nSize = sizeof(ENHMETAHEADER);
    // Stored rectangles are exclusive and header rectangles inclusive, so right and bottom lose
    // one unit. The frame does so before conversion: 97 at 96 dpi becomes 96 units, then 2540.
    h.rclBounds = {pic->bounds.left, pic->bounds.top, pic->bounds.right - 1,
                   pic->bounds.bottom - 1};
    h.rclFrame = {hundredths(pic->frame.left, pic->dpiX), hundredths(pic->frame.top, pic->dpiY),
                  hundredths(pic->frame.right - 1, pic->dpiX),
                  hundredths(pic->frame.bottom - 1, pic->dpiY)};
    h.dSignature = ENHMETA_SIGNATURE;
    h.nVersion = 0x10000;
    h.nRecords = static_cast<DWORD>(pic->ops.size() + 2); // with the header and the end
    h.nBytes = static_cast<DWORD>(sizeof(ENHMETAHEADER) + pic->description.size() + 1);
    h.nHandles = 1;
    // Counted in characters with the terminating null, or 0 when there is no description.
    h.nDescription = static_cast<DWORD>(pic->description.empty() ? 0 : pic->description.size() + 1);
    h.szlDevice = pic->device;
    // 1920 pixels at 96 dpi come to 508 mm.
    h.szlMillimeters = {static_cast<LONG>(std::lround(pic->device.cx * 25.4 / pic->dpiX)),
                        static_cast<LONG>(std::lround(pic->device.cy * 25.4 / pic->dpiY))};
    *header = h;
    return sizeof(ENHMETAHEADER);
}

// The lookup comes first so that a handle to another kind of object is not removed here.
BOOL DeleteEnhMetaFile(HENHMETAFILE picture) {
    return findPicture(picture) && removeObject(picture);
}

HDC CreateRecorderDC(int width, int height) {
    return CreateRecorderDC(width, height, RecorderOptions{});
}

HDC CreateRecorderDC(int width, int height, const RecorderOptions& options) {
    // Zero sizes are accepted, negative ones are not.
    if (width < 0 || height < 0)
        return nullptr;
    auto device = std::make_unique<RecordDevice>(DT_RASDISPLAY, 96, 96, RECT{0, 0, width, height});
    device->setReportedSize({width, height});
    device->setOptions(options);
    return addDc(std::make_shared<DeviceContext>(std::move(device), false));
}

// Merges the operations and the listed state changes back into the order in which they were made.
// The recording is left as it is, so it can be read again as it grows.
std::vector<RecordedCall> GetRecordedCalls(HDC handle) {
    std::vector<RecordedCall> calls;
    RecordDevice* recorder = recorderOf(findDc(handle), DT_RASDISPLAY);
    if (!recorder)
        return calls;
    auto state = recorder->states.begin();
    // The loop runs one step past the last operation to pick up state changes made after it. With
    // two operations and changes stored at 0 and 2, the list is change, operation, operation,
    // change.
    for (std::size_t i = 0; i <= recorder->ops.size(); ++i) {
        for (; state != recorder->states.end() && state->first == i; ++state)
            calls.push_back(state->second);
        if (i < recorder->ops.size())
            calls.push_back(describe(recorder->ops[i]));
    }
    return calls;
}

void ClearRecordedCalls(HDC handle) {
    // Both lists must be emptied together, because state entries are positions in the operation
    // list. A leftover entry at 5 would hold back later changes until five new operations existed.
    if (RecordDevice* recorder = recorderOf(findDc(handle), DT_RASDISPLAY)) {
        recorder->ops.clear();
        recorder->states.clear();
    }
}
