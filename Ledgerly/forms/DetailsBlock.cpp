#include "Ledgerly/forms/DetailsBlock.h"

#include "Ledgerly/Product.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/forms/ScrambleKey.h"
#include "Ledgerly/forms/SmallHelpers.h"
#include "Ledgerly/forms/items/CellAddress.h"

#include <cstddef>
#include <iterator>

namespace {

// The versions at which the block changed.
constexpr int kLastPlainVersion = 119;     // entries unscrambled up to here
constexpr int kLastWithoutComments = 230;  // comments from the next
constexpr int kLastWithoutOverrides = 260; // override marks from the next
// The smallest pair: two empty strings of one prefix byte each.
constexpr size_t kSmallestPairBytes = 2;

// A count read and checked against what is left, before room is made.
size_t ReadPairCount(CArchive& ar) {
    int32_t count = 0;
    ar >> count;
    if (count < 0)
        throw CArchiveException(CArchiveException::badIndex);
    if (static_cast<size_t>(count) > ar.BytesLeft() / kSmallestPairBytes)
        throw CArchiveException(CArchiveException::endOfFile);
    return static_cast<size_t>(count);
}

std::pair<CString, CString> ReadPair(CArchive& ar, bool scrambled) {
    CString key, value;
    ar >> key >> value;
    if (scrambled) {
        key = XorString(key, kReturnFileScrambleKey);
        value = XorString(value, kReturnFileScrambleKey);
    }
    return {key, value};
}

void ReadPairsInto(CArchive& ar, std::map<CString, CString>& map) {
    const size_t count = ReadPairCount(ar);
    for (size_t i = 0; i < count; ++i) {
        auto [key, value] = ReadPair(ar, true);
        map[key] = value;
    }
}

void WritePairs(CArchive& ar, const std::map<CString, CString>& map) {
    ar << static_cast<int32_t>(map.size());
    for (const auto& [key, value] : map)
        ar << XorString(key, kReturnFileScrambleKey) << XorString(value, kReturnFileScrambleKey);
}

// The three parts of a cell key as written: "S=" sheet ",R=" row ",C=" col.
struct KeyParts {
    CString sheet, row, col;
};

bool ReadKeyParts(const CString& key, KeyParts* parts) {
    if (key.Left(2) != "S=")
        return false;
    const int sheetEnd = key.Find(',', 2);
    if (sheetEnd < 0)
        return false;
    const CString rest = key.Mid(sheetEnd + 1);
    if (rest.Left(2) != "R=")
        return false;
    const int rowEnd = rest.Find(',');
    if (rowEnd < 0)
        return false;
    const CString colPart = rest.Mid(rowEnd + 1);
    if (colPart.Left(2) != "C=")
        return false;
    parts->sheet = key.Mid(2, sheetEnd - 2);
    parts->row = rest.Mid(2, rowEnd - 2);
    parts->col = colPart.Mid(2);
    return true;
}

CString JoinKeyParts(const KeyParts& parts) {
    return "S=" + parts.sheet + ",R=" + parts.row + ",C=" + parts.col;
}

// A whole number of the key: digits only, short enough for an int.
bool ReadKeyNumber(const CString& text, int* value) {
    constexpr int kMostDigits = 9;
    if (text.IsEmpty() || text.GetLength() > kMostDigits)
        return false;
    int number = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
    }
    *value = number;
    return true;
}

struct NumberMove {
    const char* from;
    const char* to;
};

// The first move whose number the text is, applied; false when none is.
bool MoveFirst(CString& number, const NumberMove* moves, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (number == moves[i].from) {
            number = moves[i].to;
            return true;
        }
    return false;
}

// Every move in order, each on what the earlier ones left.
void MoveInTurn(CString& number, const NumberMove* moves, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (number == moves[i].from)
            number = moves[i].to;
}

// Versions below which each move applies.
constexpr int kJacketPageEightMoved = 180;
constexpr int kJacketPageNineRowsMoved = 220;
constexpr int kJacketPageThreeRowsMoved = 230;
constexpr int kLossPageSixMoved = 290;
constexpr int kGifiColumnsShifted = 11;

constexpr NumberMove kJacketPageNineRows[] = {{"87", "92"}, {"83", "88"}, {"82", "87"},
                                              {"79", "84"}, {"72", "77"}, {"55", "62"}};
