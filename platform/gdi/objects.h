// Drawing objects: pens, brushes, fonts, bitmaps, regions and palettes.
// Handles come from one process-wide table and are never reused, so a
// deleted handle stays foreign. Stock objects ignore DeleteObject.
#pragma once

#include "platform/export.h"
#include "platform/gdi/gdi_types.h"

// Pens and brushes
PLATFORM_API HPEN CreatePen(int style, int width, COLORREF colour);
PLATFORM_API HPEN CreatePenIndirect(const LOGPEN* pen);
PLATFORM_API HBRUSH CreateSolidBrush(COLORREF colour);
PLATFORM_API HBRUSH CreateHatchBrush(int hatch, COLORREF colour);
// An 8x8 (or larger) tile taken from a copy of the bitmap; a monochrome one
// paints its 0 bits in the text colour and its 1 bits in the background
// colour of the device context it is used in.
PLATFORM_API HBRUSH CreatePatternBrush(HBITMAP bitmap);
PLATFORM_API HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);

// Fonts
PLATFORM_API HFONT CreateFontIndirect(const LOGFONTA* font);
PLATFORM_API HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                              DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                              DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                              DWORD pitchAndFamily, LPCSTR faceName);
inline HFONT CreateFontIndirectA(const LOGFONTA* font) {
    return CreateFontIndirect(font);
}
// Whether the font a face name maps to gives every character one width
// (asked of the font configuration, without loading the font).
PLATFORM_API bool IsFixedPitchFace(LPCSTR faceName);

// The installed font families, as fontconfig has them: one callback per
// family (its regular face), in family-name order; a callback answering 0
// ends the walk. The face is the family's own name; families whose name
// does not fit a LOGFONT face in Windows-1252 are left out. A face name
// asked for is first mapped as the device contexts map it (Arial to
// Liberation Sans), and the family found is reported under the name asked
// for; nothing when it is not installed.
// - TRUETYPE_FONTTYPE for scalable outline fonts, RASTER_FONTTYPE for the
//   others; the weight on the 100 to 900 scale; the regular face's full
//   name and style in the ENUMLOGFONTEXA.
// - Character set 0 for a font covering the letters of Windows-1252, 2 for
//   a symbol font, 1 (DEFAULT_CHARSET) for a font with neither.
// - Fixed pitch when fontconfig's spacing says mono, else variable.
// - Family: what Arial, Times New Roman and Courier New map to are Swiss,
//   Roman and Modern; otherwise the generic family (sans-serif, serif,
//   monospace) whose configured list names the family; else don't care.
//   Fixed pitch is always Modern.
// Sizes are left 0: the fonts scale, and callers set their own height.
// The device context plays no part. Answers the last callback's value, 1
// when there was none.
// EnumFontFamiliesExA: the face (empty: every family) and character set
// (DEFAULT_CHARSET: any) of `filter` choose; flags are reserved.
PLATFORM_API int EnumFontFamiliesExA(HDC dc, const LOGFONTA* filter, FONTENUMPROCA proc,
                                     LPARAM lParam, DWORD flags);
// Every family, or the one face named (null: every family).
PLATFORM_API int EnumFontFamiliesA(HDC dc, LPCSTR face, FONTENUMPROCA proc, LPARAM lParam);
inline int EnumFontFamiliesEx(HDC dc, const LOGFONTA* filter, FONTENUMPROCA proc, LPARAM lParam,
                              DWORD flags) {
    return EnumFontFamiliesExA(dc, filter, proc, lParam, flags);
}
inline int EnumFontFamilies(HDC dc, LPCSTR face, FONTENUMPROCA proc, LPARAM lParam) {
    return EnumFontFamiliesA(dc, face, proc, lParam);
}

// Bitmaps. Device-dependent bitmaps are monochrome (1 bit) or colour
// (24 or 32 bits); rows of their bits are padded to 16 bits.
PLATFORM_API HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                                  const void* bits);
PLATFORM_API HBITMAP CreateBitmapIndirect(const BITMAP* bitmap);
// Monochrome when the DC has a monochrome bitmap selected (as a new memory
// DC has), colour otherwise.
PLATFORM_API HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// A bitmap whose bits the caller reads and writes at *bits, in the layout
// the header describes (1, 4, 8, 16, 24 or 32 bits, bottom-up or top-down).
PLATFORM_API HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                                      HANDLE section, DWORD offset);
constexpr DWORD CBM_INIT = 4;
PLATFORM_API HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init,
                                    const void* bits, const BITMAPINFO* info, UINT usage);
PLATFORM_API int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits,
                           BITMAPINFO* info, UINT usage);
PLATFORM_API int SetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits,
                           const BITMAPINFO* info, UINT usage);
PLATFORM_API LONG GetBitmapBits(HBITMAP bitmap, LONG size, void* bits);
PLATFORM_API LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits);

// Regions (device coordinates, rectangles only)
PLATFORM_API HRGN CreateRectRgn(int left, int top, int right, int bottom);
PLATFORM_API HRGN CreateRectRgnIndirect(const RECT* rect);
PLATFORM_API int CombineRgn(HRGN dest, HRGN source1, HRGN source2, int mode);
PLATFORM_API BOOL PtInRegion(HRGN region, int x, int y);
PLATFORM_API BOOL RectInRegion(HRGN region, const RECT* rect);
PLATFORM_API int GetRgnBox(HRGN region, LPRECT box);
PLATFORM_API int OffsetRgn(HRGN region, int dx, int dy);
PLATFORM_API BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
PLATFORM_API BOOL EqualRgn(HRGN a, HRGN b);
// Without a buffer (or too small a one) answers the size needed.
PLATFORM_API DWORD GetRegionData(HRGN region, DWORD size, RGNDATA* data);

// Palettes are colour tables; drawing is true colour underneath, so
// realising one changes nothing.
PLATFORM_API HPALETTE CreatePalette(const LOGPALETTE* palette);
PLATFORM_API UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* out);
PLATFORM_API UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count,
                                    const PALETTEENTRY* entries);
PLATFORM_API UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF colour);
PLATFORM_API HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
PLATFORM_API UINT RealizePalette(HDC dc);

// Any object
PLATFORM_API HGDIOBJ GetStockObject(int which);
// LOGPEN, LOGBRUSH, LOGFONT, BITMAP (DIBSECTION for a DIB section when the
// size allows) or the palette's entry count (a WORD); without a buffer the
// size needed.
PLATFORM_API int GetObject(HGDIOBJ object, int size, LPVOID out);
inline int GetObjectA(HGDIOBJ object, int size, LPVOID out) {
    return GetObject(object, size, out);
}
PLATFORM_API DWORD GetObjectType(HGDIOBJ object);
// FALSE for a foreign handle and for a bitmap still selected into a DC.
PLATFORM_API BOOL DeleteObject(HGDIOBJ object);

// System colours (a light desktop theme until the backend fills in the
// desktop's) and their shared brushes
PLATFORM_API DWORD GetSysColor(int index);
PLATFORM_API HBRUSH GetSysColorBrush(int index);
// Sets entries of the process's table (FALSE with ERROR_INVALID_PARAMETER,
// changing nothing, when an index is unknown); the brushes GetSysColorBrush
// hands out take the new colours and keep their handles. Every top-level
// window then gets WM_SYSCOLORCHANGE: sent to those of the calling thread,
// posted to the others.
PLATFORM_API BOOL SetSysColors(int count, const int* elements, const COLORREF* values);
