// Request files are outside bytes for the JSON check: ValidateJson reads
// the file, answers 0 or 1 (a message box for a field it refuses goes to
// the headless responder), and answers 1 only for a text that parses.
#include "Sundry/Replies.h"

#include <json/json.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

void Require(bool ok) {
    if (!ok) __builtin_trap();
}

// One private file per process, rewritten for each input.
const std::string& InputPath() {
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        std::string pattern = std::string(folder != nullptr && *folder ? folder : "/tmp") + "/json-fuzz-XXXXXX";
        const int fd = mkstemp(pattern.data());
        Require(fd >= 0);
        close(fd);
        std::atexit([] { std::remove(InputPath().c_str()); });
        return pattern;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = InputPath();
    FILE* file = std::fopen(path.c_str(), "wb");
    Require(file != nullptr);
    Require(size == 0 || std::fwrite(data, 1, size, file) == size);
    std::fclose(file);

    CString error("unchanged");
    const int result = sundry::ValidateJson(CString(path.c_str()), error);
    Require(result == 0 || result == 1);

    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    Json::Value root;
    std::string messages;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const bool parses = Json::parseFromStream(builder, in, &root, &messages);
    if (result == 1) Require(parses && error == "unchanged");
    if (!parses) Require(result == 0 && error != "unchanged");
    return 0;
}
