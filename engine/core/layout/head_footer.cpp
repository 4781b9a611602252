/*
 * Turns a header or footer text with "&" codes into left, centre and right sections and draws
 * them. PageFields gathers the values the codes stand for, ParseHeadFooter expands them into the
 * sections, each with one font and one text, and DrawHeadFooter parses, measures and draws. Dates
 * and times pass through the number formatter's shared output, so they are copied out before the
 * next value is formatted.
 */
#include "engine/core/layout/head_footer.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/framework/date_time.h"
#include "engine/core/framework/errors.h"
#include "engine/core/framework/trace_log.h"
#include "engine/core/layout/view_info.h"
#include "engine/core/numfmt/fmt_out.h"
#include "engine/core/numfmt/num_fmt.h"
#include "platform/gdi/dc.h"

#include <cctype>
#include <cstring>

namespace {
// The engine's locale writes offsets with these signs.
constexpr char kPlusSign = '+';
constexpr char kMinusSign = '-';
constexpr size_t kMaxFaceBytes = 31;
// Nine digits keep the offset far inside long long. Further digits stay in the text:
// "&P+1234567890" adds 123456789 and then prints "0".
constexpr int kMaxOffsetDigits = 9;

// A plain comparison also accepts negative char values, which std::isdigit does not.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "&P", optionally followed by a sign and digits: the page number moved by
// that offset. `at` points after the "P" and moves past what was used.
std::string PageText(const char*& at, int page) {
    long long value = page;
    const char sign = *at;
    // The sign is used up only when a digit follows: on page 3, "&P-5" gives "-2", while "&P-x"
    // gives "3-x". Reading at[1] stays within the text because at[0] is a sign, not the
    // terminator.
    if ((sign == kPlusSign || sign == kMinusSign) && IsDigit(at[1])) {
        long long offset = 0;
        const char* digit = at + 1;
        for (int n = 0; n < kMaxOffsetDigits && IsDigit(*digit); ++n, ++digit)
            offset = offset * 10 + (*digit - '0');
        value += sign == kPlusSign ? offset : -offset;
        at = digit;
    }
    if (value < 0)
        return std::string(1, kMinusSign) + std::to_string(-value);
    return std::to_string(value);
}

// Gives an empty string when the book or the format entry is missing or when formatting fails, so
// the field just vanishes from the text.
std::string FormatSerial(CWBBook* book, int formatIndex, double serial) {
    if (book == nullptr)
        return {};
    const auto* entry =
        static_cast<const CWBNumFmtElement*>(book->GetNumFmtTable().Get(formatIndex));
    if (entry == nullptr)
        return {};
    FmtOutReset();
    if (!entry->m_entry.format.Format(FmtValue::Number(serial)))
        return {};
    const FmtOutput& out = FmtOut();
    return std::string(out.text, static_cast<size_t>(out.length));
}
} // namespace

// Example: "&LPage &P of &N&R&D" on page 2 of 5 puts "Page 2 of 5" on the left and the date on the
// right. Earlier contents of the sections are discarded.
void ParseHeadFooter(const char* text, const HeadFooterFields& fields, const CWBFont& base,
                     HeadFooterSection (&sections)[kHeadFooterParts]) {
    for (HeadFooterSection& section : sections) {
        section.font.Assign(base);
        section.text.clear();
    }
    // Text before the first section code belongs to the centre.
    HeadFooterSection* current = &sections[kHeadFooterCentre];
    // Font codes take effect only while this is true. A code such as "&P" or "&&" clears it, a
    // section code sets it again, and plain characters leave it alone. As a section has one font,
    // "ab&Bcd" makes all four letters bold.
    bool formatting = true;
    const char* at = text != nullptr ? text : "";
    while (*at != '\0') {
        if (*at != '&') {
            current->text += *at++;
            continue;
        }
        ++at;
        const char code = *at;
        // A single "&" at the very end is dropped.
        if (code == '\0')
            break;
        ++at;
        switch (std::toupper(static_cast<unsigned char>(code))) {
        case 'L':
            current = &sections[kHeadFooterLeft];
            formatting = true;
            break;
        case 'C':
            current = &sections[kHeadFooterCentre];
            formatting = true;
            break;
        case 'R':
            current = &sections[kHeadFooterRight];
            formatting = true;
            break;
        case '&':
            current->text += '&';
            formatting = false;
            break;
        case 'A':
            current->text += fields.sheetName;
            formatting = false;
            break;
        case 'F':
            current->text += fields.bookName;
            formatting = false;
            break;
        case 'P':
            current->text += PageText(at, fields.page);
            formatting = false;
            break;
        case 'N':
            current->text += std::to_string(fields.pageCount);
            break;
        case 'D':
            current->text += fields.dateText;
            formatting = false;
            break;
        case 'T':
            current->text += fields.timeText;
            formatting = false;
            break;
        case 'B':
        case 'I':
        case 'U':
        case 'S': {
            static constexpr struct {
                char code;
                WORD bit;
            } kStyles[] = {{'B', CWBFont::kBold},
                           {'I', CWBFont::kItalic},
                           {'U', CWBFont::kUnderline},
                           {'S', CWBFont::kStrikeOut}};
            // Styles are only switched on; a second "&B" leaves the section bold.
            for (const auto& style : kStyles)
                if (formatting && style.code == std::toupper(static_cast<unsigned char>(code)))
                    current->font.SetStyleBit(style.bit, true);
            break;
        }
        case '"': {
            const char* end = std::strchr(at, '"');
            // A name without a closing quote runs to the end of the text. It is skipped in full
            // even when it is cut for the font or ignored, so no part of it is printed.
            const size_t length = end != nullptr ? size_t(end - at) : std::strlen(at);
            if (formatting)
                current->font.SetName(std::string(at, std::min(length, kMaxFaceBytes)).c_str());
            at += length;
            if (*at == '"')
                ++at;
            break;
        }
        default:
            if (IsDigit(code)) {
                // At most two digits are taken: "&125" sets 12 points, stored as height 240, and
                // the "5" becomes text.
                int points = code - '0';
                if (IsDigit(*at))
                    points = points * 10 + (*at++ - '0');
                if (formatting)
                    current->font.SetHeight(static_cast<WORD>(points * 20));
            }
            // E, H, O, X, Y and anything else: ignored.
            break;
        }
    }
}

