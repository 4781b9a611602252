#include "Sundry/Replies.h"

#include "Sundry/Files.h"
#include "Sundry/TextHelpers.h"

namespace sundry {

CString GetJavaResponseErrMsg(CString response) {
    CString code = GetSubString(response, "<faultcode>", "</faultcode>");
    CString text = GetSubString(response, "<faultstring>", "</faultstring>");
    return text.IsEmpty() ? code : code + "- " + text;
}

CString GetJavaResponseErrMsgFromFile(CString path) {
    return GetJavaResponseErrMsg(GetFileText(path));
}

} // namespace sundry
