// printf-style formatting into a caller's buffer of the given size. The text
// is cut to fit and always terminated; the answer is the length stored.
#pragma once

#include <cstdarg>
#include <cstddef>

int FormatText(char* buffer, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int FormatTextV(char* buffer, std::size_t size, const char* format, va_list args);