constexpr NumberMove kJacketPageThreeRows[] = {{"34", "40"}, {"35", "41"}};
constexpr NumberMove kGifiPageColumns[] = {{"11", "12"}, {"10", "11"}, {"7", "8"},
                                           {"6", "7"},   {"3", "4"},   {"2", "3"}};
constexpr NumberMove kS125PageTwoColumns[] = {
    {"11", "12"}, {"7", "8"}, {"6", "7"}, {"3", "4"}, {"2", "3"}};
constexpr NumberMove kS140Columns[] = {{"7", "8"}, {"3", "4"}};

// The sheet of a page of a form of several pages, as keys name it.
CString PageSheet(FORM_TYPE form, int page) {
    CString name = GetFormCodeName(form);
    name.AppendFormat("_%d", page);
    return name;
}

} // namespace

int CommentDiscardThreshold(const CString& programVersion) {
    return !programVersion.IsEmpty() && programVersion[programVersion.GetLength() - 1] == '1'
               ? 280
               : 270;
}

void WriteDetailsBlock(CArchive& ar, const std::map<CString, CString>& entries,
                       const std::map<CString, CString>& comments,
                       const std::map<CString, CString>& overrides) {
    int32_t written = 0;
    for (const auto& entry : entries)
        if (!entry.second.IsEmpty())
            ++written;
    ar << written;
    for (const auto& [key, value] : entries)
        if (!value.IsEmpty())
            ar << XorString(key, kReturnFileScrambleKey) << XorString(value, kReturnFileScrambleKey);
    WritePairs(ar, comments);
    WritePairs(ar, overrides);
}

DetailsBlock ReadDetailsBlock(CArchive& ar, int version) {
    DetailsBlock block;
    const size_t count = ReadPairCount(ar);
    block.entries.reserve(count);
    for (size_t i = 0; i < count; ++i)
        block.entries.push_back(ReadPair(ar, version > kLastPlainVersion));
    if (version > kLastWithoutComments)
        ReadPairsInto(ar, block.comments);
    if (version > kLastWithoutOverrides)
        ReadPairsInto(ar, block.overrides);
    if (version < CommentDiscardThreshold(product::kVersionText)) {
        block.comments.clear();
        block.overrides.clear();
    }
    return block;
}

CString MoveCellKey(const CString& key, int version, bool importedOrOld) {
    KeyParts parts;
    if (!ReadKeyParts(key, &parts))
        return key;
    if (importedOrOld) {
        if (version < kJacketPageEightMoved && parts.sheet == PageSheet(forms::T2, 8))
            parts.sheet = PageSheet(forms::T2, 9);
        if (version < kJacketPageNineRowsMoved && parts.sheet == PageSheet(forms::T2, 9))
            MoveFirst(parts.row, kJacketPageNineRows, std::size(kJacketPageNineRows));
        if (version < kJacketPageThreeRowsMoved && parts.sheet == PageSheet(forms::T2, 3))
            MoveFirst(parts.row, kJacketPageThreeRows, std::size(kJacketPageThreeRows));
        if (version < kLossPageSixMoved && parts.sheet == PageSheet(forms::S4, 6))
            parts.sheet = PageSheet(forms::S4, 7);
    }
    if (version < kGifiColumnsShifted) {
        const CString& sheet = parts.sheet;
        if (sheet == PageSheet(forms::S125, 2))
            MoveInTurn(parts.col, kS125PageTwoColumns, std::size(kS125PageTwoColumns));
        else if (sheet == GetFormCodeName(forms::S140))
            MoveInTurn(parts.col, kS140Columns, std::size(kS140Columns));
        else if (sheet == PageSheet(forms::S100, 1) || sheet == PageSheet(forms::S100, 2) ||
                 sheet == PageSheet(forms::S101, 1) || sheet == PageSheet(forms::S101, 2))
            MoveInTurn(parts.col, kGifiPageColumns, std::size(kGifiPageColumns));
    }
    return JoinKeyParts(parts);
}

bool SplitCellKey(const CString& key, CString* sheet, int* row, int* col) {
    KeyParts parts;
    int r = 0, c = 0;
    if (!ReadKeyParts(key, &parts) || !ReadKeyNumber(parts.row, &r) ||
        !ReadKeyNumber(parts.col, &c))
        return false;
    if (r < 1 || r > form_items::kLastRow || c < 1 || c > form_items::kLastColumn)
        return false;
    *sheet = parts.sheet;
    *row = r;
    *col = c;
    return true;
}
