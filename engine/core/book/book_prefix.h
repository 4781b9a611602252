// The book and sheet part of a reference, the text in front of "!":
// "[Book]Sheet", "Sheet1:Sheet3", or the name of an open book alone.
#pragma once

#include <string_view>

class CWBBook;

// The book the prefix names (`book` unless it names another open book),
// with the first and last sheet index; null when a sheet or book named is
// missing, a "]" is missing, or the book is not open. explicitBook: the
// prefix named a book.
CWBBook* ParseBookSheetPrefix(CWBBook* book, std::string_view text, bool* explicitBook,
                              int* firstSheet, int* lastSheet);
