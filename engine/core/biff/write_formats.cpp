// Fonts, number formats and cell formats.
#include "engine/core/biff/globals_writer.h"
#include "engine/core/biff/record_ids.h"
#include "engine/core/biff/record_writer.h"
#include "engine/core/book/book.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/num_fmt_element.h"

namespace biffw {
namespace {

constexpr BYTE kAnsiCharsetStandIn = 228; // the book's mark for code page 1252
constexpr WORD kAutomaticColour = 0x7FFF;
constexpr WORD kDefaultColourIndex = 64;
constexpr WORD kSystemBackgroundIndex = 65;
constexpr WORD kOldBoldBit = 0x0001;
constexpr int kFirstCustomFormat = 64;
// Built-in formats a file may redefine, in the order they are written:
// those the regional settings spell, so that readers show what the book
// shows.
constexpr int kRedefinableBuiltins[] = {5, 6, 7, 8, 37, 38, 39, 40, 42, 41, 44, 43, 23, 24, 25, 26};

void WriteFont(CWBRecordWriter& out, const CWBFont& font) {
    out.Begin(biff::kFont);
    out.U16(font.GetHeight());
    // Readers that take the weight from the old bold bit see it set too.
    out.U16(static_cast<WORD>((font.GetStyle() & (CWBFont::kItalic | CWBFont::kStrikeOut |
                                                  CWBFont::kAttribute10 | CWBFont::kAttribute20)) |
                              (font.IsBold() ? kOldBoldBit : 0)));
    out.U16(font.GetColour() < 8 ? kAutomaticColour : font.GetColour());
    out.U16(font.IsBold() ? 700 : 400);
    out.U16(0); // escapement
    out.U8((font.GetStyle() & CWBFont::kUnderline) != 0 ? 1 : 0);
    out.U8(0); // family
    BYTE charset = font.GetCharset();
    // 228 names no Windows character set; other programs read 0 as 1252.
    if (!out.IsNative() && charset == kAnsiCharsetStandIn)
        charset = 0;
    out.U8(charset);
    out.U8(0);
    const std::u16string name = StructureText(font.GetName());
    out.U8(static_cast<BYTE>(name.size()));
    out.String(name);
}

void WriteNumberFormat(CWBRecordWriter& out, CWBBook& book, int index) {
    const auto* element = static_cast<const CWBNumFmtElement*>(book.GetNumFmtTable().Get(index));
    if (element == nullptr || element->m_entry.builtin != 0)
        return;
    out.Begin(biff::kFormat);
    out.U16(static_cast<WORD>(index));
    WriteCountedString(out, StructureText(element->m_entry.format.CodeText(2)));
}

// A border or pattern colour: the palette's first eight entries are the
// system's, which files spell as the default colour.
WORD FileColour(WORD colour) {
    return colour < 8 ? kDefaultColourIndex : static_cast<WORD>(colour & 0x7F);
}

// A pattern's background colour: the window-text and window entries are
// the system's foreground and background, the other system entries the
// background; user colours keep their index.
WORD FileBackgroundColour(WORD colour) {
    if (colour < 2)
        return static_cast<WORD>(kDefaultColourIndex + colour);
    return colour < 8 ? kSystemBackgroundIndex : static_cast<WORD>(colour & 0x3F);
}

void WriteCellFormat(CWBRecordWriter& out, const CWBCellFormat& format) {
    out.Begin(biff::kXf);
    out.U16(format.GetFont());
    out.U16(format.GetNumFmt());
    const WORD flagsA = format.GetFlagsA();
    WORD protection = static_cast<WORD>(format.GetParent() << 4);
    if (format.IsLocked())
        protection |= 0x0001;
    if (format.IsHidden())
        protection |= 0x0002;
    if (format.IsStyle())
        protection |= 0x0004;
    if ((flagsA & CWBCellFormat::kLotusPrefix) != 0)
        protection |= 0x0008;
    out.U16(protection);
    out.U16(static_cast<WORD>((format.GetHAlign() & 7) | (format.IsWrap() ? 0x08 : 0) |
                              ((format.GetVAlign() & 7) << 4)));
    // The merged mark lets a reader keep the cell's format as it is.
    out.U16(static_cast<WORD>((format.GetGroups() << 10) | (format.IsMerged() ? 0x0020 : 0)));

    const CWBBorders& borders = format.Borders();
    auto style = [&](int side) { return static_cast<WORD>(borders.GetSide(side).style & 0x0F); };
    auto colour = [&](int side) {
        return borders.GetSide(side).style == 0 ? WORD{0}
                                                : FileColour(borders.GetSide(side).colour);
    };
    out.U16(static_cast<WORD>(style(CWBBorders::kLeft) | (style(CWBBorders::kRight) << 4) |
                              (style(CWBBorders::kTop) << 8) | (style(CWBBorders::kBottom) << 12)));
    out.U16(static_cast<WORD>(colour(CWBBorders::kLeft) | (colour(CWBBorders::kRight) << 7)));
    out.U32(static_cast<DWORD>(colour(CWBBorders::kTop)) |
            (static_cast<DWORD>(colour(CWBBorders::kBottom)) << 7) |
            (static_cast<DWORD>(format.GetPattern() & 0x3F) << 26));
    out.U16(static_cast<WORD>(FileColour(format.GetForeground()) |
                              (FileBackgroundColour(format.GetBackground()) << 7)));
    if (out.IsNative()) {
        out.U16(format.GetRule());
        out.U16(format.GetRuleText());
    }
}
} // namespace

void WriteFonts(CWBRecordWriter& out, CWBBook& book) {
    const CWBFont* first = book.GetFont(0);
    for (int i = 0; i < book.GetFontCount(); ++i) {
        if (i == 4)
            continue; // the format has no font 4
        const CWBFont* font = book.GetFont(i);
        // An empty slot keeps the numbering of the fonts after it.
        if (font == nullptr)
            font = first;
        if (font != nullptr)
            WriteFont(out, *font);
    }
}

void WriteNumberFormats(CWBRecordWriter& out, CWBBook& book) {
    for (int i = kFirstCustomFormat; i < book.GetNumFmtCount(); ++i)
        WriteNumberFormat(out, book, i);
    for (int index : kRedefinableBuiltins)
        if (index < book.GetNumFmtCount())
            WriteNumberFormat(out, book, index);
}

void WriteCellFormats(CWBRecordWriter& out, CWBBook& book) {
    const CWBTable& formats = book.GetCellFormatTable();
    const CWBCellFormat empty;
    for (int i = 0; i < formats.GetSize(); ++i) {
        const auto* format = static_cast<const CWBCellFormat*>(formats.Get(i));
        WriteCellFormat(out, format != nullptr ? *format : empty);
    }
}

} // namespace biffw
