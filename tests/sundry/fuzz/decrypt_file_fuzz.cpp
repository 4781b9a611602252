// Encrypted files come from outside: any file given to DecryptFileA must end
// in a clean result or a runtime_error, and a decrypted file is the body
// after the check value, never more.
#include "Sundry/FileCrypt.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

void Require(bool ok) {
    if (!ok)
        __builtin_trap();
}

// A private folder for the duration of the run.
struct Folder {
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "decrypt-fuzz-XXXXXX").string();
        Require(mkdtemp(pattern.data()) != nullptr);
        path = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Folder folder;
    const fs::path in = folder.path / "in.bin", out = folder.path / "out.bin";
    std::ofstream(in, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::error_code ignored;
    fs::remove(out, ignored);

    try {
        Require(sundry::DecryptFileA(in.c_str(), out.c_str(), "fuzz key") == 1);
        Require(size >= 32 && fs::file_size(out) == size - 32);
    } catch (const std::runtime_error&) {
        Require(!fs::exists(out));
    }
    return 0;
}
