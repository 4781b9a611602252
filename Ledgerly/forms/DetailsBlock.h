// The details view's block of the return file, its last block: the entered
// values, then (from version 231) the comments, then (from version 261) the
// override marks, each a count and that many key and value strings. From
// version 120 on every string is scrambled with XorString. Files below the
// discard threshold load with comments and override marks emptied.
//
// Reading takes the whole block before anything is used: every count is
// checked against the bytes left before any room is made for it, so a block
// cut short or inconsistent throws CArchiveException and leaves nothing
// half-read. Also the moves of cell keys that older files and imported
// returns need, as one plain function.
#pragma once

#include "platform/archive.h"
#include "platform/cstring.h"

#include <map>
#include <utility>
#include <vector>

// The version of the return files this program writes.
inline constexpr int kReturnFileVersion = 300;

struct DetailsBlock {
    // In file order: a later pair with the key of an earlier one replaces it
    // when they are applied in turn.
    std::vector<std::pair<CString, CString>> entries;
    std::map<CString, CString> comments;
    std::map<CString, CString> overrides;
};

// The version below which a file's comments and override marks are
// dropped: 280 when the program's version text ends in "1", else 270.
int CommentDiscardThreshold(const CString& programVersion);

// Writes the block as version kReturnFileVersion: entries with an empty
// value are left out (and not counted); every map in key order.
void WriteDetailsBlock(CArchive& ar, const std::map<CString, CString>& entries,
                       const std::map<CString, CString>& comments,
                       const std::map<CString, CString>& overrides);

// Reads a block of the given file version, unscrambled and with the discard
// rule applied. Throws CArchiveException for a block cut short or a count
// beyond the bytes left.
DetailsBlock ReadDetailsBlock(CArchive& ar, int version);

// The key of an entered value as this program's sheets place it: for an
// imported or carried-forward return, or a file below version 300, the
// rows and sheets older versions used are moved; below version 11 the
// columns of some GIFI sheets shift for every return. A move replaces the
// whole number after "R=" or "C=", never part of it; a key that does not
// read "S=sheet,R=row,C=col" is returned as it is.
CString MoveCellKey(const CString& key, int version, bool importedOrOld);

// The parts of a cell key "S=sheet,R=row,C=col": false for a key without
// "S=", without a whole number after "R=" and after "C=", a row outside 1 to
// 65535 or a column outside 1 to 255.
bool SplitCellKey(const CString& key, CString* sheet, int* row, int* col);
