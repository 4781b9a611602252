// Locale: the engine's one set of regional settings. Locale::Init fills it
// with English (United States) conventions whatever the system's own
// settings are; it never fails. Nothing changes it afterwards.
#pragma once

#include "platform/types.h"

class Locale {
public:
    // Flag bits of m_flags.
    static constexpr BYTE kInitialised = 0x01;
    static constexpr BYTE kCurrencySpaceBefore = 0x02; // with kCurrencySpaced
    static constexpr BYTE kCurrencySpaced = 0x08;
    static constexpr BYTE kCurrencyBits = 0x3E; // placement and spacing
    static constexpr BYTE kTimeFlag6 = 0x40;
    static constexpr BYTE kMarkerFirst = 0x80; // AM/PM before the time
    // Flag bits of m_moreFlags.
    static constexpr BYTE kDateFlag2 = 0x04;
    static constexpr BYTE kLanguageFlag3 = 0x08;
    static constexpr BYTE kTimeFlag4 = 0x10;

    Locale();
    // Answers 1; writes a trace line before each step.
    int Init();

    BYTE m_uiCharset = 0;
    LONG m_uiFontHeight = 0;
    WCHAR m_thousandsSep;
    WCHAR m_decimalSep;
    WCHAR m_listSep;
    char m_language[4] = {};
    char m_listSepText[8] = {};
    char m_currency[8] = {};
    int m_currencyDecimals = 0;
    char m_am[32] = {};
    char m_pm[32] = {};
    char m_amPm[32] = {};
    char m_spare[32] = {};
    char m_shortDate[32] = {};
    WCHAR m_dateSep = 0;
    WCHAR m_timeSep = 0;
    WORD m_currencyLength = 0;
    WCHAR m_currencyWide[8] = {};
    WORD m_currencyWideLength = 0;
    char m_positiveCurrency[16] = {};
    char m_negativeCurrency[16] = {};
    char m_timeMarker[16] = {};
    BYTE m_flags = 0;
    BYTE m_moreFlags = 0;
    // Times of day on a 24-hour clock: the preset time format is then
    // "h:mm" rather than the AM/PM one. Init leaves the 12-hour clock.
    bool m_clock24 = false;
    char m_monthNames[12][32] = {};
    char m_monthAbbr[12][8] = {};
    char m_dayNames[7][32] = {};
    char m_dayAbbr[7][8] = {};
    char m_dayNames2[7][32] = {};
    char m_dayAbbr2[7][8] = {};
};

Locale& TheLocale();

// The input-method library the view would place its composition window
// with. Nothing is loaded: the view then places none.
class CWSImmLib {
public:
    CWSImmLib() = default;
    bool IsBound() const { return m_library != nullptr; }

private:
    void* m_library = nullptr;
};
