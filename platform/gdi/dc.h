// Device contexts in the GDI shape: the state (selected objects, colours,
// modes, mapping, clipping, a save/restore stack) and the drawing calls.
// Coordinates are logical units turned into device units by the mapping
// mode; regions given to SelectClipRgn are in device units.
#pragma once

#include "platform/export.h"
#include "platform/gdi/gdi_types.h"

// Memory DCs draw into the bitmap selected into them (a 1x1 monochrome one
// at first). The reference DC only lends its resolution; null means the
// screen.
PLATFORM_API HDC CreateCompatibleDC(HDC reference);
PLATFORM_API BOOL DeleteDC(HDC dc);

// State
PLATFORM_API int SaveDC(HDC dc);                           // the new level, 0 on failure
PLATFORM_API BOOL RestoreDC(HDC dc, int level);            // < 0: relative to the top
PLATFORM_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object); // the previous one
PLATFORM_API HGDIOBJ GetCurrentObject(HDC dc, UINT objectType);
PLATFORM_API COLORREF SetTextColor(HDC dc, COLORREF colour);
PLATFORM_API COLORREF GetTextColor(HDC dc);
PLATFORM_API COLORREF SetBkColor(HDC dc, COLORREF colour);
PLATFORM_API COLORREF GetBkColor(HDC dc);
PLATFORM_API int SetBkMode(HDC dc, int mode);
PLATFORM_API int GetBkMode(HDC dc);
PLATFORM_API UINT SetTextAlign(HDC dc, UINT align);
PLATFORM_API UINT GetTextAlign(HDC dc);
PLATFORM_API int SetROP2(HDC dc, int mode);
PLATFORM_API int GetROP2(HDC dc);
PLATFORM_API int SetPolyFillMode(HDC dc, int mode);
PLATFORM_API int GetPolyFillMode(HDC dc);
PLATFORM_API int SetStretchBltMode(HDC dc, int mode);
PLATFORM_API int GetStretchBltMode(HDC dc);
PLATFORM_API BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous);
PLATFORM_API BOOL GetBrushOrgEx(HDC dc, LPPOINT origin);
PLATFORM_API int GetDeviceCaps(HDC dc, int index);

// Mapping modes
PLATFORM_API int SetMapMode(HDC dc, int mode);
PLATFORM_API int GetMapMode(HDC dc);
PLATFORM_API BOOL SetWindowExtEx(HDC dc, int x, int y, LPSIZE previous);
PLATFORM_API BOOL GetWindowExtEx(HDC dc, LPSIZE extent);
PLATFORM_API BOOL SetViewportExtEx(HDC dc, int x, int y, LPSIZE previous);
PLATFORM_API BOOL GetViewportExtEx(HDC dc, LPSIZE extent);
PLATFORM_API BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous);
PLATFORM_API BOOL GetWindowOrgEx(HDC dc, LPPOINT origin);
PLATFORM_API BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
PLATFORM_API BOOL GetViewportOrgEx(HDC dc, LPPOINT origin);
PLATFORM_API BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous);
PLATFORM_API BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous);
PLATFORM_API BOOL ScaleViewportExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom,
                                     LPSIZE previous);
PLATFORM_API BOOL ScaleWindowExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom,
                                   LPSIZE previous);
PLATFORM_API BOOL DPtoLP(HDC dc, LPPOINT points, int count);
PLATFORM_API BOOL LPtoDP(HDC dc, LPPOINT points, int count);

// Clipping (each answers the region kind: NULLREGION, SIMPLEREGION,
// COMPLEXREGION, or ERROR)
PLATFORM_API int SelectClipRgn(HDC dc, HRGN region); // null removes the clip
PLATFORM_API int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
PLATFORM_API int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
PLATFORM_API int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
PLATFORM_API int OffsetClipRgn(HDC dc, int dx, int dy);
PLATFORM_API int GetClipBox(HDC dc, LPRECT box); // logical units
// 1 and the clip copied into region, 0 when there is none, -1 on error.
PLATFORM_API int GetClipRgn(HDC dc, HRGN region);
PLATFORM_API BOOL PtVisible(HDC dc, int x, int y);
PLATFORM_API BOOL RectVisible(HDC dc, const RECT* rect);

// Lines and shapes (pen outline, brush inside; right and bottom edges
// excluded as GDI does)
PLATFORM_API BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
PLATFORM_API BOOL GetCurrentPositionEx(HDC dc, LPPOINT position);
PLATFORM_API BOOL LineTo(HDC dc, int x, int y); // the end point itself is not drawn
PLATFORM_API BOOL Polyline(HDC dc, const POINT* points, int count);
PLATFORM_API BOOL PolylineTo(HDC dc, const POINT* points, DWORD count);
PLATFORM_API BOOL Polygon(HDC dc, const POINT* points, int count);
PLATFORM_API BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
PLATFORM_API BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
PLATFORM_API BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width,
                            int height);
