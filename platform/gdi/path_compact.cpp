// PathCompactPath: a path shortened to a width with "..." for the end of
// its folder part, measured in the DC's font.
#include "platform/gdi/dc.h"

#include <cstring>
#include <string>

namespace {

bool fits(HDC dc, const std::string& text, UINT width) {
    SIZE size{0, 0};
    if (!GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size))
        return false;
    return static_cast<UINT>(size.cx) <= width;
}

} // namespace

BOOL PathCompactPath(HDC dc, LPSTR path, UINT width) {
    SIZE probe{0, 0};
    if (!dc || !path || !GetTextExtentPoint32(dc, "", 0, &probe))
        return FALSE;
    const std::string whole(path);
    if (fits(dc, whole, width))
        return TRUE;
    const size_t separator = whole.find_last_of("\\/");
    if (separator == std::string::npos || separator == 0)
        return TRUE;
    const std::string file = whole.substr(separator); // with its separator
    const std::string dots = "...";
    // The longest start of the folder part that fits before "..." and the
    // file name; none fits: "..." and the file name alone.
    std::string chosen = dots + file;
    for (size_t keep = separator; keep-- > 0;) {
        std::string candidate = whole.substr(0, keep) + dots + file;
        if (candidate.size() < whole.size() && fits(dc, candidate, width)) {
            chosen = std::move(candidate);
            break;
        }
    }
    if (chosen.size() < whole.size())
        std::memcpy(path, chosen.c_str(), chosen.size() + 1);
    return TRUE;
}
