// Fonts, text measurement and text output. Exact font metrics are held
// against the font files by the peer check (tests/oracle/gdi_text_metrics.py);
// these tests check how the calls use them.
#include "gdi_test_support.h"

#include <cstring>
#include <numeric>

namespace {

// A recorder DC with a font selected, cleaned up at the end of the test.
class TextDC {
public:
    TextDC(const char* face = "Arial", int height = -13, int weight = FW_NORMAL, int escapement = 0)
        : m_dc(CreateRecorderDC(400, 300)), m_font(MakeFont(face, height, weight, escapement)) {
        m_old = SelectObject(m_dc, m_font);
    }
    ~TextDC() {
        SelectObject(m_dc, m_old);
        DeleteObject(m_font);
        DeleteDC(m_dc);
    }
    operator HDC() const { return m_dc; }
    int width(const char* text) const {
        SIZE size{};
        GetTextExtentPoint32(m_dc, text, static_cast<int>(std::strlen(text)), &size);
        return size.cx;
    }
    TEXTMETRICA metrics() const {
        TEXTMETRICA tm{};
        GetTextMetrics(m_dc, &tm);
        return tm;
    }
    std::vector<RecordedCall> texts() const {
        std::vector<RecordedCall> out;
        for (auto& c : GetRecordedCalls(m_dc))
            if (c.kind == RecordedCall::Kind::Text)
                out.push_back(c);
        return out;
    }

private:
    HDC m_dc;
    HFONT m_font;
    HGDIOBJ m_old;
};

} // namespace

TEST(FontTest, MetricsHangTogether) {
    TextDC dc("Arial", -13);
    TEXTMETRICA tm = dc.metrics();
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 13);
    EXPECT_GT(tm.tmAscent, 2 * tm.tmDescent);
    EXPECT_GT(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    EXPECT_EQ(tm.tmWeight, FW_NORMAL);
    EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_TRUETYPE);
    EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH); // set for a variable-pitch font
    SIZE size;
    GetTextExtentPoint32(dc, "x", 1, &size);
    EXPECT_EQ(size.cy, tm.tmHeight);

    // A positive height is the cell: ascent plus descent.
    TextDC cell("Arial", 16);
    EXPECT_NEAR(cell.metrics().tmHeight, 16, 1);
    EXPECT_LT(cell.metrics().tmHeight - cell.metrics().tmInternalLeading, 16);
}

// Windows face names stand for their metric-compatible Liberation fonts.
TEST(FontTest, FaceNamesMapToMetricCompatibleFonts) {
    const char* text = "Harbinlow Tax 2025";
    int arial = TextDC("Arial").width(text);
    for (const char* face :
         {"Helvetica", "MS Sans Serif", "Microsoft Sans Serif", "arial", "Liberation Sans"})
        EXPECT_EQ(TextDC(face).width(text), arial) << face;
    EXPECT_EQ(TextDC("Times New Roman").width(text), TextDC("Times").width(text));
    EXPECT_NE(TextDC("Times New Roman").width(text), arial);

    TextDC courier("Courier New");
    EXPECT_EQ(courier.width("iiii"), courier.width("WWWW"));
    EXPECT_FALSE(courier.metrics().tmPitchAndFamily & TMPF_FIXED_PITCH);
    EXPECT_EQ(courier.width("abc"), TextDC("Courier").width("abc"));
    EXPECT_GT(TextDC("Arial", -13, FW_BOLD).width(text), arial);
}

// No kerning: a text is as wide as its characters' advances.
TEST(FontTest, ExtentIsTheSumOfCharacterWidths) {
    TextDC dc("Arial", -13);
    int widths[256];
    ASSERT_TRUE(GetCharWidth32(dc, 0, 255, widths));
    for (const char* text : {"AVAV", "To Ty", "fi fl", "Caf\xE9 \x80 100", "\x93quoted\x94"}) {
        int expected = 0;
        for (const char* p = text; *p; ++p)
            expected += widths[static_cast<unsigned char>(*p)];
        EXPECT_EQ(dc.width(text), expected) << text;
    }
    int fit = 0, extents[4];
    SIZE size;
    ASSERT_TRUE(GetTextExtentExPoint(dc, "WWWW", 4, widths[static_cast<unsigned char>('W')] * 2 + 1, &fit, extents, &size));
    EXPECT_EQ(fit, 2);
    EXPECT_EQ(extents[3], size.cx);
}

TEST(FontTest, MeasurementsFollowTheMappingMode) {
    TextDC pixels("Arial", -13);
    TextDC twips("Arial", -195); // 13 pixels at 96 dpi
    SetMapMode(twips, MM_TWIPS);
    int w = pixels.width("Measured in twips");
    EXPECT_NEAR(twips.width("Measured in twips"), w * 15, 8);
    EXPECT_EQ(twips.metrics().tmHeight, pixels.metrics().tmHeight * 15);
}

