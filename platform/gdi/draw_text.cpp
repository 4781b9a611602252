// DrawText: text laid out in a rectangle, in device units (so that y-up
// mapping modes still run lines downwards on the page).
#include "platform/gdi/dc.h"

#include "platform/gdi/internal/rop.h"
#include "platform/gdi/internal/text_out.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace platform::gdi;

namespace {

struct Line {
    std::string bytes;
    std::vector<size_t> underline; // character positions marked with '&'
};

struct Layout {
    const std::array<int, 256>& table;
    double tabWidth;
    bool expandTabs;

    double advance(char c, double x) const {
        if (c == '\t' && expandTabs)
            return (std::floor(x / tabWidth) + 1) * tabWidth - x;
        return table[static_cast<unsigned char>(c)];
    }
    std::vector<double> advances(std::string_view text) const {
        std::vector<double> out;
        double x = 0;
        for (char c : text) {
            out.push_back(advance(c, x));
            x += out.back();
        }
        return out;
    }
    double width(std::string_view text) const { return sum(advances(text)); }
};

// Removes '&' marks: "&&" is one ampersand, "&x" underlines x.
std::string stripPrefixes(std::string_view text, std::vector<size_t>& underline) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        if (i + 1 >= text.size())
            break;
        if (text[i + 1] != '&')
            underline.push_back(out.size());
        out += text[++i];
    }
    return out;
}

// Ranges [begin, end) of the lines of one paragraph, broken at spaces so
// that each fits the width; a word wider than the width keeps its line.
void wrapParagraph(const Layout& layout, std::string_view text, size_t begin, size_t end,
                   double width, std::vector<std::pair<size_t, size_t>>& lines) {
    size_t pos = begin;
    if (pos == end)
        lines.emplace_back(pos, end);
    while (pos < end) {
        double x = 0;
        size_t breakEnd = std::string::npos, nextStart = std::string::npos, i = pos;
        bool broke = false;
        while (i < end) {
            char c = text[i];
            double w = layout.advance(c, x);
            if (c == ' ') {
                if (i > pos && text[i - 1] != ' ')
                    breakEnd = i;
                x += w;
                ++i;
                if (i < end && text[i] != ' ' && breakEnd != std::string::npos)
                    nextStart = i;
                continue;
            }
            if (x + w > width && breakEnd != std::string::npos && nextStart != std::string::npos) {
                lines.emplace_back(pos, breakEnd);
                pos = nextStart;
                broke = true;
                break;
            }
            x += w;
            ++i;
        }
        if (!broke) {
            lines.emplace_back(pos, end);
            pos = end;
        }
    }
}

void addEllipsis(const Layout& layout, Line& line, double width) {
    if (layout.width(line.bytes) <= width)
        return;
    const std::string dots = "...";
    double dotsWidth = layout.width(dots);
    size_t keep = line.bytes.size();
    while (keep > 0 &&
           layout.width(std::string_view(line.bytes).substr(0, keep)) + dotsWidth > width)
        --keep;
    line.bytes = line.bytes.substr(0, keep) + dots;
    std::erase_if(line.underline, [keep](size_t p) { return p >= keep; });
}

} // namespace

int DrawText(HDC handle, LPCSTR text, int count, LPRECT rect, UINT format) {
    auto dc = findDc(handle);
    if (!dc || !rect || (!text && count != 0))
        return 0;
    std::string_view input = !text       ? std::string_view()
                             : count < 0 ? std::string_view(text)
                                         : std::string_view(text, static_cast<size_t>(count));
    RECT box = dc->toDeviceRect(*rect);
    const FontMetrics& m = dc->fontMetrics();
    double lineHeight = m.height() + ((format & DT_EXTERNALLEADING) ? m.externalLeading : 0);
    int tabChars = (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 8;
    Layout layout{advancesOf(dc->fontSpec()),
                  std::max(1, tabChars) * static_cast<double>(m.aveCharWidth),
                  (format & DT_EXPANDTABS) != 0};
    double boxWidth = box.right - box.left;

    std::vector<size_t> underline;
    std::string shown =
        (format & DT_NOPREFIX) ? std::string(input) : stripPrefixes(input, underline);

    // Paragraphs end at CR, LF or CR LF unless the text is one line.
    std::vector<std::pair<size_t, size_t>> ranges;
    bool single = format & DT_SINGLELINE;
    size_t start = 0;
    for (size_t i = 0; i <= shown.size(); ++i) {
        bool lineEnd = i == shown.size() || (!single && (shown[i] == '\r' || shown[i] == '\n'));
        if (!lineEnd)
            continue;
        if (single || !(format & DT_WORDBREAK))
            ranges.emplace_back(start, i);
        else
            wrapParagraph(layout, shown, start, i, boxWidth, ranges);
        if (i < shown.size() && shown[i] == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    std::vector<Line> lines;
    for (auto [b, e] : ranges) {
        Line line{shown.substr(b, e - b), {}};
        for (size_t u : underline)
            if (u >= b && u < e)
                line.underline.push_back(u - b);
        if (format & DT_END_ELLIPSIS)
            addEllipsis(layout, line, boxWidth);
        lines.push_back(std::move(line));
    }

    double widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, layout.width(line.bytes));
    double height = lineHeight * static_cast<double>(lines.size());
    double top = box.top;
    if (single && (format & DT_VCENTER))
        top = box.top + std::floor((box.bottom - box.top - lineHeight) / 2);
    else if (single && (format & DT_BOTTOM))
        top = box.bottom - lineHeight;
    int result = logicalHeight(
        *dc, (single && (format & (DT_VCENTER | DT_BOTTOM))) ? top - box.top + lineHeight : height);

    if (format & DT_CALCRECT) {
        rect->right = rect->left + logicalWidth(*dc, widest) * (dc->scaleX() < 0 ? -1 : 1);
        rect->bottom = rect->top + logicalHeight(*dc, height) * (dc->scaleY() < 0 ? -1 : 1);
        return result;
    }
    Clip clip = (format & DT_NOCLIP) ? dc->st.clip : dc->clipOr(std::make_shared<const Rects>(box));
    bool drawText = !(format & DT_PREFIXONLY), drawMarks = !(format & DT_HIDEPREFIX);
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        std::vector<double> advances = layout.advances(line.bytes);
        double w = sum(advances);
        double x = (format & DT_CENTER)  ? box.left + std::floor((boxWidth - w) / 2)
                   : (format & DT_RIGHT) ? box.right - w
                                         : box.left;
        double y = top + lineHeight * static_cast<double>(n);
        if (drawMarks)
            for (size_t u : line.underline) {
                double ux = x;
                for (size_t i = 0; i < u; ++i)
                    ux += advances[i];
                LONG uy = static_cast<LONG>(y) + m.ascent + 1;
                RECT mark{static_cast<LONG>(ux), uy, static_cast<LONG>(ux + advances[u]), uy + 1};
                dc->emit("DrawText", RectOp{mark, dc->solidPaint(dc->st.textColour), kRopPatCopy},
                         clip);
            }
        if (drawText)
            emitText(*dc, "DrawText", x, y, TA_LEFT | TA_TOP, line.bytes, std::move(advances),
                     clip);
    }
    return result;
}
