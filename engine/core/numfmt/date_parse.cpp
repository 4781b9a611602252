#include "engine/core/numfmt/date_parse.h"

#include "engine/core/framework/date_time.h"
#include "engine/core/framework/locale.h"
#include "engine/core/framework/str_ops.h"
#include "engine/core/numfmt/date_names.h"
#include "engine/core/numfmt/date_serial.h"
#include "platform/nls.h"

#include <algorithm>
#include <vector>

namespace {
using S = DateStep;

DatePattern Make(std::initializer_list<DateStep> steps, int format) {
    DatePattern p{};
    p.steps.fill(S::End);
    std::copy(steps.begin(), steps.end(), p.steps.begin());
    p.impliedFormat = format;
    return p;
}

// The three date parts of a full date in the regional order.
std::vector<DateStep> DateParts(DateOrder order) {
    switch (order) {
    case DateOrder::DayMonthYear:
        return {S::Day, S::DateSep, S::Month, S::DateSep, S::Year};
    case DateOrder::YearMonthDay:
        return {S::Year, S::DateSep, S::Month, S::DateSep, S::Day};
    default:
        return {S::Month, S::DateSep, S::Day, S::DateSep, S::Year};
    }
}

DatePattern Join(const std::vector<DateStep>& front, std::initializer_list<DateStep> back,
                 int format) {
    std::vector<DateStep> steps = front;
    steps.insert(steps.end(), back.begin(), back.end());
    DatePattern p{};
    p.steps.fill(S::End);
    std::copy(steps.begin(), steps.end(), p.steps.begin());
    p.impliedFormat = format;
    return p;
}

// Moves the AM/PM step in front of the first hour step.
void MarkerFirst(DatePattern& p) {
    auto begin = p.steps.begin();
    auto end = std::find(begin, p.steps.end(), S::End);
    auto marker = std::find(begin, end, S::AmPm);
    auto hour = std::find(begin, end, S::Hour);
    if (marker == end || hour == end)
        return;
    std::rotate(hour, marker, marker + 1);
}

class Parser {
public:
    Parser(CWBDateTime& dt, const char* text, bool dotDecimal)
        : m_dt(dt), m_text(text), m_dot(dotDecimal) {}

    bool Run(const DatePattern& pattern) {
        Reset();
        for (DateStep step : pattern.steps) {
            SkipBlanks();
            if (!Step(step))
                return false;
            if (step == S::End)
                return Finish();
        }
        return false;
    }

private:
    void Reset() {
        m_p = m_text;
        m_dt.month = 1;
        m_dt.day = 1;
        m_dt.year = SharedClock().year;
        m_dt.hour = m_dt.hour12 = m_dt.minute = m_dt.second = m_dt.millisecond = 0;
        m_marker = 0;
        m_hasDate = false;
    }