TEST(FontTest, TextAlignmentPlacesTheCell) {
    TextDC dc("Arial", -13);
    TEXTMETRICA tm = dc.metrics();
    int w = dc.width("Align");
    struct Case {
        UINT align;
        RECT cell;
    };
    const Case cases[] = {
        {TA_LEFT | TA_TOP, {100, 50, 100 + w, 50 + tm.tmHeight}},
        {TA_RIGHT | TA_TOP, {100 - w, 50, 100, 50 + tm.tmHeight}},
        {TA_CENTER | TA_TOP, {100 - w / 2, 50, 100 - w / 2 + w, 50 + tm.tmHeight}},
        {TA_LEFT | TA_BASELINE, {100, 50 - tm.tmAscent, 100 + w, 50 + tm.tmDescent}},
        {TA_LEFT | TA_BOTTOM, {100, 50 - tm.tmHeight, 100 + w, 50}},
    };
    for (const Case& c : cases) {
        ClearRecordedCalls(dc);
        SetTextAlign(dc, c.align);
        SetBkMode(dc, TRANSPARENT);
        TextOut(dc, 100, 50, "Align", 5);
        auto texts = dc.texts();
        ASSERT_EQ(texts.size(), 1u) << c.align;
        EXPECT_NEAR(texts[0].bounds.left, c.cell.left, 1) << c.align;
        EXPECT_EQ(texts[0].bounds.top, c.cell.top) << c.align;
        EXPECT_NEAR(texts[0].bounds.right, c.cell.right, 1) << c.align;
        EXPECT_EQ(texts[0].bounds.bottom, c.cell.bottom) << c.align;
    }
}

TEST(FontTest, UpdateCpMovesTheCurrentPosition) {
    TextDC dc("Arial", -13);
    SetTextAlign(dc, TA_UPDATECP);
    MoveToEx(dc, 10, 20, nullptr);
    TextOut(dc, 0, 0, "One", 3); // the coordinates are ignored
    TextOut(dc, 0, 0, "Two", 3);
    auto texts = dc.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].points[0].x, 10);
    EXPECT_EQ(texts[1].points[0].x, 10 + dc.width("One"));
    POINT cp;
    GetCurrentPositionEx(dc, &cp);
    EXPECT_EQ(cp.x, 10 + dc.width("OneTwo"));
}

TEST(FontTest, ExtTextOutSpacingOpaqueAndClipping) {
    TextDC dc("Arial", -13);
    const INT dx[3] = {20, 20, 20};
    RECT box{0, 0, 300, 30};
    ExtTextOut(dc, 5, 5, ETO_OPAQUE, &box, "abc", 3, dx);
    auto calls = GetRecordedCalls(dc);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, RecordedCall::Kind::Fill); // the opaque rectangle comes first
    EXPECT_EQ(calls[0].bounds.right, 300);
    EXPECT_EQ(calls[0].colour, kWhiteColour);
    EXPECT_EQ(dc.texts()[0].bounds.right - dc.texts()[0].bounds.left, 60);

    // With no text, ETO_OPAQUE fills the rectangle: a solid fill idiom.
    GdiCanvas canvas(20, 10);
    SetBkColor(canvas.dc(), kGreen);
    RECT r{2, 2, 8, 6};
    ExtTextOut(canvas.dc(), 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    EXPECT_EQ(canvas.count(kGreen), 24);

    // Clipped text leaves no ink outside its rectangle.
    GdiCanvas clipped(60, 30);
    HFONT big = MakeFont("Arial", -24);
    SelectObject(clipped.dc(), big);
    RECT narrow{5, 5, 20, 20};
    ExtTextOut(clipped.dc(), 5, 5, ETO_CLIPPED, &narrow, "WWW", 3, nullptr);
    RECT ink = clipped.inkBox();
    EXPECT_GE(ink.left, 5);
    EXPECT_LE(ink.right, 20);
    EXPECT_LE(ink.bottom, 20);
    SelectObject(clipped.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(big);
}

TEST(FontTest, TextInkLiesInItsCell) {
    GdiCanvas canvas(120, 60);
    HFONT font = MakeFont("Arial", -20);
    SelectObject(canvas.dc(), font);
    SetTextColor(canvas.dc(), kRed);
    SetBkColor(canvas.dc(), kBlue);
    TextOut(canvas.dc(), 10, 10, "Hd", 2);
    SIZE size;
    GetTextExtentPoint32(canvas.dc(), "Hd", 2, &size);
    // OPAQUE mode fills the whole cell; the glyphs sit inside it.
    EXPECT_EQ(canvas.inkBox().left, 10);
    EXPECT_EQ(canvas.inkBox().top, 10);
    EXPECT_EQ(canvas.inkBox().right, 10 + size.cx);
    EXPECT_EQ(canvas.inkBox().bottom, 10 + size.cy);
    EXPECT_GT(canvas.count(kRed), 30);
    EXPECT_EQ(canvas.at(10, 10), kBlue);

    // Turned by 90 degrees the text runs upwards from its reference point.
    GdiCanvas turned(60, 120);
    HFONT up = MakeFont("Arial", -20, FW_NORMAL, 900);
    SelectObject(turned.dc(), up);
    SetBkMode(turned.dc(), TRANSPARENT);
    TextOut(turned.dc(), 10, 100, "Hdddd", 5);
    RECT ink = turned.inkBox();
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));
    EXPECT_LE(ink.bottom, 101);
    EXPECT_GE(ink.left, 9);
    for (GdiCanvas* c : {&canvas, &turned})
        SelectObject(c->dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    DeleteObject(up);
}

