// A range as an HTML table, with the cells' alignment, fill and font
// unless only the data is asked for.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/exchange/export_range.h"
#include "engine/core/files/ws_file.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/palette.h"
#include "platform/gdi.h"

#include <cstdio>
#include <map>
#include <string>

namespace {
// One pass over the source, so the ampersand of an inserted entity is not escaped again. Double
// quotes pass through unchanged, so the result suits element text and not attribute values.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char ch : text) {
        if (ch == '&')
            out += "&amp;";
        else if (ch == '<')
            out += "&lt;";
        else if (ch == '>')
            out += "&gt;";
        else
            out += ch;
    }
    return out;
}

// The format must hold three integer conversions, filled with red, green and blue in that order.
// The result must fit in 47 characters, or snprintf cuts it.
std::string Colour(const char* format, COLORREF colour) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, format, GetRValue(colour), GetGValue(colour),
                  GetBValue(colour));
    return buffer;
}

// Alignments outside 1 to 6 follow the value: numbers go right, text goes left, and the rest, such
// as truth values, are centred.
const char* HorizontalAlign(int align, const CWBValue& value) {
    switch (align) {
    case 1:
        return "left";
    case 2:
    case 4:
    case 6:
        return "center";
    case 3:
        return "right";
    case 5:
        return "justify";
    default:
        return value.IsNumber() ? "right" : value.IsText() ? "left" : "center";
    }
}

const char* VerticalAlign(int align) {
    return align == 0 ? "top" : align == 1 ? "center" : "bottom";
}

// Whether the face a font maps to has one width for every character,
// asked once per face and export.
class PitchCache {
public:
    bool IsFixed(const char* face) {
        auto it = m_fixed.find(face);
        if (it != m_fixed.end())
            return it->second;
        return m_fixed[face] = IsFixedPitchFace(face);
    }

private:
    std::map<std::string, bool> m_fixed;
};

struct FontTags {
    std::string open, close;
};

FontTags TagsFor(const CWBFont& font, const CWSPalette& palette, PitchCache& pitch) {
    FontTags tags;
    auto add = [&tags](const char* open, const char* close) {
        tags.open += open;
        tags.close = close + tags.close;
    };
    if (font.IsBold())
        add("<B>", "</B>");
    tags.open += Colour("<FONT COLOR=#%02X%02X%02X>", palette.GetColor(font.GetColour()));
    tags.close = "</FONT>" + tags.close;
    if ((font.GetStyle() & CWBFont::kItalic) != 0)
        add("<I>", "</I>");
    if ((font.GetStyle() & CWBFont::kStrikeOut) != 0)
        add("<S>", "</S>");
    if (pitch.IsFixed(font.GetName()))
        add("<TT>", "</TT>");
    return tags;
}
} // namespace

// Collects one table row at a time in out and writes it before starting the next, so the buffer
// does not grow with the number of rows. With fragment set, the page around the table is left out.
// An empty part still gives a table, just without rows.
void CWBSheet::ExportHtml(bool fragment, const CWBRange& range, bool dataOnly, CWSFile& stream) {
    std::string out;
    auto flush = [&] {
        if (!out.empty())
            stream.Write(out.data(), static_cast<UINT>(out.size()));
        out.clear();
    };
    CWBRange part = ExportedPart(*this, range);
    if (!fragment)
        out += "<HTML>\r\n<HEAD>\r\n<TITLE>\r\n" + Escaped(m_name) +
               "\r\n</TITLE>\r\n</HEAD>\r\n<BODY>\r\n";
    out += "<TABLE border>\r\n";
    PitchCache pitch;
    for (LONG r = part.row1; r <= part.row2; ++r) {
        out += "<TR>\r\n";
        for (LONG c = part.col1; c <= part.col2; ++c) {
            const CWBCell* cell = GetCell(r, c);
            // A position without a stored cell still gets its TD, or the later cells of the row
            // would shift left.
            if (cell == nullptr) {
                out += "<TD ALIGN=\"left\">\r\n</TD>\r\n";
                continue;
            }
            out += "<TD";
            FontTags tags;
            // With dataOnly the format stays null, which skips alignment, fill and font together;
            // tags then stays empty and the text is written bare.
            const CWBCellFormat* format = dataOnly ? nullptr : GetCellFormatAt(r, c);
            if (format != nullptr) {
                out += std::string(" ALIGN=\"") +
                       HorizontalAlign(format->GetHAlign(), cell->Value()) + "\"";
                if (format->GetPattern() != 0) {
                    // A table cell takes a single background colour, so pattern 1 gives its
                    // foreground colour and every other non-zero pattern is reduced to its
                    // background colour.
                    WORD index = format->GetPattern() == 1 ? format->GetForeground()
                                                           : format->GetBackground();
                    out += Colour(" BGCOLOR=#%02X%02X%02X", m_book->GetPalette().GetColor(index));
                }
                out += std::string(" VALIGN=\"") + VerticalAlign(format->GetVAlign()) + "\"";
                if (const CWBFont* font = m_book->GetFont(format->GetFont()))
                    tags = TagsFor(*font, m_book->GetPalette(), pitch);
            }
            // Only the display text goes through Escaped; tags.open and tags.close hold real
            // markup and must stay outside it.
            out +=
                ">\r\n" + tags.open + Escaped(GetCellDisplayText(r, c)) + tags.close + "</TD>\r\n";
        }
        out += "</TR>\r\n";
        flush();
    }
    out += "</TABLE>\r\n";
    if (!fragment)
        out += "</BODY>\r\n</HTML>\r\n";
    flush();
}
