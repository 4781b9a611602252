// Fonts on pango and fontconfig. A LOGFONT becomes a FontSpec: a family
// that fontconfig resolves (Windows face names go to their metric-compatible
// Liberation fonts) at a whole number of device pixels. Metrics follow GDI:
// ascent and descent from the font's Windows metrics, advances rounded to
// whole device units, no kerning and no ligatures, so the width of a text
// is the sum of its characters' advances, measured and drawn alike.
#pragma once

#include "platform/gdi/gdi_types.h"

#include <array>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

typedef struct _cairo cairo_t;

namespace platform::gdi {

struct FontSpec {
    std::string family;
    int em = 13; // character height in device units
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    auto operator<=>(const FontSpec&) const = default;
};

struct FontMetrics {
    int em;
    int ascent;
    int descent;
    int internalLeading;
    int externalLeading;
    int aveCharWidth;
    int maxCharWidth;
    bool fixedPitch;
    int height() const { return ascent + descent; }
};

// Pango is used from one thread at a time through this lock.
std::unique_lock<std::recursive_mutex> lockText();

// The fontconfig family that stands for a Windows face name.
std::string familyForFace(const LOGFONTA& font);
// deviceUnitsPerLogical: the vertical scale of the DC's mapping mode.
FontSpec makeFontSpec(const LOGFONTA& font, double deviceUnitsPerLogical);
const FontMetrics& metricsOf(const FontSpec& spec);
// Advance of each Windows-1252 character in device units.
const std::array<int, 256>& advancesOf(const FontSpec& spec);

// Windows-1252 to the UTF-8 that pango lays out; control characters become
// spaces (GDI shows no line breaks or tabs in a single text output).
std::string layoutText(std::string_view bytes);

// Draws a text with its baseline origin at the user-space origin of cr,
// each character advancing by the given amount (one per character);
// hinted for pixels, unhinted for pages.
void drawTextRun(cairo_t* cr, const FontSpec& spec, std::string_view utf8,
                 const std::vector<double>& advances, bool hinted);

void releaseFonts();

} // namespace platform::gdi
