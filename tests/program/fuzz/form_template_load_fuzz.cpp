// Any bytes as the template "main": the program's loader into a details
// view's worksheet on the headless backend, then the sheet map. A loaded
// workbook starts with "Ref", and every sheet's name, in any case, leads
// to a sheet of that name. Nothing is shown: message boxes are answered
// silently.
#include "tests/program/forms/quiet_return_host.h"
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/shell/AppOptions.h"
#include "engine/GRX.h"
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

class QuietResponder : public Responder {
public:
    int MessageBox(const MessageBoxRequest&) override { return IDOK; }
    bool ChooseFile(const FileChoiceRequest&, FileChoice&) override { return false; }
    bool ChooseFolder(const FolderChoiceRequest&, CString&) override { return false; }
    bool OpenDocument(const CString&) override { return false; }
};

using NoReturn = QuietReturnHost;

// A private installation, home and parent window for the whole run.
struct World {
    std::filesystem::path root;
    std::string mainPath;
    QuietResponder responder;
    HWND parent = nullptr;

    World() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp && *tmp ? tmp : "/tmp") + "/form_template_load-XXXXXX";
        Check(::mkdtemp(pattern.data()) != nullptr);
        root = pattern;
        const std::filesystem::path install = root / "install";
        std::filesystem::create_directories(install / "T2Data" / "tpl");
        std::filesystem::create_directories(root / "home");
        std::ofstream(install / "registry-machine.txt")
            << "key \"Software\\\\brimwell\\\\Harbinlow T2 2025.2\"\nvalue \"INSTALLDIR\" sz \""
            << install.string() << "\"\n";
        ::setenv("HARBINLOW_INSTALL_DIR", install.c_str(), 1);
        for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            ::setenv(var, (root / "home").c_str(), 1);
        mainPath = (install / "T2Data" / "tpl" / "main.t").string();
        SetResponder(&responder);
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "FormTemplateLoadFuzz";
        RegisterClass(&wc);
        parent = CreateWindowEx(0, "FormTemplateLoadFuzz", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                                nullptr, nullptr, nullptr, nullptr);
    }
    ~World() {
        DestroyWindow(parent);
        SetResponder(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    std::ofstream(world.mainPath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    AppOptions options;
    NoReturn host;
    {
        DetailsViewCore view(&host, options);
        Check(view.CreateWorksheet(world.parent));
        if (view.LoadMainWorkbook()) {
            const CSheet_main& sheet = *view.GetSheet();
            Check(sheet.GetWSName(1) == "Ref");
            for (int index = 1; index <= sheet.GetCount(); ++index) {
                CString name = sheet.GetWSName(index);
                name.MakeLower();
                const int found = view.SheetIndexOf(name);
                Check(found >= 1 && found <= sheet.GetCount());
                Check(sheet.GetWSName(found).CompareNoCase(name) == 0);
            }
        }
    }
    DefaultHeadlessBackend().PumpMessages();
    return 0;
}
