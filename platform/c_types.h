/* The scalar types, opaque handles and geometry that a C program shares with
 * the platform layer: valid C11 and C++, so a public C header (the worksheet
 * engine's) can use them and a C++ program that also includes
 * platform/types.h sees one definition of each. LONG and DWORD are 32 bits
 * even on a 64-bit Linux, as the file formats and arithmetic expect. */
#ifndef PLATFORM_C_TYPES_H
#define PLATFORM_C_TYPES_H

#include <stddef.h>
#include <stdint.h>

typedef int BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef unsigned int UINT;
typedef int INT;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef uintptr_t UINT_PTR;
typedef intptr_t INT_PTR;
typedef uintptr_t DWORD_PTR;
typedef DWORD COLORREF;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

/* Calling conventions of the Windows interfaces: x86-64 has one. */
#ifndef CALLBACK
#define CALLBACK
#endif
#ifndef WINAPI
#define WINAPI
#endif

/* Handles are distinct opaque pointer types, so one kind cannot be passed
 * where another is expected. */
#define PLATFORM_DECLARE_HANDLE(name)                                                              \
    struct name##__ {                                                                              \
        int unused;                                                                                \
    };                                                                                             \
    typedef struct name##__* name
PLATFORM_DECLARE_HANDLE(HWND);
PLATFORM_DECLARE_HANDLE(HINSTANCE);
PLATFORM_DECLARE_HANDLE(HGLOBAL__HANDLE);
PLATFORM_DECLARE_HANDLE(HKEY);
/* Drawing objects and window resources; shared by the window layer and the
 * device-context layer. */
PLATFORM_DECLARE_HANDLE(HDC);
PLATFORM_DECLARE_HANDLE(HPEN);
PLATFORM_DECLARE_HANDLE(HBRUSH);
PLATFORM_DECLARE_HANDLE(HFONT);
PLATFORM_DECLARE_HANDLE(HBITMAP);
PLATFORM_DECLARE_HANDLE(HRGN);
PLATFORM_DECLARE_HANDLE(HPALETTE);
PLATFORM_DECLARE_HANDLE(HICON);
PLATFORM_DECLARE_HANDLE(HMENU);
PLATFORM_DECLARE_HANDLE(HACCEL);
/* Any drawing object passes where a generic one is taken (SelectObject,
 * DeleteObject); callers cast the generic one back to its kind. */
typedef void* HGDIOBJ;
/* A cursor is an icon with a hot spot; the calls taking one take the other. */
typedef HICON HCURSOR;
typedef HGLOBAL__HANDLE HGLOBAL;
typedef HINSTANCE HMODULE;
typedef void* HANDLE;

typedef struct POINT {
    LONG x;
    LONG y;
} POINT;
typedef struct SIZE {
    LONG cx;
    LONG cy;
} SIZE;
typedef struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT;
typedef POINT* LPPOINT;
typedef SIZE* LPSIZE;
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

#endif
