// Any bytes as the details block of a return file: the first two bytes are
// the file's version (little-endian), the rest the block. The codec reads
// it, then SerializeData loads it into a headless return built from the
// details fixtures' "main". A block that does not load leaves the return without
// an entry, a comment or a mark; one that loads whole no longer loads once
// its last byte is cut off, and then applies nothing either.
#include "tests/program/forms/quiet_return_host.h"
#include "Ledgerly/forms/DetailsBlock.h"
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/shell/AppOptions.h"
#include "platform/archive.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "platform/window/headless_backend.h"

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

class SilentResponder : public Responder {
public:
    int MessageBox(const MessageBoxRequest&) override { return IDOK; }
    bool ChooseFile(const FileChoiceRequest&, FileChoice&) override { return false; }
    bool ChooseFolder(const FolderChoiceRequest&, CString&) override { return false; }
    bool OpenDocument(const CString&) override { return false; }
};

// A return of a given file version that holds every form.
class OldReturn : public QuietReturnHost {
public:
    int version = kReturnFileVersion;
    bool IsOpening() const override { return true; }
    BOOL HasForm(FORM_TYPE) const override { return TRUE; }
    int GetFileVersion() const override { return version; }
    BOOL IsImportedOrOld() const override { return version < kReturnFileVersion; }
};

// A private installation with the fixtures' "main", home and parent window.
struct DetailsWorld {
    std::filesystem::path root;
    SilentResponder responder;
    HWND parent = nullptr;

    DetailsWorld() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/details_block-XXXXXX";
        Check(::mkdtemp(pattern.data()) != nullptr);
        root = pattern;
        const std::filesystem::path install = root / "install";
        std::filesystem::create_directories(install / "T2Data" / "tpl");
        std::filesystem::create_directories(root / "home");
        std::filesystem::copy_file(DETAILS_BLOCK_MAIN, install / "T2Data" / "tpl" / "main.t");
        std::ofstream(install / "registry-machine.txt")
            << "key \"Software\\\\brimwell\\\\Harbinlow T2 2025.2\"\nvalue \"INSTALLDIR\" sz \""
            << install.string() << "\"\n";
        ::setenv("HARBINLOW_INSTALL_DIR", install.c_str(), 1);
        for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            ::setenv(var, (root / "home").c_str(), 1);
        SetResponder(&responder);
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "DetailsBlockFuzz";
        RegisterClass(&wc);
        parent = CreateWindowEx(0, "DetailsBlockFuzz", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                                nullptr, nullptr, nullptr, nullptr);
    }
    ~DetailsWorld() {
        DestroyWindow(parent);
        SetResponder(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

// Loads the block into a fresh return: true when it loaded whole.
bool LoadIntoReturn(DetailsWorld& world, int version, const std::string& block) {
    AppOptions options;
    OldReturn host;
    host.version = version;
    DetailsViewCore view(&host, options);
    Check(view.CreateWorksheet(world.parent));
    Check(view.LoadMainWorkbook());
    bool whole = false;
    try {
        CArchive in(block);
        view.SerializeData(in, TRUE);
        whole = in.BytesLeft() == 0;
    } catch (const CArchiveException&) {
        Check(view.Entries().empty() && view.Comments().empty() && view.Overrides().empty());
    }
    return whole;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static DetailsWorld world;
    if (size < 2)
        return 0;
    const int version = data[0] | data[1] << 8;
    const std::string block(reinterpret_cast<const char*>(data) + 2, size - 2);
    try {
        CArchive in(block);
        ReadDetailsBlock(in, version);
    } catch (const CArchiveException&) {
    }
    if (LoadIntoReturn(world, version, block) && !block.empty()) {
        // Every field is needed: a block read to its end cut by a byte
        // throws, with nothing applied.
        bool threw = false;
        try {
            CArchive in(block.substr(0, block.size() - 1));
            ReadDetailsBlock(in, version);
        } catch (const CArchiveException&) {
            threw = true;
        }
        Check(threw);
        LoadIntoReturn(world, version, block.substr(0, block.size() - 1));
    }
    DefaultHeadlessBackend().PumpMessages();
    return 0;
}
