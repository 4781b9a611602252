#include "platform/gdi/internal/fonts.h"

#include "platform/cp1252.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <hb.h>
#include <map>
#include <memory>
#include <pango/pangocairo.h>
#include <strings.h>

namespace platform::gdi {
namespace {

// The values of a face's tables that GDI's metrics come from.
struct FaceTables {
    int unitsPerEm = 2048;
    int winAscent = 0;
    int winDescent = 0;
    int hheaAscender = 0;
    int hheaDescender = 0;
    int hheaLineGap = 0;
    int advanceWidthMax = 0;
    int xAvgCharWidth = 0;
    bool fixedPitch = false;
};

struct FontEntry {
    FontMetrics metrics{};
    std::array<int, 256> advances{};
    bool advancesReady = false;
};

struct TextEngine {
    PangoFontMap* map = nullptr;
    PangoContext* context = nullptr;  // measuring, and drawing on pixels
    PangoContext* outlines = nullptr; // drawing on pages
    std::map<std::tuple<std::string, int, bool>, FaceTables> faces;
    std::map<FontSpec, FontEntry> fonts;
};

std::recursive_mutex& textMutex() {
    static std::recursive_mutex m;
    return m;
}

TextEngine*& engineSlot() {
    static TextEngine* engine = nullptr;
    return engine;
}

PangoContext* newContext(PangoFontMap* map, cairo_hint_style_t hinting,
                         cairo_hint_metrics_t hintMetrics) {
    PangoContext* context = pango_font_map_create_context(map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, hinting);
    cairo_font_options_set_hint_metrics(options, hintMetrics);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_base_dir(context, PANGO_DIRECTION_LTR);
    pango_context_set_round_glyph_positions(context, TRUE);
    return context;
}

// One context for measuring and drawing on pixels: fixed options so that
// the desktop's settings do not move text, advances rounded to device units.
// Pages get glyphs unhinted: a page's outlines are the font's own, and
// hinting there only misleads cairo's estimate of the glyphs' extents, from
// which a PDF's clip is cut (digit tops lost under a clip they fit in).
// Positions come from the advances either way, so the text sits alike.
TextEngine& engine() {
    TextEngine*& e = engineSlot();
    if (!e) {
        e = new TextEngine;
        e->map = pango_cairo_font_map_new();
        e->context = newContext(e->map, CAIRO_HINT_STYLE_SLIGHT, CAIRO_HINT_METRICS_ON);
        e->outlines = newContext(e->map, CAIRO_HINT_STYLE_NONE, CAIRO_HINT_METRICS_OFF);
    }
    return *e;
}

PangoFontDescription* describe(const std::string& family, int weight, bool italic, int em) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, family.c_str());
    pango_font_description_set_weight(d, static_cast<PangoWeight>(std::clamp(weight, 100, 1000)));
    pango_font_description_set_style(d, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(d, static_cast<double>(em) * PANGO_SCALE);
    return d;
}

int be16(const char* p) {
    return static_cast<std::int16_t>((static_cast<unsigned char>(p[0]) << 8) |
                                     static_cast<unsigned char>(p[1]));
}
unsigned ube16(const char* p) {
    return (static_cast<unsigned char>(p[0]) << 8) | static_cast<unsigned char>(p[1]);
}

// Reads a table's bytes; the callback sees them only when long enough.
template <class F> void withTable(hb_face_t* face, const char* tag, unsigned minLength, F&& use) {
    hb_blob_t* blob = hb_face_reference_table(face, hb_tag_from_string(tag, 4));
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    if (data && length >= minLength)
        use(data);
    hb_blob_destroy(blob);
}

FaceTables readFaceTables(TextEngine& e, const std::string& family, int weight, bool italic) {
    FaceTables t;
    PangoFontDescription* d = describe(family, weight, italic, 100);
    PangoFont* font = pango_font_map_load_font(e.map, e.context, d);
    pango_font_description_free(d);
    if (!font)
        return t;
    hb_font_t* hbFont = pango_font_get_hb_font(font);
    hb_face_t* face = hbFont ? hb_font_get_face(hbFont) : nullptr;
    if (face) {
        t.unitsPerEm = static_cast<int>(hb_face_get_upem(face));
        withTable(face, "hhea", 12, [&](const char* p) {
            t.hheaAscender = be16(p + 4);
            t.hheaDescender = be16(p + 6);
            t.hheaLineGap = be16(p + 8);
            t.advanceWidthMax = static_cast<int>(ube16(p + 10));
        });
        withTable(face, "OS/2", 78, [&](const char* p) {
            t.xAvgCharWidth = be16(p + 2);
            t.winAscent = static_cast<int>(ube16(p + 74));
            t.winDescent = static_cast<int>(ube16(p + 76));
        });
        withTable(face, "post", 16,
                  [&](const char* p) { t.fixedPitch = p[12] || p[13] || p[14] || p[15]; });
    }
    if (t.winAscent + t.winDescent == 0) {
        t.winAscent = t.hheaAscender;
        t.winDescent = -t.hheaDescender;
    }
    if (t.winAscent + t.winDescent <= 0 || t.unitsPerEm <= 0) {
        t.unitsPerEm = 2048;
        t.winAscent = 1854;
        t.winDescent = 434;
    }
    g_object_unref(font);
    return t;
}

const FaceTables& faceTables(TextEngine& e, const std::string& family, int weight, bool italic) {
    auto key = std::make_tuple(family, weight, italic);
    auto it = e.faces.find(key);
    if (it == e.faces.end())
        it = e.faces.emplace(key, readFaceTables(e, family, weight, italic)).first;
    return it->second;
}

int scaled(int units, int em, int unitsPerEm) {
    return static_cast<int>(std::lround(static_cast<double>(units) * em / unitsPerEm));
}

// Character layout with GDI's habits: one line, no kerning, no ligatures.
PangoLayout* newLayout(PangoContext* context, const FontSpec& spec, std::string_view utf8) {
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    pango_layout_set_auto_dir(layout, FALSE);
    PangoFontDescription* d = describe(spec.family, spec.weight, spec.italic, spec.em);
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_font_features_new("-kern,-liga,-clig,-calt"));
    if (spec.underline)
        pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (spec.strikeOut)
        pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    return layout;
}

} // namespace

