// Text that arrives from response files, data files and what the user
// typed: the splitters, the marker search, the field rules and the amount
// and date readers must end and stay inside their text for any bytes.
// Input: text, then optionally "\n" begin marker (also the delimiter and
// program identifier), then "\n" end marker.
#include "Sundry/Sundry.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace sundry;

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

std::string_view NextPart(std::string_view& rest) {
    const auto cut = rest.find('\n');
    const std::string_view part = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    return part;
}

void SearchMarkers(CString& text, const CString& begin, const CString& end, int selector) {
    for (int rest = 0; rest <= 1; ++rest)
        for (int caseSensitive = 0; caseSensitive <= 1; ++caseSensitive) {
            int position = selector % 3 - 1;
            const CString piece = GetSubString(text, begin, end, &position, rest, caseSensitive);
            Require(piece.GetLength() <= text.GetLength());
            Require(position >= -1 && position <= text.GetLength());
            // A caller's loop that steps past each begin marker ends.
            int steps = 0;
            for (int at = 0; at != -1; ++steps) {
                Require(steps <= text.GetLength() + 1);
                GetSubString(text, begin, end, &at, rest, caseSensitive);
                if (at != -1)
                    at += begin.GetLength() > 0 ? begin.GetLength() : 1;
            }
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    CString text(NextPart(rest));
    const CString begin(NextPart(rest));
    const CString end(NextPart(rest));
    const int selector = size > 0 ? data[0] : 0;

    CStringArray items;
    for (const CString& delimiter : {begin, CString(","), CString()}) {
        GetArrayFromCSVString(text, items, delimiter);
        Require(items.GetSize() <= text.GetLength() + 1);
        GetArrayFromString(text, items, delimiter);
        Require(items.GetSize() <= text.GetLength() + 1);
    }
    SplitStringToArray(text, items, selector - 128);
    SearchMarkers(text, begin, end, selector);

    CString message;
    for (int kind = 0; kind <= 3; ++kind)
        VerifyInput(text, kind, &message);
    IsValidBusinessNumber(text, begin);
    Require(!FormatCurrency(text, selector & 1).IsEmpty());
    Require(!FormatCurrency64(text).IsEmpty());
    for (int order = 0; order <= 3; ++order) {
        const CString date = ConvertToStandardDate(text, order);
        Require(date.IsEmpty() || date.GetLength() == 10 || date == text);
    }
    return 0;
}
