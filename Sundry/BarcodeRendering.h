// Rendering a barcode's PostScript into a BMP file, and a BMP into an
// enhanced metafile.
#pragma once

#include "Sundry/SundryExport.h"
#include "platform/cstring.h"

namespace sundry {

// Runs the PostScript through the system's Ghostscript library (display
// device, 72 dpi, anti-aliased) and saves the painted page, trimmed to its
// non-white pixels, as a 24-bit BMP. An empty bmp name receives a new
// temporary ".bmp" name. A library that cannot be loaded, or an interpreter
// already running in the process, and an interpreter that will not start
// are told to the user. A page that paints nothing leaves no file. Always 0.
SUNDRY_API int CreateBarcodeImage(CString postScript, CString& bmp);

// Whether the system's Ghostscript library can be loaded (nothing is kept
// loaded).
SUNDRY_API bool CanLoadGhostscript();

// Wraps the BMP in an enhanced metafile that shows it at the origin in its
// own size. An empty emf name receives a new temporary ".emf" name.
// 0 done, 1 the BMP could not be read or the metafile written (after telling
// the user "Error converting the BMP"), 2 no temporary name.
SUNDRY_API int ConverBmp2Emf(CString bmp, CString& emf);

} // namespace sundry
