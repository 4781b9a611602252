// Workbook-level records: sheets, fonts, formats, cell formats, the
// palette, the book window, calculation settings and shared strings.
#include "engine/core/biff/book_reader.h"
#include "engine/core/biff/record_ids.h"
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/formats/palette.h"
#include "engine/core/framework/codepage_set.h"
#include "engine/core/functions/engine_context.h"

#include <cstdio>
#include <memory>

namespace {

constexpr int kMaxSheetName = 255;
constexpr int kMaxFontName = 255;
constexpr int kMaxFormatText = 255;
constexpr BYTE kGlobalsSymbolCharset = 2;
constexpr BYTE kAnsiCharset = 228; // the low byte of 1252
} // namespace

std::string WithoutLocaleTags(const std::string& code) {
    // "[$-409]" names a locale and nothing to show; other programs put it
    // in front of dates and times. "[$text-409]" (a currency) stays.
    std::string out;
    for (size_t i = 0; i < code.size();) {
        if (code.compare(i, 3, "[$-") == 0) {
            size_t end = code.find(']', i);
            if (end != std::string::npos) {
                i = end + 1;
                continue;
            }
        }
        out += code[i++];
    }
    return out;
}

WORD CWBBookReader::FoldColour(WORD index, WORD fallback) {
    if (index >= 64)
        index = static_cast<WORD>(index - 64);
    if ((index >= 2 && index <= 7) || index >= 64)
        return fallback;
    return index;
}

bool CWBBookReader::ReadBookRecord() {
    switch (m_rs.Number()) {
    case biff::kFilePass:
        ThrowNotSupportedException(); // encrypted books are not read
    case biff::kBoundSheet:
        ReadBoundSheet();
        break;
    case biff::kFont:
        ReadFont();
        break;
    case biff::kFormat:
        ReadFormat();
        break;
    case biff::kXf:
        ReadXf();
        break;
    case biff::kPalette:
        ReadPalette();
        break;
    case biff::kWindow1:
        ReadWindow1();
        break;
    case biff::kCalcCount:
        m_book.SetMaxIterations(m_rs.U16());
        break;
    case biff::kCalcMode:
        ReadCalcMode();
        break;
    case biff::kPrecision:
        m_rs.U16() != 0 ? m_book.SetFlags(CWBBook::kNoDirtyAll)
                        : m_book.ClearFlags(CWBBook::kNoDirtyAll);
        break;
    case biff::kDelta:
        m_book.SetMaxChange(m_rs.F64());
        break;
    case biff::kIteration:
        m_rs.U16() != 0 ? m_book.SetFlags(CWBBook::kIterationAllowed)
                        : m_book.ClearFlags(CWBBook::kIterationAllowed);
        break;
    case biff::kSaveRecalc:
        m_rs.U16() != 0 ? m_book.SetFlags(CWBBook::kRecalcBeforeSave)
                        : m_book.ClearFlags(CWBBook::kRecalcBeforeSave);
        break;
    case biff::kUncalced:
        m_uncalced = true;
        break;
    case biff::kSst:
        ReadSst();
        break;
    case biff::kDateMode:
        ReadDateMode();
        break;
    case biff::kUsersViewBegin:
        while (m_rs.Number() != biff::kUsersViewEnd)
            if (!m_rs.Next())
                ThrowWrongFile();
        break;
    default:
        return ReadLinkRecord() || ReadNativeBookRecord();
    }
    return true;
}

