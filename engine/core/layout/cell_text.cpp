// The renderer's bounded copy of a formatted text, its width and its
// drawing piece by piece.
#include "engine/core/layout/cell_text.h"

#include "engine/core/layout/view_info.h"
#include "engine/core/numfmt/fmt_out.h"
#include "platform/gdi/dc.h"

#include <algorithm>
#include <cstring>

void CellTextRun::Assign(const char* from, int count) {
    length = std::clamp(count, 0, kMaxChars);
    if (length > 0)
        std::memcpy(text, from, static_cast<size_t>(length));
    text[length] = '\0';
    gapCount = 0;
}

void CellTextRun::TakeFmtOut() {
    const FmtOutput& out = FmtOut();
    Assign(out.text, out.length);
    for (const FmtSkip& skip : out.skips) {
        if (gapCount == kMaxGaps)
            break;
        if (skip.pos >= 0 && skip.pos <= length)
            gaps[gapCount++] = {skip.pos, skip.ch};
    }
}

void CellTextRun::Repeat(int times) {
    const int once = length;
    const int onceGaps = gapCount;
    for (int copy = 1; copy < times && length + once <= kMaxChars; ++copy) {
        std::memcpy(text + length, text, static_cast<size_t>(once));
        for (int g = 0; g < onceGaps && gapCount < kMaxGaps; ++g)
            gaps[gapCount++] = {gaps[g].pos + length, gaps[g].ch};
        length += once;
    }
    text[length] = '\0';
}

bool CellTextRun::HasLineBreak() const {
    return std::memchr(text, '\n', static_cast<size_t>(length)) != nullptr ||
           std::memchr(text, '\r', static_cast<size_t>(length)) != nullptr;
}

namespace {
// Calls `piece(start, count)` for each stretch of text and
// `blank(character)` for each blank, in order.
template <class Piece, class Blank> void WalkRun(const CellTextRun& run, Piece piece, Blank blank) {
    int start = 0;
    for (int g = 0; g < run.gapCount; ++g) {
        const int pos = std::clamp(run.gaps[g].pos, start, run.length);
        if (pos > start)
            piece(start, pos - start);
        blank(run.gaps[g].ch);
        start = pos;
    }
    if (run.length > start)
        piece(start, run.length - start);
}
} // namespace

int RunWidth(const CWSDC& dc, const CellTextRun& run) {
    int width = 0;
    WalkRun(
        run, [&](int start, int count) { width += dc.GetTextExtent(run.text + start, count).cx; },
        [&](char ch) { width += dc.GetTextExtent(&ch, 1).cx; });
    return width;
}

namespace {
// The characters of a piece drawn at x that the clip shows any part of:
// the first one, how many, and where the first starts. Prefix widths grow
// with the prefix, so both ends are found by halving.
struct ShownChars {
    int first;
    int count;
    int x;
};
ShownChars ShownPart(const CWSDC& dc, const char* text, int count, int x, const RECT& clip) {
    auto startOf = [&](int k) { return k == 0 ? x : x + dc.GetTextExtent(text, k).cx; };
    // First character that ends right of clip.left.
    int low = 0, high = count;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (startOf(mid + 1) <= clip.left)
            low = mid + 1;
        else
            high = mid;
    }
    const int first = low;
    // One past the last character that starts left of clip.right.
    high = count;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (startOf(mid) < clip.right)
            low = mid + 1;
        else
            high = mid;
    }
    return {first, std::max(low - first, 0), startOf(first)};
}
} // namespace

void ViewInfo::DrawTextPieces(const CellTextRun& run, int x, int y, const RECT& clip) {
    WalkRun(
        run,
        [&](int start, int count) {
            const char* text = run.text + start;
            const int width = m_dc.GetTextExtent(text, count).cx;
            // Characters wholly outside the clip are not sent at all, so a
            // page carries no text hidden under its neighbour's.
            ShownChars shown{0, count, x};
            if (x < clip.left || x + width > clip.right)
                shown = ShownPart(m_dc, text, count, x, clip);
            if (shown.count > 0)
                m_dc.ExtTextOut(shown.x, y, ETO_CLIPPED, &clip, text + shown.first,
                                static_cast<UINT>(shown.count), nullptr);
            x += width;
        },
        [&](char ch) { x += m_dc.GetTextExtent(&ch, 1).cx; });
}
