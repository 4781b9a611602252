// The reference walk's view of a book's external-sheet table: spans as
// sheet indexes of the open book an entry points into, whatever the entry
// stores.
#pragma once

class CWBBook;

int BookExtSheetCount(CWBBook* book);
bool BookExtSheet(CWBBook* book, int index, CWBBook** target, int* first, int* last);
void SetBookExtSheetSpan(CWBBook* book, int index, int first, int last);
// The sheets of `book` were inserted or deleted: owner's entries naming it
// take its new sheet list (its own entry's names are rebuilt).
void RelinkBookExtSheets(CWBBook* owner, CWBBook* book);
