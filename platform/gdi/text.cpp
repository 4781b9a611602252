// Text output and measurement.
#include "platform/gdi/dc.h"

#include "platform/gdi/internal/rop.h"
#include "platform/gdi/internal/text_out.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace platform::gdi {

std::vector<double> naturalAdvances(const DeviceContext& dc, std::string_view bytes) {
    const auto& table = advancesOf(dc.fontSpec());
    std::vector<double> out;
    out.reserve(bytes.size());
    for (char c : bytes)
        out.push_back(table[static_cast<unsigned char>(c)]);
    return out;
}

double sum(const std::vector<double>& values) {
    double total = 0;
    for (double v : values)
        total += v;
    return total;
}

LONG logicalWidth(const DeviceContext& dc, double device) {
    return static_cast<LONG>(std::lround(device / std::fabs(dc.scaleX())));
}

LONG logicalHeight(const DeviceContext& dc, double device) {
    return static_cast<LONG>(std::lround(device / std::fabs(dc.scaleY())));
}

void emitText(DeviceContext& dc, const char* call, double x, double y, UINT align,
              std::string_view bytes, std::vector<double> advances, const Clip& clip) {
    FontSpec spec = dc.fontSpec();
    const FontMetrics& m = metricsOf(spec);
    double width = sum(advances);
    double along = (align & TA_CENTER) == TA_CENTER ? -width / 2 : (align & TA_RIGHT) ? -width : 0;
    double down = (align & TA_BASELINE) == TA_BASELINE ? 0
                  : (align & TA_BOTTOM)                ? -m.descent
                                                       : m.ascent;
    double angle = dc.st.font->font.lfEscapement * std::numbers::pi / 1800.0;
    cairo_matrix_t matrix;
    cairo_matrix_init_translate(&matrix, x, y);
    cairo_matrix_rotate(&matrix, -angle);
    cairo_matrix_translate(&matrix, along, down);

    if (dc.st.bkMode == OPAQUE && width > 0) {
        Paint background = dc.solidPaint(dc.st.bkColour);
        if (angle == 0) {
            double left = x + along, top = y + down - m.ascent;
            RECT cell{static_cast<LONG>(std::lround(left)), static_cast<LONG>(std::lround(top)),
                      static_cast<LONG>(std::lround(left + width)),
                      static_cast<LONG>(std::lround(top + m.height()))};
            dc.emit(call, RectOp{cell, background, kRopPatCopy}, clip);
        } else {
            ShapeOp cell;
            double corners[4][2] = {{0, -1.0 * m.ascent},
                                    {width, -1.0 * m.ascent},
                                    {width, 1.0 * m.descent},
                                    {0, 1.0 * m.descent}};
            for (int i = 0; i < 4; ++i) {
                cairo_matrix_transform_point(&matrix, &corners[i][0], &corners[i][1]);
                cell.path.push_back(
                    {i == 0 ? PathPoint::Move : PathPoint::Line, corners[i][0], corners[i][1]});
            }
            cell.path.push_back({PathPoint::Close, 0, 0});
            cell.paint = background;
            cell.rop = kRopPatCopy;
            dc.emit(call, std::move(cell), clip);
        }
    }
    if (bytes.empty())
        return;
    TextOp op;
    op.utf8 = layoutText(bytes);
    op.advances = std::move(advances);
    op.font = spec;
    op.matrix = matrix;
    op.colour = dc.colour(dc.st.textColour);
    op.bytes = std::string(bytes);
    op.logFont = dc.st.font->font;
    dc.emit(call, std::move(op), clip);
}

} // namespace platform::gdi

using namespace platform::gdi;

namespace {

std::string_view textOf(LPCSTR text, int count) {
    if (!text)
        return {};
    return count < 0 ? std::string_view(text) : std::string_view(text, static_cast<size_t>(count));
}

} // namespace

BOOL TextOut(HDC handle, int x, int y, LPCSTR text, int count) {
    return ExtTextOut(handle, x, y, 0, nullptr, text, static_cast<UINT>(textOf(text, count).size()),
                      nullptr);
}

BOOL ExtTextOut(HDC handle, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const INT* dx) {
    auto dc = findDc(handle);
    if (!dc || (count && !text))
        return FALSE;
    std::string_view bytes = textOf(text, static_cast<int>(count));
    const char* call = rect || dx ? "ExtTextOut" : "TextOut";
    Clip clip = dc->st.clip;
    if (rect) {
        RECT box = dc->toDeviceRect(*rect);
        if (options & ETO_OPAQUE)
            dc->emit(call, RectOp{box, dc->solidPaint(dc->st.bkColour), kRopPatCopy});
        if (options & ETO_CLIPPED)
            clip = dc->clipOr(std::make_shared<const Rects>(box));
    }
    if (bytes.empty())
        return TRUE;

    std::vector<double> advances;
    if (dx) {
        // Positions rounded as they add up, so that no error accumulates.
        double scale = std::fabs(dc->scaleX()), total = 0, previous = 0;
        for (size_t i = 0; i < bytes.size(); ++i) {
            total += dx[i] * scale;
            double position = std::round(total);
            advances.push_back(position - previous);
            previous = position;
        }
    } else {
        advances = naturalAdvances(*dc, bytes);
    }
    UINT align = dc->st.textAlign;
    bool updateCp = align & TA_UPDATECP;
    POINT reference = updateCp ? dc->st.position : POINT{x, y};
    double rx, ry;
    dc->toDevice(reference.x, reference.y, rx, ry);
    double width = sum(advances);
    emitText(*dc, call, std::round(rx), std::round(ry), align, bytes, std::move(advances), clip);
    if (updateCp) {
        LONG w = logicalWidth(*dc, width) * (dc->scaleX() < 0 ? -1 : 1);
        if ((align & TA_CENTER) == TA_CENTER)
            w = 0;
        else if (align & TA_RIGHT)
            w = -w;
        dc->st.position.x += w;
    }
    return TRUE;
}

