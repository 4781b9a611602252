#include "gdi_test_support.h"

#include <cstdlib>
#include <cstring>

namespace {

// Runs before main: no font may be loaded before the configuration is set.
struct PinFonts {
    PinFonts() {
        ::setenv("FONTCONFIG_FILE", HARBINLOW_SOURCE_DIR "/tests/platform/fonts/fonts.conf", 1);
        testing::AddGlobalTestEnvironment(new Release);
    }
    struct Release : testing::Environment {
        void TearDown() override { ReleaseGdiCaches(); }
    };
};
const PinFonts pinFonts;

} // namespace

GdiCanvas::GdiCanvas(int width, int height, int bitsPixel) : m_width(width), m_height(height) {
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = CreateBitmap(width, height, 1, static_cast<UINT>(bitsPixel), nullptr);
    m_old = SelectObject(m_dc, m_bitmap);
    PatBlt(m_dc, 0, 0, width, height, WHITENESS);
}

GdiCanvas::~GdiCanvas() {
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
}

std::string GdiCanvas::row(int y, COLORREF colour, int from, int to) const {
    if (to < 0)
        to = m_width;
    std::string out;
    for (int x = from; x < to; ++x)
        out += at(x, y) == colour ? 'X' : '.';
    return out;
}

std::vector<std::string> GdiCanvas::picture(COLORREF colour) const {
    std::vector<std::string> rows;
    for (int y = 0; y < m_height; ++y)
        rows.push_back(row(y, colour));
    return rows;
}

int GdiCanvas::count(COLORREF colour) const {
    int n = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            n += at(x, y) == colour;
    return n;
}

RECT GdiCanvas::inkBox(COLORREF background) const {
    RECT box{m_width, m_height, 0, 0};
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (at(x, y) != background) {
                box.left = std::min<LONG>(box.left, x), box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1),
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

HFONT MakeFont(const char* face, int height, int weight, int escapement) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfEscapement = escapement;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

std::string Describe(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}