TEST(FontTest, DrawTextBreaksWordsAndMeasures) {
    TextDC dc("Arial", -13);
    int line = dc.metrics().tmHeight;
    RECT r{10, 10, 10 + dc.width("alpha") + 2, 200};
    EXPECT_EQ(DrawText(dc, "alpha beta", -1, &r, DT_WORDBREAK), 2 * line);
    auto texts = dc.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "alpha");
    EXPECT_EQ(texts[1].text, "beta");
    EXPECT_EQ(texts[1].bounds.top, 10 + line);

    // Measuring only: the rectangle shrinks to the text, nothing is drawn.
    ClearRecordedCalls(dc);
    RECT measure{0, 0, 1000, 0};
    EXPECT_EQ(DrawText(dc, "first line\r\nsecond", -1, &measure, DT_CALCRECT), 2 * line);
    EXPECT_EQ(measure.right, std::max(dc.width("first line"), dc.width("second")));
    EXPECT_EQ(measure.bottom, 2 * line);
    EXPECT_TRUE(GetRecordedCalls(dc).empty());

    // A word wider than the rectangle keeps its line.
    RECT thin{0, 0, 5, 100};
    EXPECT_EQ(DrawText(dc, "unbreakable word", -1, &thin, DT_WORDBREAK | DT_CALCRECT), 2 * line);
}

TEST(FontTest, DrawTextPlacesSingleLines) {
    TextDC dc("Arial", -13);
    int line = dc.metrics().tmHeight, w = dc.width("Mid");
    struct Case {
        UINT format;
        LONG left, top;
        int result;
    };
    RECT box{0, 0, 100, 41};
    const Case cases[] = {
        {DT_SINGLELINE, 0, 0, line},
        {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, 100 - w, 41 - line, 41},
        {DT_SINGLELINE | DT_CENTER | DT_VCENTER, (100 - w) / 2, (41 - line) / 2,
         (41 - line) / 2 + line},
    };
    for (const Case& c : cases) {
        ClearRecordedCalls(dc);
        RECT r = box;
        EXPECT_EQ(DrawText(dc, "Mid", 3, &r, c.format), c.result) << c.format;
        auto texts = dc.texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].bounds.left, c.left) << c.format;
        EXPECT_EQ(texts[0].bounds.top, c.top) << c.format;
    }
}

TEST(FontTest, DrawTextPrefixesTabsAndEllipsis) {
    TextDC dc("Arial", -13);
    SetBkMode(dc, TRANSPARENT);
    RECT r{0, 0, 400, 50};
    DrawText(dc, "&File && more", -1, &r, DT_SINGLELINE);
    auto calls = GetRecordedCalls(dc);
    ASSERT_EQ(dc.texts().size(), 1u);
    EXPECT_EQ(dc.texts()[0].text, "File & more");
    ASSERT_EQ(calls.size(), 2u); // the underline under F, then the text
    EXPECT_EQ(calls[0].kind, RecordedCall::Kind::Fill);
    EXPECT_EQ(calls[0].bounds.right - calls[0].bounds.left, dc.width("F"));

    ClearRecordedCalls(dc);
    DrawText(dc, "&File", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(dc.texts()[0].text, "&File");

    // Tabs stop every eight average character widths.
    RECT calc{0, 0, 400, 50};
    DrawText(dc, "a\tb", -1, &calc, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
    EXPECT_EQ(calc.right, 8 * dc.metrics().tmAveCharWidth + dc.width("b"));

    ClearRecordedCalls(dc);
    RECT narrow{0, 0, dc.width("Long text to cut"), 20};
    DrawText(dc, "Long text to cut short", -1, &narrow, DT_SINGLELINE | DT_END_ELLIPSIS);
    std::string shown = dc.texts()[0].text;
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_LE(dc.width(shown.c_str()), narrow.right);
    std::string kept = shown.substr(0, shown.size() - 3);
    EXPECT_GT(kept.size(), 4u);
    EXPECT_EQ(std::string("Long text to cut short").rfind(kept, 0), 0u);
}

TEST(GdiFontPitchTest, FacesAreFixedPitchWhenTheirFamilyIs) {
    struct Case {
        const char* face;
        bool fixed;
    } cases[] = {{"Courier New", true}, {"courier", true},          {"Liberation Mono", true},
                 {"Arial", false},      {"Times New Roman", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsFixedPitchFace(c.face), c.fixed) << c.face;
}
