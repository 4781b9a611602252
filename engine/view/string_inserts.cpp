#include "engine/view/string_inserts.h"

#include "engine/core/framework/res_string.h"

#include <cstring>
#include <string_view>

namespace {
// What the "%" sequence at text gives, and how many bytes it takes.
std::string_view Expand(const char* text, const char* insert1, const char* insert2, int* used) {
    *used = text[1] != '\0' ? 2 : 1;
    if (text[1] == '%')
        return "%";
    if (text[1] == '1' && insert1 != nullptr)
        return insert1;
    if (text[1] == '2' && insert2 != nullptr)
        return insert2;
    return std::string_view(text, static_cast<size_t>(*used));
}
} // namespace

int FormatStringInserts(char* dest, int size, const char* text, const char* insert1,
                        const char* insert2) {
    if (text == nullptr)
        text = "";
    int length = 0;
    if (dest != nullptr) {
        if (size <= 0)
            return -1;
        dest[0] = '\0';
    }
    while (*text != '\0') {
        std::string_view piece;
        int used = 0;
        if (*text == '%') {
            piece = Expand(text, insert1, insert2, &used);
        } else {
            used = static_cast<int>(std::strcspn(text, "%"));
            piece = std::string_view(text, static_cast<size_t>(used));
        }
        int pieceLength = static_cast<int>(piece.size());
        if (dest != nullptr) {
            if (length + pieceLength + 1 > size)
                return -1;
            std::memcpy(dest + length, piece.data(), piece.size());
            dest[length + pieceLength] = '\0';
        }
        length += pieceLength;
        text += used;
    }
    return length;
}

int FormatResString(char* dest, int size, UINT stringId, const char* insert1, const char* insert2) {
    CString text;
    LoadEngineString(stringId, text);
    return FormatStringInserts(dest, size, text.GetString(), insert1, insert2);
}
