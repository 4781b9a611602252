#include "engine/core/framework/char_tables.h"

#include "engine/core/framework/trace_log.h"
#include "platform/codepages.h"
#include "platform/nls.h"

namespace {
struct CharState {
    const char* satellite = nullptr;
    const char* engine = nullptr;
    bool isNT = true;
    UINT ansiCodePage = 1252;
    WORD upper[256] = {};
    WORD lower[256] = {};
    WORD ctype[256] = {};
    BYTE leadByte[256] = {};
    const BYTE* secondLevel[256] = {};
    bool twoLevelMode = false;
};

CharState& State() {
    static CharState state;
    return state;
}
} // namespace

int String::Init(const char* satellite, const char* engine, bool twoLevelMode) {
    CharState& s = State();
    s.satellite = satellite;
    s.engine = engine;
    s.isNT = true;
    s.ansiCodePage = GetACP();

    CPINFO info;
    BOOL haveInfo = GetCPInfo(s.ansiCodePage, &info);
    int maxCharSize = haveInfo ? static_cast<int>(info.MaxCharSize) : 0;
    TraceLogInt("String::Init", "MaxCharSize", maxCharSize);
    if (haveInfo) {
        for (int c = 0; c < 256; ++c) {
            char ch = static_cast<char>(c);
            char mapped = ch;
            LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE, &ch, 1, &mapped, 1);
            s.lower[c] = static_cast<BYTE>(mapped);
            LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_UPPERCASE, &ch, 1, &mapped, 1);
            s.upper[c] = static_cast<BYTE>(mapped);
            WORD type = 0;
            GetStringTypeA(LOCALE_USER_DEFAULT, CT_CTYPE1, &ch, 1, &type);
            s.ctype[c] = type;
            s.leadByte[c] = 0;
            s.secondLevel[c] = nullptr;
        }
    }
    s.twoLevelMode = twoLevelMode;
    return maxCharSize;
}

UINT String::AnsiCodePage() {
    return State().ansiCodePage;
}
bool String::IsNT() {
    return State().isNT;
}
const char* String::SatelliteModule() {
    return State().satellite;
}
const char* String::EngineModule() {
    return State().engine;
}
bool String::TwoLevelMode() {
    return State().twoLevelMode;
}
void String::SetTwoLevelMode(bool on) {
    State().twoLevelMode = on;
}
WORD String::UpperOf(BYTE ch) {
    return State().upper[ch];
}
WORD String::LowerOf(BYTE ch) {
    return State().lower[ch];
}
WORD String::CharTypeOf(BYTE ch) {
    return State().ctype[ch];
}
bool String::IsLeadByte(BYTE ch) {
    return State().leadByte[ch] != 0;
}

bool String::IsSecondLevelLead(BYTE ch, BYTE next) {
    const BYTE* table = State().secondLevel[next];
    return table != nullptr && table[ch] != 0;
}
