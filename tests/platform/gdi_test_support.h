// Shared by the device-context tests: fonts pinned to the Liberation set
// (FONTCONFIG_FILE is set before anything loads a font, and the font
// caches are released at exit so the leak checker sees only our leaks),
// and a colour memory DC to draw on and read pixels from.
#pragma once

#include "platform/gdi.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

class GdiCanvas {
public:
    // A white width x height colour bitmap selected into a memory DC.
    GdiCanvas(int width, int height, int bitsPixel = 32);
    ~GdiCanvas();
    GdiCanvas(const GdiCanvas&) = delete;
    GdiCanvas& operator=(const GdiCanvas&) = delete;

    HDC dc() const { return m_dc; }
    HBITMAP bitmap() const { return m_bitmap; }
    COLORREF at(int x, int y) const { return GetPixel(m_dc, x, y); }
    // The pixels of a row or of the whole canvas as 'X' (equal to colour)
    // and '.' (anything else), for pictures in test expectations.
    std::string row(int y, COLORREF colour, int from = 0, int to = -1) const;
    std::vector<std::string> picture(COLORREF colour) const;
    int count(COLORREF colour) const;
    // The smallest rectangle holding every pixel that is not background.
    RECT inkBox(COLORREF background = RGB(255, 255, 255)) const;

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
    int m_width;
    int m_height;
};

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlackColour = RGB(0, 0, 0);
constexpr COLORREF kWhiteColour = RGB(255, 255, 255);

// "(left,top)-(right,bottom)", for comparing rectangles in expectations.
std::string Describe(const RECT& r);

// A font of the given face and character height (pixels at 96 dpi).
HFONT MakeFont(const char* face, int height, int weight = FW_NORMAL, int escapement = 0);
