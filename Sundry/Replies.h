// Readers of the replies to e-filing requests: the SOAP faults of the
// submission program, the tax authority's HTML pages, and the check of a
// JSON request file before it is sent.
#pragma once

#include "Sundry/SundryExport.h"
#include "platform/cstring.h"

namespace sundry {

// The texts of the first <faultcode> and <faultstring> elements (tags matched
// without regard to case, contents as written): the code, then "- " and the
// fault string when there is one. "" when neither is there.
SUNDRY_API CString GetJavaResponseErrMsg(CString response);
// The same for a response file (its text up to the first zero byte).
SUNDRY_API CString GetJavaResponseErrMsgFromFile(CString path);

// 1 when the file holds well-formed JSON (JsonCpp's reader: comments,
// trailing commas and text after the value are accepted) whose name and
// address members pass the filing rules, else 0. A file that cannot be
// opened or does not parse gives its reason in error. A member named
// "addressLineOne", "city", "firstName" or "lastName" (any case) with a text
// value must pass VerifyInput (kinds 2, 2, 0, 0) and stay within 60, 50, 30
// and 30 characters, or 90 and 100 for the first two when it comes after the
// first member named "benoSubmission"; the first member that fails is told
// to the user in a message box.
SUNDRY_API int ValidateJson(CString path, CString& error);

// The readable text of the authority's HTML reply: the headings and
// paragraphs of its English section, links written as "text (address)",
// separated by blank lines. 0, with message untouched, when the text holds
// no "<html"; 0 with message empty when there is no English section.
SUNDRY_API int ExtractHtmlMessage(const CString& html, CString& message);

} // namespace sundry
