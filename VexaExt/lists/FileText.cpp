#include "VexaExt/lists/FileText.h"

#include "Sundry/Files.h"

// The utility library reads a file by the same rules; the controls library
// keeps the name its callers know.
CString GetFileText(CString path) {
    return sundry::GetFileText(path);
}