HeadFooterFields PageFields(ViewInfo& info, int page, int pageCount) {
    HeadFooterFields fields;
    fields.page = page;
    fields.pageCount = pageCount;
    if (info.Sheet() != nullptr)
        fields.sheetName = info.Sheet()->GetName();
    if (info.Book() != nullptr)
        fields.bookName = info.Book()->GetBookName().GetString();
    CWBDateTime& clock = SharedClock();
    // The clock is read once, so the date and the time describe the same moment.
    clock.SetCurrentDateTime();
    clock.ToSerial();
    const double now = clock.serial;
    fields.dateText = FormatSerial(info.Book(), 14, now);
    fields.timeText = FormatSerial(info.Book(), 18, now);
    return fields;
}

// For a header y is the top edge of the text, for a footer the bottom edge.
void ViewInfo::DrawHeadFooter(bool footer, int left, int right, int y, const char* text,
                              const HeadFooterFields& fields) {
    TraceLog("ViewInfo", "Draw head footer starts");
    if (text == nullptr || *text == '\0' || Font(0) == nullptr) {
        TraceLog("ViewInfo", "Draw head footer end");
        return;
    }
    if (!SaveState())
        return;
    try {
        HeadFooterSection sections[kHeadFooterParts];
        ParseHeadFooter(text, fields, *Font(0), sections);
        static constexpr UINT kAlign[kHeadFooterParts] = {DT_LEFT, DT_CENTER, DT_RIGHT};
        for (int part = 0; part < kHeadFooterParts; ++part) {
            HeadFooterSection& section = sections[part];
            if (section.text.empty())
                continue;
            SelectFont(section.font);
            // DT_NOPREFIX keeps an "&" that came from "&&" or a sheet name from being taken as an
            // underline mark. Measuring and drawing share these flags so that the line breaks, and
            // thus the height, agree.
            const UINT format = kAlign[part] | DT_WORDBREAK | DT_NOPREFIX;
            const int length = static_cast<int>(section.text.size());
            RECT box{left, 0, right, 0};
            // DT_CALCRECT only measures and may change the box's sides, so left and right are set
            // again below.
            DrawText(m_dc.m_hDC, section.text.c_str(), length, &box, format | DT_CALCRECT);
            const int height = box.bottom - box.top;
            box.left = left;
            box.right = right;
            // A footer grows upwards: with y 1000 and height 40 it covers 960 to 1000.
            box.top = footer ? y - height : y;
            box.bottom = box.top + height;
            if (IsPrinting())
                SetBackColour(RGB(255, 255, 255));
            DrawText(m_dc.m_hDC, section.text.c_str(), length, &box, format);
        }
    } catch (const CWSException&) {
        // The page goes on printing without it.
    }
    // Reached after a caught CWSException too, so the section's font and colours do not carry over
    // into later drawing.
    RestoreState();
    TraceLog("ViewInfo", "Draw head footer end");
}
