// PDF417 symbols written as small PostScript programs that paint them as a
// one-bit image: each module one unit wide, each row three units tall.
#pragma once

#include "Sundry/SundryExport.h"
#include "platform/cstring.h"

namespace sundry {

// One ordinary symbol of the text, shaped by the aspect ratio, inverted so a
// dark module is a 0 bit. When psFile is empty it receives a new temporary
// name without extension. 0 done (also when the file cannot be written),
// 1 the text does not fit a symbol (nothing written), 2 no temporary name.
SUNDRY_API int CreatePDF417Barcode(CString text, CString& psFile);

// One Macro PDF417 segment: the whole text in byte compaction, 14 data
// columns by 50 rows unless it needs more columns, the control block with
// the 0-based segment index and the file id, and the terminator on the last
// segment. Results as CreatePDF417Barcode.
SUNDRY_API int CreateMacroPDF417Barcode(CString text, int segmentIndex, int segmentCount,
                                        CString fileId, CString& psFile);

} // namespace sundry
