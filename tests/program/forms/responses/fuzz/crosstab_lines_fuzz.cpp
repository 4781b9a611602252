// Any bytes as the installation's crosstab.dat: IsCrosstabDateLine for a
// few forms (numeric sections, an Alberta section, a form without a numeric
// code) and lines. A form without a numeric e-file code is never a date.
#include "Ledgerly/forms/ResponseSchemaCrosstab.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

// A private installation and home for the whole run.
struct World {
    std::filesystem::path root;
    std::string crosstab;

    World() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/crosstab_lines-XXXXXX";
        Check(::mkdtemp(pattern.data()) != nullptr);
        root = pattern;
        const std::filesystem::path install = root / "install";
        std::filesystem::create_directories(install / "T2Data");
        std::filesystem::create_directories(root / "home");
        std::ofstream(install / "registry-machine.txt")
            << "key \"Software\\\\brimwell\\\\Harbinlow T2 2025.2\"\nvalue \"INSTALLDIR\" sz \""
            << install.string() << "\"\n";
        std::ofstream(install / "T2Data" / "Vexa.dat")
            << "[TITLES]\r\nS8=S8,Schedule 8\r\nS100=S100,Balance sheet\r\n"
               "T1134INFO=Information worksheet\r\n";
        ::setenv("HARBINLOW_INSTALL_DIR", install.c_str(), 1);
        for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            ::setenv(var, (root / "home").c_str(), 1);
        crosstab = (install / "T2Data" / "crosstab.dat").string();
    }
    ~World() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    std::ofstream(world.crosstab, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    for (FORM_TYPE form : {forms::T2, forms::S8, forms::S100, forms::AS1, forms::AT1})
        for (const char* line : {"060", "100", "010", "", "[200]"})
            IsCrosstabDateLine(form, line);
    Check(!IsCrosstabDateLine(forms::T1134INFO, "060"));
    return 0;
}
