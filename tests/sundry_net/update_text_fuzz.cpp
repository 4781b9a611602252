// Text an update server sends: the version check, the comparison and the
// notes cutting must stay inside their text for any bytes. Input: a body,
// then optionally "\n\0" and the installed version.
#include "Sundry/internal/VersionText.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace sundry::internal;

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find(std::string_view("\n\0", 2));
    const std::string_view bodyPart = input.substr(0, cut);
    const std::string_view installedPart =
        cut == std::string_view::npos ? "30.1.0.5" : input.substr(cut + 2);
    const CString body(bodyPart.data(), int(bodyPart.size()));
    const CString installed(installedPart.data(), int(installedPart.size()));

    CString version;
    if (ReadServerVersionText(body, version)) {
        Require(!version.IsEmpty() && version.GetLength() <= 39);
        Require(version.FindOneOf("\r\n[]=") < 0);
        Require(CompareVersionText(version, version) == 0);
    }
    const int forward = CompareVersionText(body, installed);
    Require(forward >= -1 && forward <= 1 && CompareVersionText(installed, body) == -forward);

    const CString notes = CutReleaseNotes(body, installed);
    Require(notes.GetLength() <= 2 * body.GetLength());
    for (int i = 0; i < notes.GetLength(); ++i) {
        const bool lineStart = i == 0 || notes[i - 1] == '\n';
        Require(!(lineStart && notes[i] == '>'));
        if (notes[i] == '\n')
            Require(i > 0 && notes[i - 1] == '\r');
    }
    return 0;
}
