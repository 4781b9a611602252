// caflag: draws the program's picture of the national flag (red, white,
// red in bands of 1:2:1, an eleven-point leaf of our own outline in the
// white centre) as a 24-bit BMP, and wraps it in an enhanced metafile with
// Sundry's writer, the one ConverBmp2Emf uses. Integer arithmetic only, so
// the bytes are the same on every build.
//
//   caflag <out.bmp> <out.emf>
#include "Sundry/internal/BmpImage.h"
#include "Sundry/internal/EmfFile.h"
#include "platform/atomic_file.h"

#include <cstdint>
#include <cstdio>

namespace {

using sundry::internal::RgbImage;

constexpr int kHeight = 120;
constexpr int kWidth = 2 * kHeight;   // the flag is twice as wide as high
constexpr int kBand = kHeight / 2;    // each red band is a quarter of the width
constexpr int kBox = 1000;            // the leaf's outline is drawn in a 1000-unit square
constexpr uint8_t kRed[3] = {30, 43, 213}; // B, G, R
constexpr uint8_t kWhite[3] = {255, 255, 255};

struct Point {
    int64_t x, y;
};

// The leaf, clockwise from the left of the stem: eleven tips with the
// notches between them, then the stem. Our own outline, in the square
// 0..kBox with y down.
constexpr Point kLeaf[] = {
    {478, 660}, {362, 685}, {382, 606}, {189, 646}, {356, 545}, {216, 510}, {360, 477},
    {186, 324}, {398, 415}, {350, 259}, {453, 346}, {500, 107}, {547, 346}, {650, 259},
    {602, 415}, {814, 324}, {640, 477}, {784, 510}, {644, 545}, {811, 646}, {618, 606},
    {638, 685}, {522, 660}, {514, 820}, {486, 820},
};

// Even-odd test of a point in the outline; both scaled alike.
bool InLeaf(int64_t x, int64_t y, int64_t scale) {
    bool inside = false;
    const int count = static_cast<int>(sizeof kLeaf / sizeof kLeaf[0]);
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const int64_t xi = kLeaf[i].x * scale, yi = kLeaf[i].y * scale;
        const int64_t xj = kLeaf[j].x * scale, yj = kLeaf[j].y * scale;
        if ((yi > y) == (yj > y))
            continue;
        // x < xi + (y - yi) * (xj - xi) / (yj - yi), without division.
        const int64_t lhs = (x - xi) * (yj - yi);
        const int64_t rhs = (y - yi) * (xj - xi);
        if (yj > yi ? lhs < rhs : lhs > rhs)
            inside = !inside;
    }
    return inside;
}

RgbImage DrawFlag() {
    RgbImage image;
    image.width = kWidth;
    image.height = kHeight;
    image.pixels.resize(static_cast<size_t>(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
        uint8_t* row = image.Row(y);
        for (int x = 0; x < kWidth; ++x) {
            bool red = x < kBand || x >= kWidth - kBand;
            if (!red) {
                // The pixel's centre in the leaf's square, both sides times
                // 2 * kHeight so that the centre is a whole number.
                const int64_t cx = (2 * static_cast<int64_t>(x - kBand) + 1) * kBox;
                const int64_t cy = (2 * static_cast<int64_t>(y) + 1) * kBox;
                red = InLeaf(cx, cy, 2 * kHeight);
            }
            const uint8_t* colour = red ? kRed : kWhite;
            for (int c = 0; c < 3; ++c)
                row[x * 3 + c] = colour[c];
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: caflag <out.bmp> <out.emf>\n");
        return 2;
    }
    const RgbImage flag = DrawFlag();
    if (!WriteFileAtomically(argv[1], sundry::internal::EncodeBmp(flag), 0644) ||
        !WriteFileAtomically(argv[2], sundry::internal::EncodeBitmapEmf(flag), 0644)) {
        std::fprintf(stderr, "caflag: cannot write %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
