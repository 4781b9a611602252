// What a workbook file of a type cannot hold of a book, so that a save
// marks the book as having lost data (options 0x0001) and warns.
#pragma once

class CWBBook;

// The tallest row, in twips, that a ROW record holds (15 bits; the 16th is
// a flag). The writers write taller rows this tall.
inline constexpr int kMaxFileRowHeight = 0x7FFF;

// True when a save as fileType (11 Excel 97, 12 native) leaves out
// something the book holds: what its load already dropped (array and table
// formulas, chart and macro sheets, label references, comments, the file's
// drawings, conditional formats, validation), drawing objects and pictures
// (neither writer writes them), rows taller than a file holds and, in an
// Excel 97 file, which has no place for them, cell rules and their texts,
// custom row and column headings and sheet texts.
bool SaveSkipsContent(CWBBook& book, int fileType);
