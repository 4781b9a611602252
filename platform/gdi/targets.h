// What a device context draws into besides a bitmap: a cairo context (the
// window target), pages (PDF files, and print jobs through a page sink),
// pictures (recorded drawings played back scaled) and a call recorder for
// tests that check what was drawn where.
#pragma once

#include "platform/export.h"
#include "platform/gdi/gdi_types.h"

#include <memory>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

// ---- Window target: draws into the caller's cairo context (96 dpi, device
// units are the context's user units). The context is referenced, not
// owned; DeleteDC drops the reference.
PLATFORM_API HDC CreateCairoDC(cairo_t* context, int width, int height);

// ---- Pages. A page DC reports a printer: LOGPIXELS is its resolution,
// HORZRES/VERTRES the printable area, PHYSICAL* the paper. Drawing happens
// between StartPage and EndPage, pages between StartDoc and EndDoc.
struct PageGeometry {
    double widthPt = 612; // paper as the printer holds it (portrait)
    double heightPt = 792;
    bool landscape = false;
    int dpi = 600;
    double marginPt = 0; // unprintable edge on each side
};

// Where pages go. The PDF sink is one; a print job supplies another.
class PLATFORM_API PageSink {
public:
    virtual ~PageSink();
    // StartDoc (lpszOutput, when given, names the file to write instead).
    virtual bool begin(const DOCINFOA& info) = 0;
    // A surface whose user units are points, sized for this page.
    virtual cairo_surface_t* beginPage(double widthPt, double heightPt) = 0;
    virtual bool endPage() = 0;
    virtual bool finish() = 0; // EndDoc
    virtual void abort() = 0;  // AbortDoc, or DeleteDC without EndDoc
};

PLATFORM_API HDC CreatePageDC(std::unique_ptr<PageSink> sink, const PageGeometry& geometry);
// New paper, orientation or resolution (what ResetDC does): at once between
// pages, so the device reports what it will draw, and from the next page on
// while a page is being drawn.
PLATFORM_API BOOL SetPageGeometry(HDC dc, const PageGeometry& geometry);
// A PDF file written whole at EndDoc: pages go to a temporary file beside
// it that is renamed into place, or removed when the document is aborted.
PLATFORM_API HDC CreatePdfDC(const char* path, const PageGeometry& geometry);
// The sink behind CreatePdfDC, for printers that write PDF files.
PLATFORM_API std::unique_ptr<PageSink> CreatePdfSink(const char* path);

constexpr int SP_ERROR = -1;
PLATFORM_API int StartDoc(HDC dc, const DOCINFOA* info); // a job number > 0, or SP_ERROR
inline int StartDocA(HDC dc, const DOCINFOA* info) {
    return StartDoc(dc, info);
}
PLATFORM_API int StartPage(HDC dc);
PLATFORM_API int EndPage(HDC dc);
PLATFORM_API int EndDoc(HDC dc);
PLATFORM_API int AbortDoc(HDC dc);

// ---- Pictures. CreateEnhMetaFile answers a DC that records; the frame (in
// hundredths of a millimetre) defaults to the bounds of what was drawn.
// Only pictures in memory are kept: a file name makes it fail.
PLATFORM_API HDC CreateEnhMetaFile(HDC reference, LPCSTR fileName, const RECT* frame,
                                   LPCSTR description);
PLATFORM_API HENHMETAFILE CloseEnhMetaFile(HDC dc);
// Plays the picture so that its frame fills rect (logical units of dc).
PLATFORM_API BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE picture, const RECT* rect);
PLATFORM_API UINT GetEnhMetaFileHeader(HENHMETAFILE picture, UINT size, ENHMETAHEADER* header);
PLATFORM_API BOOL DeleteEnhMetaFile(HENHMETAFILE picture);
inline HDC CreateEnhMetaFileA(HDC reference, LPCSTR fileName, const RECT* frame,
                              LPCSTR description) {
    return CreateEnhMetaFile(reference, fileName, frame, description);
}

// ---- Call recorder: a 96 dpi screen-like DC of the given size that lists
// its output instead of drawing it. Geometry is in device units.
struct RecordedCall {
    // State: with RecorderOptions::listStateCalls, an object or palette
    // selected (text names it: "brush", "pen", "font", "palette") or a
    // colour set (SetTextColor, SetBkColor: the colour) or RealizePalette.
    enum class Kind { Text, Fill, Line, Blit, State };
    Kind kind;
    std::string call;          // the drawing function that produced it
    RECT bounds;               // the area touched
    std::vector<POINT> points; // lines and outlines; text: its baseline origin
    std::string text;          // Windows-1252
    LOGFONTA font;             // text: the selected font
    int fontPixels;            // text: character (em) height in device units
    COLORREF colour;           // text colour, pen colour or solid brush colour (else CLR_INVALID)
    DWORD rop;                 // fills and blits: the raster operation
};
struct RecorderOptions {
    bool paletteDevice = false;  // RASTERCAPS reports RC_PALETTE
    bool listStateCalls = false; // state changes are listed too (Kind::State)
};
PLATFORM_API HDC CreateRecorderDC(int width, int height);
PLATFORM_API HDC CreateRecorderDC(int width, int height, const RecorderOptions& options);
PLATFORM_API std::vector<RecordedCall> GetRecordedCalls(HDC dc);
PLATFORM_API void ClearRecordedCalls(HDC dc);

// ---- Process settings
// Frees the font and cairo caches (tests call it at exit so that the leak
// checker sees only real leaks). Nothing may draw afterwards.
PLATFORM_API void ReleaseGdiCaches();
