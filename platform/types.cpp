// The sizes the file formats depend on are checked where the layer is built.
#include "platform/types.h"

#include <type_traits>

static_assert(sizeof(BYTE) == 1 && sizeof(WORD) == 2 && sizeof(DWORD) == 4);
static_assert(sizeof(LONG) == 4 && sizeof(UINT) == 4 && sizeof(BOOL) == 4);
static_assert(sizeof(WPARAM) == sizeof(void*) && sizeof(LPARAM) == sizeof(void*));
static_assert(sizeof(RECT) == 16 && sizeof(POINT) == 8 && sizeof(SIZE) == 8);
static_assert(sizeof(WCHAR) == 2);
static_assert(std::is_convertible_v<HPEN, HGDIOBJ> && std::is_convertible_v<HBITMAP, HGDIOBJ>);
static_assert(!std::is_convertible_v<HPEN, HBRUSH> && !std::is_convertible_v<HDC, HWND>);
