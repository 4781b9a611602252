// Sizes and copies of terminated narrow and wide texts.
#pragma once

#include "engine/core/framework/str_ops.h"
#include "platform/types.h"

int StrSize(const char* text);                 // bytes with the terminator
int WStrSize(const WCHAR* text);               // units with the terminator
int WStrLen(const WCHAR* text);                // units without it; 0 for null
char* StrAppend(char* dest, const char* text); // answers dest
CWSTextSpan StrCopy(char* dest, const char* text);
WCHAR* WStrCopyEnd(WCHAR* dest, const WCHAR* text); // the copied terminator
