#include "engine/core/book/find_in_text.h"

#include "engine/core/framework/str_ops.h"

int FindInText(const char* pattern, const char* text, int start, int flags) {
    if (pattern == nullptr || text == nullptr)
        return -1;
    const CWSStrOps& ops = StrOps();
    const bool withCase = (flags & 0x01) != 0;
    if ((flags & 0x02) != 0)
        return (withCase ? ops.Compare(text, pattern) : ops.CompareNoCase(text, pattern)) == 0 ? 1
                                                                                               : 0;
    if (start < 0 || start > ops.Length(text))
        return -1;
    const char* found =
        withCase ? ops.Find(text + start, pattern) : ops.FindNoCase(text + start, pattern);
    return found != nullptr ? static_cast<int>(found - text) : -1;
}