void CWBBookReader::ReadBoundSheet() {
    if (static_cast<int>(m_sheets.size()) >= CWBBook::kMaxSheets)
        ThrowWrongFile();
    BoundSheet bound;
    if (!m_native)
        bound.position = m_rs.U32();
    WORD option = m_rs.U16();
    int length = m_rs.U8();
    std::string name;
    std::string rest = m_rs.Biff8Strings() ? m_rs.Rest() : std::string();
    if (!rest.empty() && rest.find_first_not_of('*') == std::string::npos) {
        // Stored without its option byte: a made-up name of stars and a
        // counter that runs for the life of the process.
        unsigned short& counter = EngineContext().starSheetCounter;
        counter = counter >= 254 ? 0 : static_cast<unsigned short>(counter + 1);
        name.assign(static_cast<size_t>(std::max(length, 3)), '*');
        char digits[8];
        std::snprintf(digits, sizeof digits, "%02hX", counter);
        name.replace(name.size() - 2, 2, digits);
    } else {
        if (!rest.empty()) {
            // Read the name from the body again, as a string.
            m_rs.Rewind(static_cast<int>(rest.size()));
        }
        name = m_rs.ReadText(length, kMaxSheetName);
    }
    int index = static_cast<int>(m_sheets.size());
    if (index >= m_book.GetSheetCount())
        m_book.AddSheet(0);
    CWBSheet* sheet = m_book.GetSheet(index);
    if (m_book.IsSheetNameTaken(name.c_str(), sheet))
        ThrowNotSupportedException();
    sheet->SetName(name.c_str(), false, false);
    sheet->SetSheetState((option >> 8) & 3);
    m_sheets.push_back(bound);
}

void CWBBookReader::ReadFont() {
    CWBTable& fonts = m_book.GetFontTable();
    // Index 4 is never a font: the format skips it.
    if (fonts.GetSize() == 4)
        fonts.AppendSlot();
    if (fonts.GetSize() > kWBMaxFontIndex)
        ThrowWrongFile();
    WORD height = m_rs.U16();
    WORD option = m_rs.U16();
    WORD colour = m_rs.U16();
    WORD weight = m_rs.U16();
    m_rs.U16(); // escapement
    BYTE underline = m_rs.U8();
    m_rs.U8(); // family
    BYTE charset = m_rs.U8();
    m_rs.U8();
    int length = m_rs.U8();
    std::string face = m_rs.ReadText(length, kMaxFontName);
    if (charset == 1)
        charset =
            TheCodePageSet().IsSymbolFont(face.c_str()) ? kGlobalsSymbolCharset : kAnsiCharset;
    auto font = std::make_unique<CWBFont>();
    font->Set(height, weight > 699, (option & 0x02) != 0, underline != 0, (option & 0x08) != 0,
              (option & 0x10) != 0, (option & 0x20) != 0, FoldColour(colour, 0), face.c_str(),
              charset);
    int slot = fonts.AppendSlot();
    fonts.Put(slot, font.release());
    ++m_fontsRead;
}

void CWBBookReader::ReadFormat() {
    WORD index = m_rs.U16();
    int length = m_rs.Biff8Strings() ? m_rs.U16() : m_rs.U8();
    std::string text = m_rs.ReadText(length, kMaxFormatText);
    if (index > kWBMaxNumFmtIndex)
        ThrowWrongFile();
    CWBTable& formats = m_book.GetNumFmtTable();
    if (formats.GetSize() <= index)
        formats.SetSize(index + 1);
    auto element = std::make_unique<CWBNumFmtElement>();
    if (element->m_entry.format.Compile(text.c_str()) ||
        element->m_entry.format.Compile(WithoutLocaleTags(text).c_str()))
        formats.Put(index, element.release());
    else
        formats.Put(index, nullptr);
}

void CWBBookReader::ReadXf() {
    CWBTable& table = m_book.GetCellFormatTable();
    if (table.GetSize() > kWBMaxCellFormatIndex)
        ThrowWrongFile();
    WORD font = m_rs.U16();
    WORD numFmt = m_rs.U16();
    WORD protection = m_rs.U16();
    WORD align = m_rs.U16();
    WORD used = m_rs.U16();
    WORD borderStyles = m_rs.U16();
    WORD sideColours = m_rs.U16();
    DWORD topBottom = m_rs.U32();
    WORD patternColours = m_rs.U16();
    auto format = std::make_unique<CWBCellFormat>();
    format->Set(font, numFmt, (protection & 0x01) != 0, (protection & 0x02) != 0,
                (protection & 0x04) != 0, (protection & 0x08) != 0,
                static_cast<WORD>(protection >> 4), align & 0x07, (align & 0x08) != 0,
                (align >> 4) & 0x07, 0, (used & 0x20) != 0, static_cast<WORD>((used >> 10) & 0x3F),
                static_cast<WORD>(topBottom >> 26), FoldColour(patternColours & 0x7F, 0),
                FoldColour((patternColours >> 7) & 0x7F, 1));
    auto side = [](DWORD word, int shift) { return static_cast<BYTE>((word >> shift) & 0x0F); };
    auto colour = [](DWORD word, int shift) {
        return static_cast<BYTE>(FoldColour((word >> shift) & 0x7F, 0));
    };
    format->Borders().Set(side(borderStyles, 0), side(borderStyles, 8), side(borderStyles, 4),
                          side(borderStyles, 12), colour(sideColours, 0), colour(topBottom, 0),
                          colour(sideColours, 7), colour(topBottom, 7));
    if (m_nativeType) {
        format->SetRule(m_rs.U16());
        format->SetRuleText(m_rs.U16());
    }
    int slot = table.AppendSlot();
    table.Put(slot, format.release());
}

