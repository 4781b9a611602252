// Request files are outside bytes for the JSON check: ValidateJson reads
// the file, answers 0 or 1 (a message box for a field it refuses goes to
// the headless responder), and answers 1 only for a text that parses.
#include "Sundry/Replies.h"

#include "tests/fuzz/fuzz_input_file.h"

#include <json/json.h>

#include <cstdint>
#include <sstream>
#include <string>

namespace {

void Require(bool ok) {
    if (!ok)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = fuzz_input::Write(data, size);

    CString error("unchanged");
    const int result = sundry::ValidateJson(CString(path.c_str()), error);
    Require(result == 0 || result == 1);

    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    Json::Value root;
    std::string messages;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const bool parses = Json::parseFromStream(builder, in, &root, &messages);
    if (result == 1)
        Require(parses && error == "unchanged");
    if (!parses)
        Require(result == 0 && error != "unchanged");
    return 0;
}
