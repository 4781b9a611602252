// CWSApp: the cursors, the interface fonts and the shared brushes and pens
// that start-up makes and a change of the system colours renews.
#include "engine/core/formats/palette.h"
#include "engine/core/framework/locale.h"
#include "engine/core/framework/res_string.h"
#include "engine/view/ws_app.h"
#include "platform/gdi.h"
#include "platform/window/input.h"
#include "platform/window/metrics.h"

#include <cstring>

namespace {
constexpr UINT kDialogFaceString = 12140;
constexpr UINT kTabFaceString = 12141;
constexpr int kDialogFontPoints = 10;
constexpr int kArrowKinds = 9;

// The pan cursors by kind, from 9: up, down, left, right, all directions,
// horizontal, vertical.
const LPCSTR kPanCursors[] = {IDC_PANUP,  IDC_PANDOWN, IDC_PANLEFT, IDC_PANRIGHT,
                              IDC_PANALL, IDC_PANHORZ, IDC_PANVERT};

// a * b / c rounded half away from zero, as the system's MulDiv.
int MulDivRounded(int a, int b, int c) {
    long long product = static_cast<long long>(a) * b;
    long long half = (c < 0 ? -c : c) / 2;
    return static_cast<int>((product >= 0 ? product + half : product - half) / c);
}

LOGFONTA GuiFontWithFace(UINT faceString) {
    LOGFONTA font{};
    GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    font.lfOutPrecision = OUT_TT_PRECIS;
    CString face;
    LoadEngineString(faceString, face);
    std::strncpy(font.lfFaceName, face.GetString(), LF_FACESIZE - 1);
    font.lfFaceName[LF_FACESIZE - 1] = '\0';
    return font;
}

// The tab font's search over the screen's families: the first TrueType
// family in the locale's character set is kept; a TrueType Swiss family of
// normal weight in it ends the search.
struct TabFontSearch {
    BYTE charset;
    LOGFONTA font;
    bool found;
};

int CALLBACK TakeTabFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD fontType, LPARAM param) {
    auto* search = reinterpret_cast<TabFontSearch*>(param);
    if ((fontType & TRUETYPE_FONTTYPE) == 0 || font->lfCharSet != search->charset)
        return 1;
    bool swissRegular = (font->lfPitchAndFamily & 0xF0) == FF_SWISS && font->lfWeight == FW_NORMAL;
    if (!search->found || swissRegular) {
        search->font = *font;
        search->found = true;
    }
    return swissRegular ? 0 : 1;
}
} // namespace

HCURSOR CWSApp::Cursor(int kind) const {
    return kind >= 0 && kind < kCursorKinds ? m_cursors[kind] : nullptr;
}

void CWSApp::InitCursors() {
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    for (int kind = 0; kind < kArrowKinds; ++kind)
        m_cursors[kind] = arrow;
    for (int i = 0; i < static_cast<int>(std::size(kPanCursors)); ++i)
        m_cursors[kArrowKinds + i] = LoadCursor(nullptr, kPanCursors[i]);
    m_startupCursor = ::GetCursor();
}

void CWSApp::InitDialogFont() {
    LOGFONTA font = GuiFontWithFace(kDialogFaceString);
    font.lfHeight = -MulDivRounded(kDialogFontPoints, TheEngineScreen().pixelsPerInchY, 72);
    m_dialogFont.DeleteObject();
    m_dialogFont.CreateFontIndirect(&font);
}

const CWSFont& CWSApp::GetTabFont() {
    if (!m_tabFontMade) {
        m_tabFontMade = true;
        InitTabFont();
    }
    return m_tabFont;
}

void CWSApp::InitTabFont() {
    TabFontSearch search{TheLocale().m_uiCharset, {}, false};
    LOGFONTA every{};
    every.lfCharSet = DEFAULT_CHARSET;
    if (HDC screen = CreateCompatibleDC(nullptr)) {
        EnumFontFamiliesEx(screen, &every, TakeTabFamily, reinterpret_cast<LPARAM>(&search), 0);
        DeleteDC(screen);
    }
    LOGFONTA font = search.found ? search.font : GuiFontWithFace(kTabFaceString);
    // As high as a cell that fits the horizontal scroll bar.
    font.lfHeight = GetSystemMetrics(SM_CYHSCROLL) - 1;
    font.lfWidth = 0;
    m_tabFont.DeleteObject();
    m_tabFont.CreateFontIndirect(&font);
}

void CWSApp::InitGdiObjects() {
    for (CWSRgn& region : m_scratch)
        region.SetRectRgn(RECT{0, 0, 0, 0});
    const int stock[kStockCount] = {NULL_BRUSH, WHITE_BRUSH,  LTGRAY_BRUSH,
                                    GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH,
                                    NULL_PEN,   WHITE_PEN,    BLACK_PEN};
    for (int i = 0; i < kStockCount; ++i)
        m_stock[i].Attach(GetStockObject(stock[i]), FALSE);
}

void CWSApp::UpdateSysColors() {
    EngineScreen& screen = TheEngineScreen();
    screen.windowText = GetSysColor(COLOR_WINDOWTEXT);
    screen.window = GetSysColor(COLOR_WINDOW);
    screen.buttonFace = GetSysColor(COLOR_BTNFACE);
    CWSPalette::SetDefaultSystemColours(screen.windowText, screen.window);
    for (CWSGdiObject& brush : m_sysBrushes)
        brush.DeleteObject();
    m_sysBrushes[kFaceBrush].Attach(CreateSolidBrush(screen.buttonFace));
    m_sysBrushes[kWindowBrush].Attach(CreateSolidBrush(screen.window));
    m_sysBrushes[kShadowBrush].Attach(GetSysColorBrush(COLOR_BTNSHADOW));
    m_sysBrushes[kHighlightBrush].Attach(GetSysColorBrush(COLOR_BTNHIGHLIGHT));
}