BOOL GetTextExtentPoint32(HDC handle, LPCSTR text, int count, LPSIZE size) {
    auto dc = findDc(handle);
    if (!dc || !size || count < 0 || (count && !text))
        return FALSE;
    double width = sum(naturalAdvances(*dc, textOf(text, count)));
    size->cx = logicalWidth(*dc, width);
    size->cy = logicalHeight(*dc, dc->fontMetrics().height());
    return TRUE;
}

BOOL GetTextExtentExPoint(HDC handle, LPCSTR text, int count, int maxExtent, LPINT fit,
                          LPINT partialExtents, LPSIZE size) {
    auto dc = findDc(handle);
    if (!dc || !size || count < 0 || (count && !text))
        return FALSE;
    std::vector<double> advances = naturalAdvances(*dc, textOf(text, count));
    double total = 0;
    int fitting = 0;
    for (int i = 0; i < count; ++i) {
        total += advances[i];
        LONG extent = logicalWidth(*dc, total);
        if (partialExtents)
            partialExtents[i] = extent;
        if (extent <= maxExtent && fitting == i)
            fitting = i + 1;
    }
    if (fit)
        *fit = fitting;
    size->cx = logicalWidth(*dc, total);
    size->cy = logicalHeight(*dc, dc->fontMetrics().height());
    return TRUE;
}

BOOL GetTextMetrics(HDC handle, TEXTMETRICA* tm) {
    auto dc = findDc(handle);
    if (!dc || !tm)
        return FALSE;
    const LOGFONTA& lf = dc->st.font->font;
    FontSpec spec = dc->fontSpec();
    const FontMetrics& m = metricsOf(spec);
    DeviceInfo info = dc->device->info(*dc);
    *tm = {};
    tm->tmHeight = logicalHeight(*dc, m.height());
    tm->tmAscent = logicalHeight(*dc, m.ascent);
    tm->tmDescent = logicalHeight(*dc, m.descent);
    tm->tmInternalLeading = logicalHeight(*dc, m.internalLeading);
    tm->tmExternalLeading = logicalHeight(*dc, m.externalLeading);
    tm->tmAveCharWidth = logicalWidth(*dc, m.aveCharWidth);
    tm->tmMaxCharWidth = logicalWidth(*dc, m.maxCharWidth);
    tm->tmWeight = spec.weight;
    tm->tmDigitizedAspectX = info.dpiX;
    tm->tmDigitizedAspectY = info.dpiY;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = spec.italic;
    tm->tmUnderlined = spec.underline;
    tm->tmStruckOut = spec.strikeOut;
    BYTE family = lf.lfPitchAndFamily & 0xF0;
    if (family == FF_DONTCARE)
        family = spec.family == "Liberation Serif"  ? FF_ROMAN
                 : spec.family == "Liberation Mono" ? FF_MODERN
                                                    : FF_SWISS;
    tm->tmPitchAndFamily = static_cast<BYTE>(family | TMPF_VECTOR | TMPF_TRUETYPE |
                                             (m.fixedPitch ? 0 : TMPF_FIXED_PITCH));
    tm->tmCharSet = lf.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lf.lfCharSet;
    return TRUE;
}

BOOL GetCharWidth32(HDC handle, UINT first, UINT last, LPINT widths) {
    auto dc = findDc(handle);
    if (!dc || !widths || last < first)
        return FALSE;
    const auto& table = advancesOf(dc->fontSpec());
    for (UINT c = first; c <= last; ++c)
        widths[c - first] = logicalWidth(*dc, table[c <= 0xFF ? c : '?']);
    return TRUE;
}

int GetTextFace(HDC handle, int size, LPSTR face) {
    auto dc = findDc(handle);
    if (!dc)
        return 0;
    const char* name = dc->st.font->font.lfFaceName;
    int length = static_cast<int>(strnlen(name, LF_FACESIZE));
    if (!face)
        return length + 1;
    if (size <= 0)
        return 0;
    int n = std::min(length, size - 1);
    std::memcpy(face, name, static_cast<size_t>(n));
    face[n] = '\0';
    return n;
}
