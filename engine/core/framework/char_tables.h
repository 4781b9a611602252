// The engine's character state: the ANSI code page, case maps and character
// types of its 256 bytes, and the lead-byte tables (all empty: to the
// engine's own text code every byte is one character). String::Init fills
// it at start-up.
#pragma once

#include "platform/types.h"

class String {
public:
    // satellite: the name of a language string table looked up before the
    // engine's own (null when none); engine: the engine's own table.
    // Answers the ANSI code page's maximum character size, or 0 when the
    // code page cannot be read.
    static int Init(const char* satellite, const char* engine, bool twoLevelMode);

    static UINT AnsiCodePage(); // 1252, also before start-up
    static bool IsNT();
    static const char* SatelliteModule();
    static const char* EngineModule();

    // Code that must step through text byte by byte saves, clears and
    // restores the two-level lead-byte mode.
    static bool TwoLevelMode();
    static void SetTwoLevelMode(bool on);

    static WORD UpperOf(BYTE ch);
    static WORD LowerOf(BYTE ch);
    static WORD CharTypeOf(BYTE ch); // CT_CTYPE1 bits: 4 digit, 8 space, ...
    static bool IsLeadByte(BYTE ch);
    // True when the second-level table of `next` marks `ch` as a lead byte.
    static bool IsSecondLevelLead(BYTE ch, BYTE next);
};
