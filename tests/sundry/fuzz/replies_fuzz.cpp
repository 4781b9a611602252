// Replies from the submission program and the tax authority are outside
// bytes: the readers must take any of them without fault and keep their
// promises on what they return.
#include "Sundry/Sundry.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

void Require(bool ok) {
    if (!ok)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const CString text(bytes);

    Require(sundry::base64_decode(bytes).size() <= size / 4 * 3 + 2);

    const std::string upToZero(bytes.c_str());
    Require(sundry::Utf8ToString(text) == CString::FromUtf8(upToZero));

    CString decoded = text;
    sundry::SpecialCharcterDecode(decoded);
    Require(decoded.GetLength() <= text.GetLength());

    CString message("untouched");
    int extracted = sundry::ExtractHtmlMessage(text, message);
    if (text.Find("<html") < 0)
        Require(extracted == 0 && message == "untouched");

    // The code and the fault string are each a piece of the text; they may
    // overlap when the tags are tangled.
    Require(sundry::GetJavaResponseErrMsg(text).GetLength() <= 2 * text.GetLength() + 2);

    const CString xml = text.Left(text.GetLength() / 2), search = text.Mid(text.GetLength() / 2);
    Require(sundry::GetNsNameSpace(xml, search).GetLength() <= xml.GetLength());
    return 0;
}
