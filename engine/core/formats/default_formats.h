// The tables every book starts with: 6 fonts, the 21 cell formats of the
// default XF set, the empty rule 0 and the empty rule text 0. The number
// formats are the book's own (the 64 built-in ones).
#pragma once

#include "platform/types.h"

class CWBCellFormat;
class CWBFont;
class CWBFormatTables;

inline constexpr int kDefaultFontCount = 6;
inline constexpr int kDefaultCellFormatCount = 21;

// Font i: "Arial" (string 12069), 10 points (11 for character set 128),
// the regional character set; regular, bold, italic, bold italic, bold
// placeholder, regular.
void MakeDefaultFont(int index, CWBFont& font);
void MakeDefaultCellFormat(int index, CWBCellFormat& format);

// Grows the font and cell-format tables to their default counts, filling
// each empty entry from its default; an empty rule or rule-text table gets
// its empty entry 0. Throws CWSMemoryException.
void EnsureDefaultFormatTables(CWBFormatTables& tables);
