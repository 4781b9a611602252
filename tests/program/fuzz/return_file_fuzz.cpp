// Any bytes as a return file: the first byte's lowest bit chooses import
// mode, the rest is the file. The whole reader runs on it (checks, header,
// password accepted, forms-tree block, details block) into a headless
// return built from the details fixtures' "main". A refused file leaves no
// return behind and says so in exactly one message; an opened one holds
// no more copies than the file names.
#include "Ledgerly/shell/ReturnFile.h"
#include "Ledgerly/shell/ReturnFileOpener.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "platform/window/headless_backend.h"
#include "tests/program/forms/headless_return.h"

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

class CountingResponder : public Responder {
public:
    int boxes = 0;
    // Refusals and failures; the note before a previous year's file reads
    // on is no refusal.
    int MessageBox(const MessageBoxRequest& request) override {
        if (request.text.Left(9) != "**Note:**")
            ++boxes;
        return IDOK;
    }
    bool ChooseFile(const FileChoiceRequest&, FileChoice&) override { return false; }
    bool ChooseFolder(const FolderChoiceRequest&, CString&) override { return false; }
    bool OpenDocument(const CString&) override { return false; }
};

// A private installation with the fixtures' "main", home and parent window.
struct ReturnWorld {
    std::filesystem::path root;
    CountingResponder responder;
    HWND parent = nullptr;
    AppState app;

    ReturnWorld() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/return_file-XXXXXX";
        Check(::mkdtemp(pattern.data()) != nullptr);
        root = pattern;
        const std::filesystem::path install = root / "install";
        std::filesystem::create_directories(install / "T2Data" / "tpl");
        std::filesystem::create_directories(root / "home");
        std::filesystem::copy_file(RETURN_FILE_MAIN, install / "T2Data" / "tpl" / "main.t");
        std::ofstream(install / "registry-machine.txt")
            << "key \"Software\\\\brimwell\\\\Harbinlow T2 2025.2\"\nvalue \"INSTALLDIR\" sz \""
            << install.string() << "\"\n";
        ::setenv("HARBINLOW_INSTALL_DIR", install.c_str(), 1);
        for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            ::setenv(var, (root / "home").c_str(), 1);
        SetResponder(&responder);
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "ReturnFileFuzz";
        RegisterClass(&wc);
        parent = CreateWindowEx(0, "ReturnFileFuzz", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                                nullptr, nullptr, nullptr, nullptr);
        app.started = 1;
    }
    ~ReturnWorld() {
        DestroyWindow(parent);
        SetResponder(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

class FuzzOpenerHost : public ReturnOpenerHost {
public:
    // The template worksheet lives for one input only: the engine's own
    // state is gone by the time static objects are destroyed.
    explicit FuzzOpenerHost(ReturnWorld& world) : m_world(world) {
        Check(templates.Create(CSheet_main::kClassName, "GRX", 0, RECT{}, world.parent, 1071));
    }
    ~FuzzOpenerHost() override {
        opened.reset();
        templates.Release();
    }
    CSheet_main templates;
    std::unique_ptr<FileReturn> opened;

    void PrepareToOpen() override {}
    VexaDocCore* FindOpenReturn(const CString&) override { return nullptr; }
    void ActivateReturn(VexaDocCore*) override {}
    bool AskPassword(const CString&) override { return true; }
    VexaDocCore* CreateReturn(const CString& path) override {
        opened = std::make_unique<FileReturn>(m_world.app, templates, m_world.parent);
        Check(opened->ok);
        opened->doc.SetPathName(path);
        return &opened->doc;
    }
    void CloseReturn(VexaDocCore*) override { opened.reset(); }
    std::vector<CString> RecentFiles() const override { return {}; }
    void SetRecentFiles(const std::vector<CString>&) override {}
    void AddRecentReturn(const CString&) override {}
    void HideStartScreen() override {}

private:
    ReturnWorld& m_world;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ReturnWorld world;
    if (size < 1)
        return 0;
    const bool import = data[0] & 1;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    world.responder.boxes = 0;
    {
        FuzzOpenerHost host(world);
        VexaDocCore* doc = OpenReturnBytes(host, world.app, "/fuzz/return.t252", bytes, import);
        if (!doc) {
            Check(!host.opened && world.responder.boxes == 1);
        } else {
            Check(host.opened && doc == &host.opened->doc);
            Check(doc->GetMaxCopyNumber() <= 0xFFFF);
        }
    }
    DefaultHeadlessBackend().PumpMessages();
    return 0;
}
