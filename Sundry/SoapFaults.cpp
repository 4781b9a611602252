#include "Sundry/Replies.h"

#include "Sundry/TextHelpers.h"
#include "Sundry/internal/FileText.h"

namespace sundry {

CString GetJavaResponseErrMsg(CString response) {
    CString code = GetSubString(response, "<faultcode>", "</faultcode>");
    CString text = GetSubString(response, "<faultstring>", "</faultstring>");
    return text.IsEmpty() ? code : code + "- " + text;
}

CString GetJavaResponseErrMsgFromFile(CString path) {
    return GetJavaResponseErrMsg(internal::ReadFileText(path));
}

} // namespace sundry
