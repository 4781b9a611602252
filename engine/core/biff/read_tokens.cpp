// Formula tokens as the reader takes them from a stream: string tokens
// into the engine's form, and the sheet spans of old native streams.
#include "engine/core/biff/book_reader.h"
#include "engine/core/book/book.h"
#include "engine/core/book/ext_book.h"
#include "engine/core/formula/string_tokens.h"
#include "engine/core/formula/token_walk.h"

#include <cstring>

namespace {
// The 3-D code that a reference inside an obsolete sheet span becomes,
// with its class kept; 0 for tokens that stay as they are.
BYTE SpanReplacement(BYTE code) {
    BYTE to = 0;
    switch (BaseCode(code)) {
    case ptgRef:
    case ptgRefN:
        to = ptgRef3d;
        break;
    case ptgRefErr:
        to = ptgRefErr3d;
        break;
    case ptgArea:
    case ptgAreaN:
        to = ptgArea3d;
        break;
    case ptgAreaErr:
        to = ptgAreaErr3d;
        break;
    default:
        return 0;
    }
    return static_cast<BYTE>((code & 0x60) | (to & 0x1F));
}
// The sub-codes of ptgElf: references by row and column labels in the
// formulas of natural-language books, and a pivot field.
enum : BYTE {
    kElfRadical = 0x0A,     // the area that follows is the reference
    kElfRadicalS = 0x0B,    // ... with its label's cells in the trailing data
    kElfColS = 0x0D,        // a label of several cells: trailing data
    kElfColSV = 0x0F,       // ... as a value
    kElfRadicalLel = 0x10,  // the area that follows, its label deleted
    kElfRowValue = 0x06,    // value-class forms of the row and column labels
    kElfColumnValue = 0x07,
};

bool LeadsItsArea(BYTE kind) {
    return kind == kElfRadical || kind == kElfRadicalS || kind == kElfRadicalLel;
}

bool HasLabelCells(BYTE kind) {
    return kind == kElfRadicalS || kind == kElfColS || kind == kElfColSV;
}

// Passes a label's cells in the formula's trailing data: a 32-bit count
// (30 bits) and four bytes a cell. False when they do not fit.
bool SkipLabelCells(CWBTrailingDataSource& data) {
    if (data.pos == nullptr || data.end - data.pos < 4)
        return false;
    const DWORD count = (data.pos[0] | (data.pos[1] << 8) | (data.pos[2] << 16) |
                         (static_cast<DWORD>(data.pos[3]) << 24)) &
                        0x3FFFFFFF;
    if (static_cast<DWORD>(data.end - data.pos - 4) / 4 < count)
        return false;
    data.pos += 4 + 4 * static_cast<std::ptrdiff_t>(count);
    return true;
}
} // namespace

int CWBBookReader::LabelReference(const BYTE* token, int size, BYTE* out, int room,
                                  CWBTrailingDataSource& data) {
    // The engine has no labels: the book loses the label's spelling.
    m_book.NoteDroppedOnLoad(CWBBook::kDroppedLabels);
    const BYTE kind = size > 1 ? token[1] : 0;
    if (HasLabelCells(kind) && !SkipLabelCells(data))
        return -1;
    // A label that stands for the area after it is that area.
    if (LeadsItsArea(kind))
        return 0;
    // Any other label reference is lost, as other readers lose it.
    if (room < 5)
        return -1;
    const bool value = kind == kElfRowValue || kind == kElfColumnValue || kind == kElfColSV;
    out[0] = static_cast<BYTE>(value ? ptgRefErr + (kPtgClassValue - kPtgClassRef) : ptgRefErr);
    std::memset(out + 1, 0, 4);
    return 5;
}

int CWBBookReader::TokensFromFile(const BYTE* in, int length, BYTE* out, int capacity,
                                  const std::string& extra) {
    // Native streams up to version 0x0600 already hold the engine's string tokens.
    const bool engineStrings = m_nativeType && m_version <= 0x0600;
    bool inSpan = false;
    int lostSheets = -1; // the external-sheet entry of a span, made on first use
    const auto* extraBytes = reinterpret_cast<const BYTE*>(extra.data());
    CWBTrailingDataSource data{extraBytes, extraBytes + extra.size()};
    auto convert = [&](const BYTE* token, int size, BYTE* o, int room) -> int {
        const BYTE code = *token;
        const BYTE base = BaseCode(code);
        if (base == ptgSheet || base == ptgEndSheet) {
            inSpan = base == ptgSheet;
            return 0;
        }
        if (inSpan && base == ptgName) {
            // The name of another sheet cannot be resolved any more.
            if (room < 5)
                return -1;
            o[0] = static_cast<BYTE>(ptgRefErr | (code & 0x40));
            std::memset(o + 1, 0, 4);
            return 5;
        }
        if (base == ptgElf && !engineStrings)
            return LabelReference(token, size, o, room, data);
        if (BYTE to = inSpan ? SpanReplacement(code) : 0; to != 0) {
            if (room < size + 2)
                return -1;
            if (lostSheets < 0)
                lostSheets =
                    m_book.AddExtSheet(&m_book, CWBExtSheet::kLostSheet, CWBExtSheet::kLostSheet);
            o[0] = to;
            WriteWord(o + 1, static_cast<WORD>(lostSheets));
            std::memcpy(o + 3, token + 1, static_cast<size_t>(size - 1));
            return size + 2;
        }
        if (base == ptgStr && !engineStrings)
            return TokensFileToEngine(token, size, o, room);
        if (HasTrailingData(base) && !engineStrings)
            return data.ToEngine(token, size, o, room);
        if (size > room)
            return -1;
        std::memcpy(o, token, static_cast<size_t>(size));
        return size;
    };
    return RewriteTokens(in, length, engineStrings ? TokenForm::kEngine : TokenForm::kFile, out,
                         capacity, convert);
}
