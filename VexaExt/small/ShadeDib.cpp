#include "VexaExt/small/ShadeDib.h"

#include <algorithm>

namespace vexaext {
namespace {

int Cube(int t) {
    return (t * t * t) / 16384;
}

// One component of a palette entry.
int Mix(int a, int b, int weightA, int total) {
    return (weightA * a + (total - weightA) * b) / total;
}

COLORREF MixColours(COLORREF a, COLORREF b, int weightA, int total) {
    return RGB(Mix(GetRValue(a), GetRValue(b), weightA, total),
               Mix(GetGValue(a), GetGValue(b), weightA, total),
               Mix(GetBValue(a), GetBValue(b), weightA, total));
}

class Pixels {
public:
    Pixels(int width, int height) : m_width(width), m_values(static_cast<size_t>(width) * height) {}
    // Rows count from the bottom.
    int& operator()(int x, int y) { return m_values[static_cast<size_t>(y) * m_width + x]; }
    std::vector<std::uint8_t> Wrapped() const {
        std::vector<std::uint8_t> bytes(m_values.size());
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(m_values[i] & 0xFF);
        return bytes;
    }

private:
    int m_width;
    std::vector<int> m_values;
};

void Metal(Pixels& pixels, int w, int h, int g, int e, const ShadeNoise& rand) {
    for (int streak = 0; streak < 200; ++streak) {
        const int x0 = rand() / std::max(32767 / w, 1);
        const int y0 = rand() / std::max(32767 / h, 1); // from the top
        const int length = (rand() / std::max(32767 / std::min(w, h), 1)) / 2;
        const int value = rand() / 819;
        // A start may fall on the far edge itself, and the mirrored streak
        // runs from the other edge: both are kept inside the image.
        for (int j = 0; j < length; ++j) {
            if (x0 - j > 0 && x0 - j < w && y0 + j < h)
                pixels(x0 - j, h - 1 - (y0 + j)) = value;
            const int x = w - x0 + j;
            if (x0 + j < w && y0 - j > 0 && y0 - j < h && x < w)
                pixels(x, h - 1 - (y0 - j)) = value;
        }
    }
    const int grain = (e - 40) / 2;
    const int spread = 32767 / std::max(2 * g, 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels(x, y) += (y * grain) / h + ((w - x) * grain) / w + rand() / spread;
}

void HardBump(Pixels& pixels, int w, int h, int g, const ShadeNoise& noise) {
    for (int y = 0; y < h; ++y) {
        const int t = (255 * y) / h - 127;
        for (int x = 0; x < w; ++x)
            pixels(x, y) = (Cube(t) * (64 - g) * 2) / 128 + 128 + noise();
    }
    const int edge = std::min(w / 6, 16);
    const int quarter = h * h / 4;
    // A window too small for the edges keeps the bump alone.
    if (edge == 0 || quarter == 0)
        return;
    const int halfH = h / 2, halfW = w / 2;
    for (int j = 0; j < h; ++j) {
        const int bound = ((j - halfH) * (j - halfH) * edge) / quarter + halfW - edge;
        for (int x = 0; x < w; ++x) {
            if (bound < x - halfW)
                pixels(x, j) = g + (128 * (w - x)) / edge + noise();
            else if (bound + x - halfW < 0)
                pixels(x, j) = (255 - g) - (128 * x) / edge + noise();
        }
    }
}

} // namespace

std::array<COLORREF, 256> ShadePalette(COLORREF first, COLORREF second, COLORREF third,
                                       BYTE coloring, COLORREF colour) {
    std::array<COLORREF, 256> palette{};
    for (int k = 0; k < 128; ++k)
        palette[k] = MixColours(second, third, k, 128);
    for (int i = 1; i <= 128; ++i)
        palette[127 + i] = MixColours(first, second, i, 128);
    const int percent = std::min<int>(coloring, 100);
    for (COLORREF& entry : palette)
        entry = MixColours(colour, entry, percent, 100);
    return palette;
}

std::vector<std::uint8_t> ShadePixels(UINT type, int w, int h, BYTE granularity,
                                      const ShadeNoise& rand) {
    if (w <= 0 || h <= 0)
        return {};
    const int g = granularity;
    const int e = 255 - 2 * g;
    const int spread = 32767 / std::max(2 * g, 1);
    auto noise = [&] { return rand() / spread - g; };
    Pixels pixels(w, h);
    auto each = [&](auto value) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels(x, y) = value(x, y);
    };
    auto rowBump = [&](int y) { return (255 * y) / h - 127; };
    auto columnBump = [&](int x) { return (255 * (w - x)) / w - 127; };
    switch (type) {
    case 1:
        each([&](int x, int y) {
            return (y * (e / 2)) / h + ((w - x) * (e / 2)) / w + g + noise();
        });
        break;
    case 2:
        each([&](int, int y) { return g + (y * e) / h + noise(); });
        break;
    case 3:
        each([&](int x, int) { return g + (e * (w - x)) / w + noise(); });
        break;
    case 4:
        each([&](int, int y) { return (Cube(rowBump(y)) * (128 - g)) / 128 + 128 + noise(); });
        break;
    case 5:
        each([&](int x, int) { return (Cube(columnBump(x)) * (128 - g)) / 128 + 128 + noise(); });
        break;
    case 6:
        each([&](int x, int y) {
            int soft = ((Cube(rowBump(y)) + Cube(columnBump(x))) * (128 - g)) / 128 + 128;
            if (soft < g)
                soft = g;
            if (soft > 255 - g)
                soft = 255 - g;
            return soft + noise();
        });
        break;
    case 7:
        HardBump(pixels, w, h, g, noise);
        break;
    case 8:
        Metal(pixels, w, h, g, e, rand);
        break;
    default:
        each([&](int, int) { return 128 + noise(); });
        break;
    }
    return pixels.Wrapped();
}

ShadeDib MakeShadeDib(UINT type, int width, int height, BYTE granularity, BYTE coloring,
                      COLORREF colour, const std::array<COLORREF, 3>& gradient,
                      const ShadeNoise& noise) {
    ShadeDib dib;
    dib.width = std::max(width, 0);
    dib.height = std::max(height, 0);
    dib.pixels = ShadePixels(type, dib.width, dib.height, granularity, noise);
    dib.palette = ShadePalette(gradient[0], gradient[1], gradient[2], coloring, colour);
    return dib;
}

} // namespace vexaext
