#include "engine/core/framework/format_text.h"

#include <cstdio>

int FormatTextV(char* buffer, std::size_t size, const char* format, va_list args) {
    if (buffer == nullptr || size == 0)
        return 0;
    int wanted = std::vsnprintf(buffer, size, format, args);
    if (wanted < 0) {
        buffer[0] = '\0';
        return 0;
    }
    return static_cast<std::size_t>(wanted) < size ? wanted : static_cast<int>(size - 1);
}

int FormatText(char* buffer, std::size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = FormatTextV(buffer, size, format, args);
    va_end(args);
    return n;
}
