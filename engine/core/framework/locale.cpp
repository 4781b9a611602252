#include "engine/core/framework/locale.h"

#include "engine/core/framework/format_text.h"
#include "engine/core/framework/gui_font.h"
#include "engine/core/framework/trace_log.h"

#include <cstring>

namespace {
constexpr const char* kMonths[12] = {"January",   "February", "March",    "April",
                                     "May",       "June",     "July",     "August",
                                     "September", "October",  "November", "December"};
constexpr const char* kDays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};

// The first `most` characters of text at most, always ended.
template <std::size_t N>
void CopyEnded(char (&field)[N], const char* text, std::size_t most = N - 1) {
    const std::size_t length = strnlen(text, most);
    std::memcpy(field, text, length);
    field[length] = '\0';
}

template <std::size_t N> void Set(char (&field)[N], const char* text) {
    CopyEnded(field, text);
}

template <std::size_t N> void Abbreviate(char (&field)[N], const char* name) {
    static_assert(N > 3);
    CopyEnded(field, name, 3);
}

void Trace(const char* step) {
    TraceLog("Locale::Init", step);
}
} // namespace

Locale& TheLocale() {
    static Locale locale;
    return locale;
}

Locale::Locale() : m_thousandsSep(u','), m_decimalSep(u'.'), m_listSep(u',') {
    Set(m_listSepText, ",");
    Set(m_currency, "$");
    Set(m_am, "AM");
    Set(m_pm, "PM");
    m_currencyWide[0] = u'$';
}

int Locale::Init() {
    Trace("Unit Measure");
    m_uiCharset = GetDefaultGuiCharset();
    m_uiFontHeight = GetDefaultGuiFontHeight();
    m_flags |= kInitialised;

    Trace("Language");
    Set(m_language, "ENU");
    m_moreFlags &= static_cast<BYTE>(~kLanguageFlag3);
    Trace("Listing");
    m_listSep = u',';
    Set(m_listSepText, ",");

    Trace("Numbering");
    m_thousandsSep = u',';
    m_decimalSep = u'.';

    Trace("Currency");
    m_currencyDecimals = 2;
    Set(m_currency, "$");
    m_currencyLength = static_cast<WORD>(std::strlen(m_currency));
    for (int i = 0; i <= m_currencyLength; ++i)
        m_currencyWide[i] = static_cast<unsigned char>(m_currency[i]);
    m_currencyWideLength = m_currencyLength;

    Trace("Negative Currency");
    m_flags &= static_cast<BYTE>(~kCurrencyBits);
    Trace("Currency Formats");
    const bool spaced = (m_flags & kCurrencySpaced) != 0;
    const bool before = spaced && (m_flags & kCurrencySpaceBefore) != 0;
    const bool after = spaced && !before;
    FormatText(m_positiveCurrency, sizeof m_positiveCurrency, "%s\"%s\"%s", before ? "\\ " : "",
               m_currency, after ? "\\ " : "");
    FormatText(m_negativeCurrency, sizeof m_negativeCurrency, "%s%%s%s", before ? "\\ " : "",
               after ? "\\ " : "");

    Trace("Time");
    m_moreFlags |= kTimeFlag4;
    m_flags &= static_cast<BYTE>(~kMarkerFirst);
    FormatText(m_amPm, sizeof m_amPm, "%s/%s", m_am, m_pm);
    const bool markerFirst = (m_flags & kMarkerFirst) != 0;
    FormatText(m_timeMarker, sizeof m_timeMarker, "%s%s%s", markerFirst ? "" : " ", m_amPm,
               markerFirst ? " " : "");
    m_flags &= static_cast<BYTE>(~kTimeFlag6);
    m_timeSep = u':';

    Trace("Date");
    Set(m_shortDate, "yyyy/M/d");
    m_moreFlags |= kDateFlag2;
    m_dateSep = u'/';

    Trace("Month Full Name");
    for (int m = 0; m < 12; ++m)
        Set(m_monthNames[m], kMonths[m]);
    Trace("Month Abbr.");
    for (int m = 0; m < 12; ++m)
        Abbreviate(m_monthAbbr[m], kMonths[m]);
    Trace("Day Full Name");
    for (int d = 0; d < 7; ++d)
        Set(m_dayNames[d], kDays[d]);
    Trace("Day Abbr.");
    for (int d = 0; d < 7; ++d)
        Abbreviate(m_dayAbbr[d], kDays[d]);
    std::memset(m_dayNames2, 0, sizeof m_dayNames2);
    std::memset(m_dayAbbr2, 0, sizeof m_dayAbbr2);
    return 1;
}
