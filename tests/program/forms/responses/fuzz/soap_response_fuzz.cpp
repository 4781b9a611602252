// Any bytes as a response file: ParseSoapResponse reads it (its messages
// answered silently) and GetXmlPrefix looks for a few names in it. A
// failure fills nothing; a prefix found is followed in the text by ":" and
// the name.
#include "Ledgerly/forms/ResponseSchemaCrosstab.h"
#include "platform/responder.h"
#include "tests/fuzz/fuzz_input_file.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

class QuietResponder : public Responder {
public:
    int MessageBox(const MessageBoxRequest&) override { return IDOK; }
    bool ChooseFile(const FileChoiceRequest&, FileChoice&) override { return false; }
    bool ChooseFolder(const FolderChoiceRequest&, CString&) override { return false; }
    bool OpenDocument(const CString&) override { return false; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietResponder responder;
    static ResponderScope scope(responder);
    const std::string& path = fuzz_input::Write(data, size);
    const CString unset = "\x01";
    CString confirmation = unset, stamp = unset, code = unset, message = unset;
    if (!ParseSoapResponse(path.c_str(), &confirmation, &stamp, &code, &message))
        Check(confirmation == unset && stamp == unset && code == unset && message == unset);
    Check(stamp == unset || stamp.Find('T') < 0);

    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    for (const char* name : {"AttachFilesResponse", "ReturnCode", "Body", "x"}) {
        const CString prefix = GetXmlPrefix(text, name);
        if (!prefix.IsEmpty())
            Check(text.Find(prefix + ":" + name) >= 0);
    }
    return 0;
}
