// The frame of the globals: BOF, the Excel-only header records, the book
// window, precision, styles, palette, sheet list and country.
#include "engine/core/biff/globals_writer.h"
#include "engine/core/biff/record_ids.h"
#include "engine/core/biff/record_writer.h"
#include "engine/core/biff/writer_ids.h"
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/palette.h"
#include "engine/core/framework/conversions.h"

#include <cstring>

namespace biffw {

std::u16string StructureText(const char* text) {
    if (text == nullptr || *text == '\0')
        return {};
    const int size = static_cast<int>(std::strlen(text)) + 1;
    std::vector<WCHAR> wide(static_cast<size_t>(size));
    ToWide(1252, wide.data(), size, text);
    return std::u16string(wide.data());
}

void WriteCountedString(CWBRecordWriter& out, const std::u16string& text) {
    out.U16(static_cast<WORD>(text.size()));
    out.String(text);
}

void WriteBof(CWBRecordWriter& out, WORD type) {
    out.Begin(biff::kBof);
    out.U16(kBofVersion);
    out.U16(type);
    if (!out.IsNative()) {
        out.U16(0x10D3); // build
        out.U16(0x07CC); // year
        out.U32(0);      // file history
    }
    out.U32(6); // lowest version that reads it
}

void WriteExcelFrame(CWBRecordWriter& out) {
    // An empty user name, padded as the record's fixed size asks.
    out.Begin(biff::kWriteAccess);
    out.U16(0);
    out.U8(0);
    const std::string blanks(109, ' ');
    out.Bytes(blanks.data(), static_cast<int>(blanks.size()));
    out.Begin(biff::kCodePage);
    out.U16(1200);
    out.Begin(biff::kWindowProtect);
    out.U16(0);
    out.Begin(biff::kPassword);
    out.U16(0);
}

void WriteWindow1(CWBRecordWriter& out, CWBBook& book) {
    const CWBBookWindow& window = book.GetBookWindow();
    out.Begin(biff::kWindow1);
    out.U16(window.x);
    out.U16(window.y);
    out.U16(window.width);
    out.U16(window.height);
    WORD option = static_cast<WORD>(0x0018 | (window.flags & 0x0003));
    if (window.tabMode != 0)
        option |= 0x0020;
    out.U16(option);
    out.U16(static_cast<WORD>(window.activeSheet));
    out.U16(static_cast<WORD>(window.firstVisibleTab));
    out.U16(static_cast<WORD>(window.selectedCount));
    out.U16(window.tabRatio);
}

void WritePrecision(CWBRecordWriter& out, CWBBook& book) {
    out.Begin(biff::kPrecision);
    out.U16(book.HasFlags(CWBBook::kNoDirtyAll) ? 1 : 0);
}

void WriteStyles(CWBRecordWriter& out) {
    // Comma, comma without decimals, currency, currency without decimals,
    // normal and percent, on their cell formats.
    static constexpr struct {
        WORD format;
        BYTE style;
    } kStyles[] = {{16, 3}, {17, 6}, {18, 4}, {19, 7}, {0, 0}, {20, 5}};
    for (const auto& style : kStyles) {
        out.Begin(biff::kStyle);
        out.U16(static_cast<WORD>(0x8000 | style.format));
        out.U16(static_cast<WORD>(0xFF00 | style.style));
    }
}

// A native reader starts from the engine's default palette, so a native
// stream carries the palette only when it differs. Other programs start an
// Excel 97 file from their own standard palette, which differs from the
// engine's from entry 24 on: those files always carry it.
void WritePalette(CWBRecordWriter& out, CWBBook& book) {
    CWSPalette& palette = book.GetPalette();
    const auto& defaults = CWSPalette::BuiltinColours();
    bool differs = !out.IsNative();
    for (int i = CWSPalette::kFirstUserEntry; i < CWSPalette::kEntries; ++i)
        differs = differs || palette.GetColor(i) != defaults[static_cast<size_t>(i)];
    if (!differs)
        return;
    out.Begin(biff::kPalette);
    out.U16(CWSPalette::kEntries - CWSPalette::kFirstUserEntry);
    for (int i = CWSPalette::kFirstUserEntry; i < CWSPalette::kEntries; ++i) {
        const COLORREF colour = palette.GetColor(i);
        out.U8(GetRValue(colour));
        out.U8(GetGValue(colour));
        out.U8(GetBValue(colour));
        out.U8(0);
    }
}

std::vector<LONG> WriteBoundSheets(CWBRecordWriter& out, CWBBook& book) {
    std::vector<LONG> positions;
    for (int i = 0; i < book.GetSheetCount(); ++i) {
        const CWBSheet* sheet = book.GetSheet(i);
        out.Begin(biff::kBoundSheet);
        positions.push_back(out.RecordStart());
        if (!out.IsNative())
            out.U32(0); // the sheet's BOF position, patched later
        out.U16(static_cast<WORD>((sheet->GetSheetState() & 3) << 8));
        const std::u16string name = StructureText(sheet->GetName().c_str());
        out.U8(static_cast<BYTE>(name.size()));
        out.String(name);
    }
    return positions;
}

void WriteCountry(CWBRecordWriter& out) {
    out.Begin(biff::kCountry);
    out.U16(1);
    out.U16(1);
}

} // namespace biffw
