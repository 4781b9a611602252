// Any bytes as a request file checked against the fixture schema: a FALSE
// always carries its message, a TRUE never writes one, and nothing outside
// the file is read (the request's DTD and entities are refused).
#include "Ledgerly/forms/ResponseSchemaCrosstab.h"
#include "tests/fuzz/fuzz_input_file.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = fuzz_input::Write(data, size);
    CString message = "\x01";
    const BOOL valid =
        CheckTaxXmlSchema("urn:x-harbinlow-test:request", SCHEMA_FIXTURE, path.c_str(), &message);
    if (valid)
        Check(message == "\x01");
    else
        Check(message.Find("Tax File format is invalid: ") == 0 && message.Find("\nSource: ") > 0);
    return 0;
}
