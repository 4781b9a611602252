// Copies of texts in the string heap and the arena. A copy of a null or
// empty text is the shared empty text, which freeing leaves alone.
#pragma once

#include "platform/types.h"

char* SharedEmptyText();
WCHAR* SharedEmptyWText();

char* HeapStrDup(const char* text); // throws CWSMemoryException
char* HeapStrDupOrNull(const char* text);
// A buffer of n + 1 bytes holding the first n bytes of text (fewer when the
// text is shorter; the rest is zeros) and a terminator; text may be null.
char* MakeCharBuf(const char* text, int n); // throws
char* MakeCharBufOrNull(const char* text, int n);
char* ArenaStrDup(const char* text); // throws
void HeapStrFree(char* text);

WCHAR* HeapWStrDup(const WCHAR* text); // throws
WCHAR* HeapWStrDupOrNull(const WCHAR* text);
WCHAR* HeapWStrAlloc(int n);                          // n units and a terminator, empty; throws
WCHAR* HeapWStrAllocCopy(const WCHAR* source, int n); // first n units; throws
void HeapWStrFree(WCHAR* text);

// Replace *text with a string-heap copy of source, freeing the old one.
// SetText answers false (and keeps the old text) when the copy fails;
// Assign throws.
bool HeapWStrSetText(WCHAR** text, const WCHAR* source);
void HeapWStrAssign(WCHAR** text, const WCHAR* source);
// Grows *text to room for n units, keeping its text; throws.
void HeapWStrGrow(WCHAR** text, int n);
