// Record numbers of the native stream's private records.
#pragma once

#include "platform/types.h"

namespace biff {
constexpr WORD kRuleText = 0x7EEC;
constexpr WORD kCellRuleOld = 0x7EED;
constexpr WORD kNativeVersion = 0x7EEE;
constexpr WORD kBookSettings = 0x7EEF;
constexpr WORD kDrawObject = 0x7EF0;
constexpr WORD kDrawObjectText = 0x7EF1;
constexpr WORD kSheetWords = 0x7EF2;
constexpr WORD kColHeading = 0x7EF3;
constexpr WORD kRowHeading = 0x7EF4;
constexpr WORD kSheetText = 0x7EF5;
constexpr WORD kSheetFormats = 0x7EF6;
constexpr WORD kSheetSettings = 0x7EF7;
constexpr WORD kCellRule = 0x7EF8;

// The version this engine writes; from 1552 on cell rules come as
// kCellRule, older writers only wrote kCellRuleOld.
constexpr DWORD kNativeVersionWritten = 1553;
constexpr DWORD kFirstVersionWithNewRules = 1552;
// From this version on, native strings carry an option byte.
constexpr DWORD kFirstVersionWithBiff8Strings = 0x0600;
} // namespace biff
