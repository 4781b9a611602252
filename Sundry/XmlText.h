// Character references for the XML documents of the e-filing requests and
// the small readers of XML text. These are no XML escapers: documents are
// built and read with an XML library (TinyXML or libxml2).
#pragma once

#include "Sundry/SundryExport.h"
#include "platform/cstring.h"

namespace sundry {

// Escapes only "&" (to "&amp;", also one that starts a reference), then
// turns the right single quotation mark (0x92) into "'" and the en dash
// (0x96) into "-". The flag is not used.
SUNDRY_API void ReplaceInvalidChars(CString& text, bool flag);

// Replaces the French accented letters, the ligatures, the guillemets, the
// euro sign and S and s with caron by decimal references to their Unicode
// code points ("é" gives "&#233;", the euro sign "&#8364;"); other bytes stay.
SUNDRY_API void ReplaceInvalidXmlChars(CString& text);

// The reverse for upper-case hexadecimal references of the same letters
// ("&#xE9;" gives "é"; "&#x8C;", "&#x9C;" and "&#x80;" give the Windows-1252
// bytes of the ligatures and the euro sign), then "&#x2019;" gives "'",
// "&#xA0;" a blank, "&quot;" a double quotation mark and "&#x2013;" "-".
// Other references, and references without their ";", stay.
SUNDRY_API void SpecialCharcterDecode(CString& text);

// Replaces every byte from 0x80 up by a decimal reference to its Unicode
// code point: "Québec" gives "Qu&#233;bec", the right single quotation mark
// "&#8217;".
SUNDRY_API void CovertXMLChar(CString& text);

// The namespace prefix declared before the first occurrence of search (the
// text between the nearest ":" before it and it; everything before it when
// no ":" precedes). "" when search is absent or at position 0.
SUNDRY_API CString GetNsNameSpace(CString xml, CString search);

} // namespace sundry