    void SkipBlanks() {
        while (*m_p == ' ')
            ++m_p;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    // Steps over one of the given characters; a regional separator that is
    // not set (0) never matches the end of the text.
    bool Accept(char a, char b, WCHAR regional) {
        if (*m_p == '\0')
            return false;
        if (*m_p != a && *m_p != b && *m_p != static_cast<char>(regional))
            return false;
        ++m_p;
        return true;
    }
    static bool IsLetter(char c) {
        return StrOps().IsType(static_cast<unsigned char>(c), C1_ALPHA);
    }

    bool Number(int& value) {
        if (!IsDigit(*m_p))
            return false;
        value = 0;
        while (IsDigit(*m_p)) {
            value = value * 10 + (*m_p++ - '0');
            if (value > 32767)
                return false;
        }
        return true;
    }

    // A whole word among names[1..count]; its index, or 0.
    int Word(const char* const* names, int count) {
        if (!IsLetter(*m_p))
            return 0;
        for (int i = 1; i <= count; ++i) {
            const char* name = names[i];
            if (name == nullptr || *name == '\0')
                continue;
            const char* after = StrOps().SkipPrefixNoCase(name, m_p);
            if (after != nullptr && !IsLetter(*after)) {
                m_p = after;
                return i;
            }
        }
        return 0;
    }

    bool Ranged(SHORT& field, int low, int high) {
        int v = 0;
        if (!Number(v) || v < low || v > high)
            return false;
        field = static_cast<SHORT>(v);
        return true;
    }

    void SetHour12() {
        int h = m_dt.hour;
        m_dt.hour12 = static_cast<SHORT>(h == 0 ? 12 : (h > 12 ? h - 12 : h));
    }

    bool Seconds(int high) {
        if (!Ranged(m_dt.second, 0, high))
            return false;
        const Locale& locale = TheLocale();
        char point = m_dot ? '.' : static_cast<char>(locale.m_decimalSep);
        if (*m_p != '\0' && *m_p == point && IsDigit(m_p[1])) {
            ++m_p;
            int ms = 0;
            int digits = 0;
            while (IsDigit(*m_p)) {
                if (digits < 3)
                    ms = ms * 10 + (*m_p - '0');
                else if (digits == 3 && *m_p >= '5')
                    ++ms;
                ++digits;
                ++m_p;
            }
            for (; digits < 3; ++digits)
                ms *= 10;
            m_dt.millisecond = static_cast<SHORT>(ms);
        }
        return true;
    }

    bool Marker() {
        if (!IsLetter(*m_p))
            return false;
        const DateNameTables& t = DateNames();
        for (int i = 0; i < 3; ++i) {
            for (int side = 0; side < 2; ++side) {
                const char* name = t.designators[i + 3 * side];
                if (*name == '\0')
                    continue;
                const char* after = StrOps().SkipPrefixNoCase(name, m_p);
                if (after != nullptr && !IsLetter(*after)) {
                    m_p = after;
                    m_marker = side == 0 ? 1 : 2;
                    return true;
                }
            }
        }
        return false;
    }

    bool Step(DateStep step) {
        const Locale& locale = TheLocale();
        const DateNameTables& t = DateNames();
        int v = 0;
        switch (step) {
        case S::Month:
            m_hasDate = true;
            return Ranged(m_dt.month, 1, 12);
        case S::MonthAbbr:
        case S::MonthName: {
            m_hasDate = true;
            int m = Word(step == S::MonthAbbr ? t.monthAbbr : t.monthNames, 12);
            if (m == 0)
                return false;
            m_dt.month = static_cast<SHORT>(m);
            return true;
        }
        case S::Day:
            m_hasDate = true;
            return Ranged(m_dt.day, 1, 31);
        case S::Year: {
            m_hasDate = true;
            if (!Number(v))
                return false;
            v = ExpandYear(v);
            if (v < 1900 || v > 9999)
                return false;
            m_dt.year = static_cast<SHORT>(v);
            return true;
        }
        case S::Hour:
            if (!Ranged(m_dt.hour, 0, 23))
                return false;
            SetHour12();
            return true;
        case S::ElapsedHour:
            if (!Ranged(m_dt.hour, 0, 32767))
                return false;
            SetHour12();
            return true;
        case S::Minute:
            return Ranged(m_dt.minute, 0, 59);
        case S::ElapsedMinute:
            return Ranged(m_dt.minute, 0, 32767);
        case S::Second:
            return Seconds(59);
        case S::ElapsedSecond:
            return Seconds(32767);
        case S::AmPm:
            return Marker();
        case S::DateSep:
            return Accept('-', '/', locale.m_dateSep);
        case S::TimeSep:
            return Accept(':', ':', locale.m_timeSep);
        case S::Comma:
            if (*m_p != ',')
                return false;
            ++m_p;
            return true;
        case S::End:
            return *m_p == '\0';
        }
        return false;
    }

    bool Finish() {
        if (m_dt.month >= 1 && m_dt.month <= 12 && m_dt.day > DaysInMonth(m_dt.year, m_dt.month))
            return false;
        if (m_marker != 0) {
            if (m_dt.hour < 1 || m_dt.hour > 12)
                return false;
            m_dt.hour12 = m_dt.hour;
            if (m_marker == 2 && m_dt.hour < 12)
                m_dt.hour = static_cast<SHORT>(m_dt.hour + 12);
            if (m_marker == 1 && m_dt.hour == 12)
                m_dt.hour = 0;
        }
        if (!m_hasDate)
            m_dt.month = m_dt.day = m_dt.year = 0;
        return true;
    }

    CWBDateTime& m_dt;
    const char* m_text;
    const char* m_p = nullptr;
    bool m_dot;
    int m_marker = 0; // 1 AM, 2 PM
    bool m_hasDate = false;
};
} // namespace

DatePatternTable BuildDatePatterns(DateOrder order, bool markerFirst) {
    const std::vector<DateStep> date = DateParts(order);
    const std::vector<DateStep> monthDay =
        order == DateOrder::DayMonthYear ? std::vector<DateStep>{S::Day, S::DateSep, S::Month}
                                         : std::vector<DateStep>{S::Month, S::DateSep, S::Day};
    DatePatternTable t = {
        Join(date, {}, 14),
        Make({S::Day, S::DateSep, S::MonthAbbr, S::DateSep, S::Year}, 15),
        Make({S::Day, S::DateSep, S::MonthName, S::DateSep, S::Year}, 15),
        Make({S::Day, S::DateSep, S::MonthAbbr}, 16),
        Make({S::Day, S::DateSep, S::MonthName}, 16),
        Make({S::MonthName, S::DateSep, S::Year}, 17),
        Make({S::MonthAbbr, S::DateSep, S::Year}, 17),
        Make({S::Hour, S::TimeSep, S::Minute, S::AmPm}, 18),
        Make({S::Hour, S::TimeSep, S::Minute, S::TimeSep, S::Second, S::AmPm}, 19),
        Make({S::Hour, S::TimeSep, S::Minute}, 20),
        Make({S::Hour, S::TimeSep, S::Minute, S::TimeSep, S::Second}, 21),
        Join(date, {S::Hour, S::TimeSep, S::Minute}, 22),
        Join(date, {S::Hour, S::TimeSep, S::Minute, S::TimeSep, S::Second}, 22),
        Join(date, {S::Hour, S::TimeSep, S::Minute, S::AmPm}, 22),
        Join(date, {S::Hour, S::TimeSep, S::Minute, S::TimeSep, S::Second, S::AmPm}, 22),
        Make({S::MonthName, S::Day, S::Comma, S::Year}, 15),
        Make({S::MonthAbbr, S::Day, S::Comma, S::Year}, 15),
        Join(monthDay, {}, 14),
        Make({S::Month, S::DateSep, S::Year}, 14),
        Make({S::Hour, S::AmPm}, 18),
        Make({S::ElapsedHour, S::TimeSep, S::Minute}, 46),
        Make({S::ElapsedHour, S::TimeSep, S::Minute, S::TimeSep, S::Second}, 46),
        Make({S::Hour, S::TimeSep, S::ElapsedMinute}, 0),
        Make({S::Hour, S::TimeSep, S::Minute, S::TimeSep, S::ElapsedSecond}, 0),
        Make({S::ElapsedMinute, S::TimeSep, S::Second}, 47),
        Make({S::Minute, S::TimeSep, S::ElapsedSecond}, 47),
    };
    if (markerFirst)
        for (int i : {7, 8, 13, 14, 19})
            MarkerFirst(t[static_cast<std::size_t>(i)]);
    return t;
}

const DatePatternTable& RegionalDatePatterns() {
    static const DatePatternTable table = [] {
        const Locale& locale = TheLocale();
        DateOrder order = DateOrder::MonthDayYear;
        if (locale.m_moreFlags & 0x02)
            order = DateOrder::DayMonthYear;
        else if (locale.m_moreFlags & Locale::kDateFlag2)
            order = DateOrder::YearMonthDay;
        return BuildDatePatterns(order, (locale.m_flags & Locale::kMarkerFirst) != 0);
    }();
    return table;
}

bool ParseDateText(CWBDateTime& dt, const DatePatternTable& patterns, const char* text,
                   bool dotDecimal, int* impliedFormat) {
    if (text == nullptr)
        return false;
    Parser parser(dt, text, dotDecimal);
    for (const DatePattern& pattern : patterns) {
        if (parser.Run(pattern)) {
            if (impliedFormat != nullptr)
                *impliedFormat = pattern.impliedFormat;
            return true;
        }
    }
    return false;
}

bool CWBDateTime::ParseText(const char* text, bool dotDecimal, int* impliedFormat) {
    return ParseDateText(*this, RegionalDatePatterns(), text, dotDecimal, impliedFormat);
}