void CWBBookReader::ReadPalette() {
    int count = m_rs.U16();
    CWSPalette& palette = m_book.GetPalette();
    for (int i = 0; i < count; ++i) {
        BYTE red = m_rs.U8();
        BYTE green = m_rs.U8();
        BYTE blue = m_rs.U8();
        m_rs.U8();
        if (8 + i < 64)
            palette.SetEntry(8 + i, red, green, blue);
    }
}

void CWBBookReader::ReadWindow1() {
    CWBBookWindow& window = m_book.GetBookWindow();
    window.x = m_rs.U16();
    window.y = m_rs.U16();
    window.width = m_rs.U16();
    window.height = m_rs.U16();
    WORD option = m_rs.U16();
    window.flags = static_cast<WORD>((window.flags & ~3) | (option & 3));
    window.activeSheet = m_rs.U16();
    window.firstVisibleTab = m_rs.U16();
    window.selectedCount = m_rs.U16();
    window.tabRatio = m_rs.U16();
    if (!m_bookSettingsSeen)
        window.tabMode = (option & 0x20) != 0 ? 1 : 0;
}

void CWBBookReader::ReadCalcMode() {
    WORD mode = m_rs.U16();
    if (!m_nativeType) {
        m_book.SetFlags(CWBBook::kAutoRecalc);
        m_book.SetOptions(CWBBook::kIncremental);
        return;
    }
    (mode & 1) != 0 ? m_book.SetFlags(CWBBook::kAutoRecalc)
                    : m_book.ClearFlags(CWBBook::kAutoRecalc);
    (mode & 2) == 0 ? m_book.SetOptions(CWBBook::kIncremental)
                    : m_book.ClearOptions(CWBBook::kIncremental);
}

void CWBBookReader::ReadSst() {
    m_rs.U32(); // total
    DWORD unique = m_rs.U32();
    // Each string takes at least three bytes (length and option).
    if (unique > m_rs.BytesLeft() / 3)
        ThrowWrongFile();
    m_sst.clear();
    m_sstText.clear();
    m_sst.reserve(unique);
    for (DWORD i = 0; i < unique; ++i) {
        int length = m_rs.U16();
        m_sst.push_back(m_rs.ReadString(length));
    }
    m_sstText.resize(m_sst.size());
}

void CWBBookReader::ReadDateMode() {
    m_date1904 = m_rs.U16() != 0;
}

void CWBBookReader::CheckGlobals() {
    CheckLinks();
    const CWBTable& fonts = m_book.GetFontTable();
    const CWBTable& numFmts = m_book.GetNumFmtTable();
    const CWBTable& formats = m_book.GetCellFormatTable();
    for (int i = 0; i < formats.GetSize(); ++i) {
        const auto* format = static_cast<const CWBCellFormat*>(formats.Get(i));
        if (format == nullptr)
            continue;
        WORD font = format->GetFont();
        // Font 4 stands for font 0.
        if (font == 4)
            font = 0;
        if (font >= fonts.GetSize() || fonts.Get(font) == nullptr)
            ThrowWrongFile();
        WORD numFmt = format->GetNumFmt();
        if (numFmt > kWBMaxNumFmtIndex)
            ThrowWrongFile();
        if (numFmt >= 64 && numFmt >= numFmts.GetSize())
            ThrowWrongFile();
        if (format->GetRule() >= m_book.GetCellRuleTable().GetSize() && format->GetRule() != 0)
            ThrowWrongFile();
        if (format->GetRuleText() >= m_book.GetRuleTextTable().GetSize() &&
            format->GetRuleText() != 0)
            ThrowWrongFile();
    }
}
