// Filling a view's workbook, through the control interface layer: from a
// file, from a movable memory block, or back to an empty book. A load
// empties the view's own book and reads into it, so every other view of
// the book sees the new contents; after a failed load the book is empty.
#pragma once

#include "engine/core/framework/errors.h"

class CWBWindowView;

// The book from a file (native, Excel 97 or 95 in a compound file, tabbed
// text); fileType gets the type found. 11 (cannot open), 12 (wrong file),
// 3 or 59.
WBError ReadFile(CWBWindowView* view, const char* path, int* fileType);
// The book from a block: a 32-bit byte count, reservedBytes bytes, the
// stream (reservedBytes 1: the scrambled layout of the form templates).
// A handle that is no live block fails like a damaged one (12).
WBError ReadBinaryFile(CWBWindowView* view, HGLOBAL block, int reservedBytes);
// An empty book with its defaults.
WBError ResetBook(CWBWindowView* view);
