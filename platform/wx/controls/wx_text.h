// Text at the wx edge: Windows-1252 CString inside, wxString on screen.
#pragma once

#include "platform/cstring.h"

#include <wx/string.h>

inline wxString WxFromCString(const CString& text) {
    return wxString::FromUTF8(text.ToUtf8());
}
inline CString CStringFromWx(const wxString& text) {
    return CString::FromUtf8(text.utf8_str().data());
}
