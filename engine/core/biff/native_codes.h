// The native stream's one-byte record codes: each names a record number and
// either a fixed body length or kVariable (a length byte follows, and a u16
// after it when that byte is 255). Codes naming number 0 are skipped.
#pragma once

#include "platform/types.h"

struct CWBNativeCode {
    WORD number = 0;
    BYTE length = 255;
};

constexpr BYTE kNativeVariable = 255;

const CWBNativeCode& NativeCode(BYTE code);
