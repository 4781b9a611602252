// A view's workbook through the control interface layer: filled from a
// file or a movable memory block, reset, saved, handed between views, kept
// in snapshots and exported as text; views made, bound and deleted. A load
// empties the view's own book and reads into it, so every other view of
// the book sees the new contents; after a failed load the book is empty.
// Another view is named by the number GetWS gives it: a number that names
// no live view gives 2.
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

// ---- Saving
// The book in the native format in a new movable block (a 32-bit byte
// count, then the stream), which the caller frees with GlobalFree; *block
// is null on failure.
WBError SaveBookData(CWBWindowView* view, HGLOBAL* block);
// The current sheet's values as tabbed text (valuesOnly non-zero), else
// the book as an Excel 97 file, written whole under path or not at all:
// 0, 11 (the target cannot be written), 19 (writing failed).
WBError SaveBookFile(CWBWindowView* view, const char* path, int valuesOnly);

// ---- Views and the books they show
// A new view bound to window (null: none): 0, or 3 with *made null.
WBError CreateView(HWND window, CWBWindowView** made);
// The view takes another window (null: none); 0.
WBError BindView(CWBWindowView* view, HWND window);
// The view lets go of its book (releaseArg as CWBBook::Release takes it)
// and is deleted; 0.
WBError DeleteView(CWBWindowView* view, int releaseArg);
// The view shows no book; 0.
WBError DetachBook(CWBWindowView* view);
// The view shows the other view's book and current sheet, with the window
// settings the other view has just stored; a view without a book lends
// none.
WBError ShareBook(CWBWindowView* view, long other);
// An open book whose name matches, at its first sheet; else "/HSS:" and
// the number of a live view: that view's book at this view's sheet index;
// anything else 6.
WBError AttachBookByName(CWBWindowView* view, const char* name);
// The two views exchange their books and sheets; twice restores both.
WBError SwapBooks(CWBWindowView* view, long other);
// This view's book becomes a copy of the other view's; itself: 0 and
// nothing changes. After an error (3) the view shows no book.
WBError CopyBook(CWBWindowView* view, long other);

// ---- Snapshots of the view's book (20 when there is none to use)
WBError SaveSnapshot(CWBWindowView* view);
WBError RevertToSnapshot(CWBWindowView* view);
WBError DropSnapshot(CWBWindowView* view);

// The range's tab-separated text (lines end in CR LF) in a new movable
// block the caller frees with GlobalFree: raw values with options
// non-zero, else the texts as displayed. *block is null on failure (3 when
// no block could be made).
WBError ExportRangeText(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2,
                        int options, HGLOBAL* block);