std::unique_lock<std::recursive_mutex> lockText() {
    return std::unique_lock(textMutex());
}

std::string familyForFace(const LOGFONTA& font) {
    struct Alias {
        const char* face;
        const char* family;
    };
    static const Alias aliases[] = {
        {"Arial", "Liberation Sans"},
        {"Helvetica", "Liberation Sans"},
        {"Helv", "Liberation Sans"},
        {"Geneva", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Microsoft Sans Serif", "Liberation Sans"},
        {"MS Shell Dlg", "Liberation Sans"},
        {"MS Shell Dlg 2", "Liberation Sans"},
        {"Tahoma", "Liberation Sans"},
        {"Verdana", "Liberation Sans"},
        {"Segoe UI", "Liberation Sans"},
        {"System", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Times", "Liberation Serif"},
        {"Tms Rmn", "Liberation Serif"},
        {"MS Serif", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Courier", "Liberation Mono"},
        {"Fixedsys", "Liberation Mono"},
        {"Terminal", "Liberation Mono"},
        {"Lucida Console", "Liberation Mono"},
        {"Consolas", "Liberation Mono"},
    };
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, font.lfFaceName, LF_FACESIZE);
    if (face[0]) {
        for (const Alias& a : aliases)
            if (strcasecmp(face, a.face) == 0)
                return a.family;
        return face; // fontconfig finds it or its own substitute
    }
    BYTE family = font.lfPitchAndFamily & 0xF0;
    if (family == FF_ROMAN)
        return "Liberation Serif";
    if (family == FF_MODERN || (font.lfPitchAndFamily & 0x03) == FIXED_PITCH)
        return "Liberation Mono";
    return "Liberation Sans";
}

FontSpec makeFontSpec(const LOGFONTA& font, double deviceUnitsPerLogical) {
    FontSpec spec;
    spec.family = familyForFace(font);
    spec.weight = font.lfWeight > 0 ? static_cast<int>(std::min<LONG>(font.lfWeight, 1000)) : 400;
    spec.italic = font.lfItalic != 0;
    spec.underline = font.lfUnderline != 0;
    spec.strikeOut = font.lfStrikeOut != 0;
    double scale = std::fabs(deviceUnitsPerLogical);
    double height = std::fabs(static_cast<double>(font.lfHeight)) * scale;
    if (font.lfHeight > 0) {
        // A cell height: the em is its share of ascent plus descent.
        auto lock = lockText();
        const FaceTables& t = faceTables(engine(), spec.family, spec.weight, spec.italic);
        height = height * t.unitsPerEm / (t.winAscent + t.winDescent);
    } else if (font.lfHeight == 0) {
        height = 12.0 * scale; // the default: 9 points at 96 dpi
    }
    spec.em = static_cast<int>(std::clamp(std::lround(height), 1L, 20000L));
    return spec;
}

const FontMetrics& metricsOf(const FontSpec& spec) {
    auto lock = lockText();
    TextEngine& e = engine();
    auto it = e.fonts.find(spec);
    if (it == e.fonts.end()) {
        const FaceTables& t = faceTables(e, spec.family, spec.weight, spec.italic);
        FontMetrics m{};
        m.em = spec.em;
        m.ascent = scaled(t.winAscent, spec.em, t.unitsPerEm);
        m.descent = scaled(t.winDescent, spec.em, t.unitsPerEm);
        m.internalLeading = std::max(0, m.ascent + m.descent - spec.em);
        int hheaHeight = t.hheaAscender - t.hheaDescender;
        int gap = t.hheaLineGap - ((t.winAscent + t.winDescent) - hheaHeight);
        m.externalLeading = std::max(0, scaled(gap, spec.em, t.unitsPerEm));
        m.aveCharWidth = std::max(1, scaled(t.xAvgCharWidth, spec.em, t.unitsPerEm));
        m.maxCharWidth = std::max(m.aveCharWidth, scaled(t.advanceWidthMax, spec.em, t.unitsPerEm));
        m.fixedPitch = t.fixedPitch;
        it = e.fonts.emplace(spec, FontEntry{m, {}, false}).first;
    }
    return it->second.metrics;
}

const std::array<int, 256>& advancesOf(const FontSpec& spec) {
    auto lock = lockText();
    metricsOf(spec);
    TextEngine& e = engine();
    FontEntry& entry = e.fonts.find(spec)->second;
    if (!entry.advancesReady) {
        for (int c = 0; c < 256; ++c) {
            char byte = static_cast<char>(c);
            std::string text = layoutText(std::string_view(&byte, 1));
            PangoLayout* layout = newLayout(e.context, spec, text);
            PangoRectangle logical;
            pango_layout_get_extents(layout, nullptr, &logical);
            entry.advances[c] =
                static_cast<int>(std::lround(static_cast<double>(logical.width) / PANGO_SCALE));
            g_object_unref(layout);
        }
        entry.advancesReady = true;
    }
    return entry.advances;
}

std::string layoutText(std::string_view bytes) {
    std::string shown(bytes);
    for (char& ch : shown)
        if (cp1252::IsControl(static_cast<unsigned char>(ch)))
            ch = ' ';
    return cp1252::ToUtf8(shown);
}

void drawTextRun(cairo_t* cr, const FontSpec& spec, std::string_view utf8,
                 const std::vector<double>& advances, bool hinted) {
    auto lock = lockText();
    TextEngine& e = engine();
    PangoLayout* layout = newLayout(hinted ? e.context : e.outlines, spec, utf8);
    PangoLayoutLine* line = pango_layout_get_line(layout, 0);
    if (!line) {
        g_object_unref(layout);
        return;
    }
    // Character index of every byte of the UTF-8 text.
    std::vector<int> charAt(utf8.size() + 1, 0);
    int chars = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && i > 0)
            ++chars;
        charAt[i] = chars;
    }
    charAt[utf8.size()] = static_cast<int>(advances.size());
    auto advanceBetween = [&](int from, int to) {
        double sum = 0;
        for (int c = from; c < to && c < static_cast<int>(advances.size()); ++c)
            sum += advances[c];
        return sum;
    };
    for (GSList* l = line->runs; l; l = l->next) {
        auto* run = static_cast<PangoGlyphItem*>(l->data);
        PangoGlyphString* glyphs = run->glyphs;
        const int itemEnd = run->item->offset + run->item->length;
        for (int i = 0; i < glyphs->num_glyphs; ++i) {
            int cluster = glyphs->log_clusters[i];
            bool starts = i == 0 || cluster != glyphs->log_clusters[i - 1];
            if (!starts) {
                glyphs->glyphs[i].geometry.width = 0;
                continue;
            }
            int next = itemEnd;
            for (int j = i + 1; j < glyphs->num_glyphs; ++j)
                if (glyphs->log_clusters[j] != cluster) {
                    next = run->item->offset + glyphs->log_clusters[j];
                    break;
                }
            int from = charAt[run->item->offset + cluster];
            int to = next >= static_cast<int>(utf8.size()) ? static_cast<int>(advances.size())
                                                           : charAt[next];
            glyphs->glyphs[i].geometry.width =
                static_cast<int>(std::lround(advanceBetween(from, to) * PANGO_SCALE));
        }
    }
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout_line(cr, line);
    g_object_unref(layout);
}

void releaseFonts() {
    auto lock = lockText();
    TextEngine*& e = engineSlot();
    if (e) {
        g_object_unref(e->context);
        g_object_unref(e->outlines);
        g_object_unref(e->map);
        delete e;
        e = nullptr;
    }
    // cairo's and fontconfig's own caches stay: resetting cairo's asserts
    // when any font is still referenced, and fontconfig's configuration may
    // still be read by pango's font-sorting thread while the process ends.
    // What they hold is reachable, not leaked.
    pango_cairo_font_map_set_default(nullptr);
}

} // namespace platform::gdi
