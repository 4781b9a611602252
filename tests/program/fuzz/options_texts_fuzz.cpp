// The option texts read from the registry: any bytes as "Recent Tax
// Returns" and as "EFile Info". The recent list's text form, once written,
// reads back to the same text; the EFILE record reads any text and writes
// one that reads again.
#include "Ledgerly/efile/EfileInfo.h"
#include "Ledgerly/shell/RecentReturns.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A private configuration folder for the sealing key, gone at exit.
struct PrivateConfigFolder {
    PrivateConfigFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "options-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            path = pattern;
            ::setenv("XDG_CONFIG_HOME", path.c_str(), 1);
        }
    }
    ~PrivateConfigFolder() {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static PrivateConfigFolder folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int initialised = LLVMFuzzerInitialize(nullptr, nullptr);
    (void)initialised;
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));

    const RecentReturnList list = recent_returns::ParseText(text);
    const CString written = recent_returns::ToText(list);
    const RecentReturnList again = recent_returns::ParseText(written);
    if (again.size() != list.size() || recent_returns::ToText(again) != written)
        std::abort();

    EfileInfo info;
    info.FromText(text);
    EfileInfo back;
    back.FromText(info.ToText());
    return 0;
}
