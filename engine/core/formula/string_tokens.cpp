#include "engine/core/formula/string_tokens.h"

#include "engine/core/framework/conversions.h"

#include <cstring>

namespace {
int CopyToken(const BYTE* token, int size, BYTE* out, int room) {
    if (size > room)
        return -1;
    std::memcpy(out, token, static_cast<std::size_t>(size));
    return size;
}

int StringFileToEngine(const BYTE* token, BYTE* out, int room) {
    int count = token[1];
    BYTE option = token[2];
    const BYTE* chars = token + 3 + ((option & 0x08) ? 2 : 0) + ((option & 0x04) ? 4 : 0);
    bool wide = (option & 0x01) != 0;
    BYTE text[255];
    int length = 0;
    for (int i = 0; i < count; ++i) {
        WCHAR unit = wide ? ReadWord(chars + 2 * i) : chars[i];
        char bytes[2];
        int n = WideToChar(unit, bytes);
        if (n <= 0) {
            bytes[0] = '?';
            n = 1;
        }
        if (length + n > 255)
            break;
        std::memcpy(text + length, bytes, static_cast<std::size_t>(n));
        length += n;
    }
    if (2 + length > room)
        return -1;
    out[0] = token[0];
    out[1] = static_cast<BYTE>(length);
    std::memcpy(out + 2, text, static_cast<std::size_t>(length));
    return 2 + length;
}

int StringEngineToFile(const BYTE* token, BYTE* out, int room) {
    int length = token[1];
    const BYTE* text = token + 2;
    WCHAR units[255];
    bool wide = false;
    for (int i = 0; i < length; ++i) {
        units[i] = CharToWide(text[i]);
        if (units[i] > 0xFF)
            wide = true;
    }
    int size = 3 + length * (wide ? 2 : 1);
    if (size > room)
        return -1;
    out[0] = token[0];
    out[1] = static_cast<BYTE>(length);
    out[2] = wide ? 1 : 0;
    for (int i = 0; i < length; ++i) {
        if (wide)
            WriteWord(out + 3 + 2 * i, units[i]);
        else
            out[3 + i] = static_cast<BYTE>(units[i]);
    }
    return size;
}
} // namespace

int CWBTrailingDataSource::ToEngine(const BYTE* token, int size, BYTE* out, int room) {
    const int data = pos != nullptr ? TrailingDataSize(BaseCode(*token), pos, end) : -1;
    const int taken = data < 0 ? 0 : data; // a file that lacks it: the token alone
    if (size + 2 + taken > room)
        return -1;
    std::memcpy(out, token, static_cast<std::size_t>(size));
    WriteWord(out + size, static_cast<WORD>(taken));
    if (taken > 0)
        std::memcpy(out + size + 2, pos, static_cast<std::size_t>(taken));
    if (data < 0)
        pos = end; // later tokens' data cannot be found either
    else
        pos += taken;
    return size + 2 + taken;
}

int TrailingDataToFile(const BYTE* token, int size, BYTE* out, int room, std::string* extra) {
    const int operand = 1 + FixedOperandSize(BaseCode(*token));
    if (extra == nullptr || operand > room || size < operand + 2)
        return -1;
    std::memcpy(out, token, static_cast<std::size_t>(operand));
    extra->append(reinterpret_cast<const char*>(token + operand + 2),
                  static_cast<std::size_t>(size - operand - 2));
    return operand;
}

int TokensFileToEngine(const BYTE* in, int length, BYTE* out, int capacity, const BYTE* extra,
                       int extraLength) {
    CWBTrailingDataSource data{extra, extra != nullptr ? extra + extraLength : nullptr};
    return RewriteTokens(in, length, TokenForm::kFile, out, capacity,
                         [&data](const BYTE* token, int size, BYTE* o, int room) {
                             if (BaseCode(*token) == ptgStr)
                                 return StringFileToEngine(token, o, room);
                             if (HasTrailingData(BaseCode(*token)))
                                 return data.ToEngine(token, size, o, room);
                             return CopyToken(token, size, o, room);
                         });
}

int TokensEngineToFile(const BYTE* in, int length, BYTE* out, int capacity, std::string* extra) {
    return RewriteTokens(in, length, TokenForm::kEngine, out, capacity,
                         [extra](const BYTE* token, int size, BYTE* o, int room) {
                             if (BaseCode(*token) == ptgStr)
                                 return StringEngineToFile(token, o, room);
                             if (HasTrailingData(BaseCode(*token)))
                                 return TrailingDataToFile(token, size, o, room, extra);
                             return CopyToken(token, size, o, room);
                         });
}