PLATFORM_API int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
PLATFORM_API int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
PLATFORM_API BOOL InvertRect(HDC dc, const RECT* rect);
PLATFORM_API BOOL DrawFocusRect(HDC dc, const RECT* rect); // XOR: a second call erases it
// A 3-D edge of one-pixel lines in the system colours on the sides that
// flags name (BF_LEFT ... BF_RECT), the outer ring outside the inner one:
// raised outer light and dark shadow, raised inner highlight and shadow,
// sunken outer shadow and highlight, sunken inner dark shadow and light
// (top and left first, bottom and right after). BF_FLAT draws the
// outermost ring given in the shadow colour and a ring inside it in the
// face colour; BF_MONO the outermost in the window frame colour and the
// inner in the window colour. BF_MIDDLE fills what is inside (face colour;
// window colour with BF_MONO), BF_ADJUST shrinks *rect by the lines drawn.
// FALSE for diagonals (BF_DIAGONAL), which are not drawn.
PLATFORM_API BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags);
PLATFORM_API BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
PLATFORM_API BOOL PaintRgn(HDC dc, HRGN region);

// Pixels (memory DCs only; CLR_INVALID elsewhere or outside the clip)
PLATFORM_API COLORREF GetPixel(HDC dc, int x, int y);
PLATFORM_API COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
PLATFORM_API BOOL SetPixelV(HDC dc, int x, int y, COLORREF colour);
PLATFORM_API BOOL ExtFloodFill(HDC dc, int x, int y, COLORREF colour, UINT type);
PLATFORM_API BOOL FloodFill(HDC dc, int x, int y, COLORREF border);

// Block transfers. The middle byte of the raster operation is its truth
// table over pattern, source and destination bits. A monochrome source
// drawn into colour takes the text colour for 0 bits and the background
// colour for 1 bits; a colour source drawn into monochrome gives 1 where it
// equals the source DC's background colour.
PLATFORM_API BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
PLATFORM_API BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy,
                         DWORD rop);
PLATFORM_API BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx,
                             int sy, int sWidth, int sHeight, DWORD rop);
PLATFORM_API int StretchDIBits(HDC dc, int x, int y, int width, int height, int sx, int sy,
                               int sWidth, int sHeight, const void* bits, const BITMAPINFO* info,
                               UINT usage, DWORD rop);
PLATFORM_API int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int sx, int sy,
                                   UINT startScan, UINT scanLines, const void* bits,
                                   const BITMAPINFO* info, UINT usage);

// Text: the bytes are Windows-1252; count -1 (where allowed) means up to
// the terminating zero.
PLATFORM_API BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count);
PLATFORM_API BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text,
                             UINT count, const INT* dx);
PLATFORM_API int DrawText(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);
// Shortens a path to fit width pixels in the DC's font: "..." stands for
// the end of the folder part, the file name (after the last backslash or
// slash) is kept whole, so the shortest form is "..." and the file name even when
// that is wider. A path that fits, or that has no folder part, stays as it
// is; the text never grows. FALSE without a DC or a path.
PLATFORM_API BOOL PathCompactPath(HDC dc, LPSTR path, UINT width);
inline BOOL PathCompactPathA(HDC dc, LPSTR path, UINT width) {
    return PathCompactPath(dc, path, width);
}
PLATFORM_API BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int count, LPSIZE size);
PLATFORM_API BOOL GetTextExtentExPoint(HDC dc, LPCSTR text, int count, int maxExtent, LPINT fit,
                                       LPINT partialExtents, LPSIZE size);
PLATFORM_API BOOL GetTextMetrics(HDC dc, TEXTMETRICA* metrics);
PLATFORM_API BOOL GetCharWidth32(HDC dc, UINT first, UINT last, LPINT widths);
PLATFORM_API int GetTextFace(HDC dc, int size, LPSTR face);

inline BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
    return TextOut(dc, x, y, text, count);
}
inline BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text,
                        UINT count, const INT* dx) {
    return ExtTextOut(dc, x, y, options, rect, text, count, dx);
}
inline int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
    return DrawText(dc, text, count, rect, format);
}
inline BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size) {
    return GetTextExtentPoint32(dc, text, count, size);
}
inline BOOL GetTextExtentPointA(HDC dc, LPCSTR text, int count, LPSIZE size) {
    return GetTextExtentPoint32(dc, text, count, size);
}
inline BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics) {
    return GetTextMetrics(dc, metrics);
}
inline BOOL GetCharWidth32A(HDC dc, UINT first, UINT last, LPINT widths) {
    return GetCharWidth32(dc, first, last, widths);
}
inline BOOL GetCharWidthA(HDC dc, UINT first, UINT last, LPINT widths) {
    return GetCharWidth32(dc, first, last, widths);
}
