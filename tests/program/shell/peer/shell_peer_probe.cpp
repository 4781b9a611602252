// The program's options and client list, for the peer scripts: each command
// does one thing through the program's own code in the environment the
// script sets (a private home), and prints what it found.
//
//   seal-options PASSWORD CODE   saves the options with those EFILE secrets
//   read-options                 prints the EFILE password and code as read
//   clients-load                 prints each client: name, sign name,
//                                telephone, note (tab-separated)
//   clients-delete NAME          deletes that client as the dialog does
//   clients-export CSV           exports the list as the dialog does
//   clients-csv CSV              writes the CSV of rows read from standard
//                                input (tab-separated; \r and \n escaped)
//   help-entries CSV             prints each entry of a question file: its six
//                                fields as hex bytes, tab-separated
//   tips-stamp TIPS              shows the tips once and prints the
//                                "TimeStamp" the profile then holds
//   formula-parts XLS FORMULA... fills sheet 2 of a fresh workbook (A1 4,
//                                B1 2, B2 5, B3 7, C1 10, sheet 2 shown),
//                                prints each formula's parts with the
//                                developer tool's values (part TAB value),
//                                writes each part as a formula into column
//                                H of sheet 2 in that order and saves the
//                                workbook as XLS
//   frame-commands [--wait FILE] COMMAND...
//                                runs each main-frame command number as the
//                                menu does, the desktop opening what it
//                                opens; then waits (up to 10 s) for FILE
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/shell/AppOptions.h"
#include "Ledgerly/shell/DeveloperTool.h"
#include "Ledgerly/shell/FormulaBreakdown.h"
#include "Ledgerly/shell/ClientsList.h"
#include "Ledgerly/shell/HelpEntries.h"
#include "Ledgerly/shell/MainFrameCore.h"
#include "Ledgerly/shell/NewReturnRules.h"
#include "Ledgerly/shell/TipOfTheDay.h"
#include "platform/app_profile.h"
#include "platform/atomic_file.h"
#include "platform/desktop_open.h"
#include "platform/responder.h"
#include "platform/window.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

namespace {

CAppProfile& Profile() {
    CAppProfile& profile = GetAppProfile();
    profile.SetRegistryKey("Brimwell");
    profile.SetProfileName("Harbinlow T2 2025.2");
    return profile;
}

std::string Unescape(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 1 < field.size()) {
            const char next = field[++i];
            out += next == 'r' ? '\r' : next == 'n' ? '\n' : next;
        } else {
            out += field[i];
        }
    }
    return out;
}

int Usage() {
    std::fputs("usage: shell_peer_probe seal-options PASSWORD CODE | read-options | "
               "clients-load | clients-delete NAME | clients-export CSV | clients-csv CSV | "
               "formula-parts XLS FORMULA... | frame-commands [--wait FILE] COMMAND...\n",
               stderr);
    return 2;
}

} // namespace

// The frame without a window: nothing of it is asked by these commands.
class ProbeFrameHost : public FrameHost {
public:
    bool IsFrameVisible() const override { return false; }
    HWND CreateStartScreen() override { return nullptr; }
    void StatusPanesChanged() override {}
    void AddWindowMenuItem(UINT, const CString&) override {}
    void RemoveWindowMenuItem(UINT) override {}
    void CloseFrame() override {}
    int ShowOptions(int) override { return IDCANCEL; }
    bool RunFormColorsDialog() override { return false; }
    void ShowHiddenWizard() override {}
};

// The desktop opens documents, as in the program; nothing else is asked.
class DesktopResponder : public HeadlessResponder {
public:
    bool OpenDocument(const CString& target) override { return OpenWithDesktop(target); }
};

int FrameCommands(int argc, char** argv) {
    DesktopResponder desktop;
    ResponderScope scope(desktop);
    AppState app;
    ProbeFrameHost host;
    MainFrameCore core(host, app, [](bool, bool*) { return false; });
    int first = 2;
    std::string wait;
    if (argc > 3 && std::string(argv[2]) == "--wait") {
        wait = argv[3];
        first = 4;
    }
    for (int i = first; i < argc; ++i) {
        const UINT command = static_cast<UINT>(std::stoul(argv[i]));
        if (!core.IsCommandEnabled(command) || !core.RunCommand(command)) {
            std::cerr << "not run: " << command << "\n";
            return 1;
        }
    }
    // What was started learns who started it while this process lives.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!wait.empty() && !std::filesystem::exists(wait) &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return 0;
}

// The developer tool on a bare workbook: no return, only its worksheet.
class BareWorkbookHost : public DeveloperToolHost {
public:
    explicit BareWorkbookHost(DetailsViewCore& view) : m_view(view) {}
    DetailsViewCore* GetActiveDetails() override { return &m_view; }
    bool OpenTestReturn(const CString&) override { return false; }
    bool IsActiveReturnLoaded() override { return true; }
    void SaveActiveReturn() override {}
    void Wait(unsigned) override {}

private:
    DetailsViewCore& m_view;
};

LRESULT CALLBACK BareViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int FormulaParts(int argc, char** argv) {
    WNDCLASS wc{};
    wc.lpfnWndProc = BareViewProc;
    wc.lpszClassName = "ProbeBareView";
    RegisterClass(&wc);
    HWND window = CreateWindowEx(0, "ProbeBareView", "", WS_POPUP, 0, 0, 800, 600, nullptr,
                                 nullptr, nullptr, nullptr);
    AppOptions options;
    int status = 1;
    {
        DetailsViewCore view(nullptr, options);
        if (view.CreateWorksheet(window)) {
            CSheet_main& sheet = *view.GetSheet();
            sheet.InsertWS(2, 1);
            view.SelectSheet(2);
            const struct {
                long row, col;
                double value;
            } values[] = {{1, 1, 4}, {1, 2, 2}, {2, 2, 5}, {3, 2, 7}, {1, 3, 10}};
            for (const auto& v : values)
                sheet.SetCellValue(2, v.row, v.col, v.value);
            BareWorkbookHost host(view);
            DeveloperTool tool(host);
            DeveloperToolFields fields;
            long row = 1;
            for (int i = 3; i < argc; ++i) {
                std::vector<CString> parts;
                BreakDownFormula(argv[i], parts);
                for (const CString& part : parts) {
                    std::cout << part.GetString() << "\t"
                              << tool.EvaluatePart(part, fields).Mid(3).GetString() << "\n";
                    sheet.SetCellFormula(2, row++, 8, part);
                }
            }
            status = sheet.SaveDataFile(argv[2], 0) == 0 ? 0 : 1;
        }
        view.ReleaseWorksheet();
    }
    DestroyWindow(window);
    return status;
}

int main(int argc, char** argv) {
    if (argc < 2)
        return Usage();
    const std::string command = argv[1];
    // The supported bounds, then "START END" for each start from FIRST to
    // LAST (YYYY/MM/DD), END as the new-return dialog proposes it.
    if (command == "proposed-ends" && argc == 4) {
        std::cout << "bounds " << kFirstSupportedDay << " " << kLastSupportedDay << "\n";
        COleDateTime first, last;
        if (!first.ParseDateTime(argv[2]) || !last.ParseDateTime(argv[3]))
            return Usage();
        for (DATE day = first; day <= DATE(last); ++day) {
            const CString start = COleDateTime(day).Format("%Y/%m/%d");
            std::cout << start << " " << ProposedTaxYearEnd(start, kEmptyDateText) << "\n";
        }
        return 0;
    }
    if (command == "help-entries" && argc == 3) {
        std::vector<HelpEntry> entries;
        if (!LoadHelpEntries(argv[2], entries))
            return 1;
        for (const HelpEntry& e : entries) {
            const CString* fields[] = {&e.question, &e.answer, &e.keywords,
                                       &e.kind,     &e.target, &e.cell};
            std::string line;
            for (const CString* field : fields) {
                if (!line.empty())
                    line += '\t';
                for (int i = 0; i < field->GetLength(); ++i) {
                    char hex[3];
                    std::snprintf(hex, sizeof hex, "%02x",
                                  static_cast<unsigned char>(field->GetString()[i]));
                    line += hex;
                }
            }
            std::printf("%s\n", line.c_str());
        }
        return 0;
    }
    if (command == "tips-stamp" && argc == 3) {
        CAppProfile& profile = GetAppProfile();
        profile.SetRegistryKey("Brimwell");
        profile.SetProfileName("Harbinlow T2 2025.2");
        { TipOfTheDay tips(profile, argv[2]); }
        std::printf("%s\n", profile.GetProfileString("Tip", "TimeStamp", "").GetString());
        return 0;
    }
    if (command == "formula-parts" && argc >= 3)
        return FormulaParts(argc, argv);
    if (command == "frame-commands")
        return FrameCommands(argc, argv);
    if (command == "seal-options" && argc == 4) {
        AppOptions options;
        options.efileInfo.efilePassword = argv[2];
        options.efileInfo.webAccessCode = argv[3];
        options.Save(Profile());
        return 0;
    }
    if (command == "read-options") {
        AppOptions options;
        options.Load(Profile());
        std::cout << options.efileInfo.efilePassword.str() << "\n"
                  << options.efileInfo.webAccessCode.str() << "\n";
        return 0;
    }
    ClientsListCore clients(ClientsFilePath());
    if (command == "clients-load") {
        clients.Load();
        for (const ClientEntry& row : clients.Rows())
            std::cout << row.name.str() << "\t" << row.signName.str() << "\t" << row.telephone.str()
                      << "\t" << row.note.str() << "\n";
        return 0;
    }
    if (command == "clients-delete" && argc == 3) {
        clients.Load();
        for (size_t i = 0; i < clients.Rows().size(); ++i)
            if (clients.Rows()[i].name == argv[2])
                return clients.Delete({static_cast<int>(i)}) ? 0 : 1;
        return 1;
    }
    if (command == "clients-export" && argc == 3) {
        clients.Load();
        return clients.Export(argv[2]) ? 0 : 1;
    }
    if (command == "clients-csv" && argc == 3) {
        std::vector<ClientEntry> rows;
        std::string line;
        while (std::getline(std::cin, line)) {
            std::vector<std::string> fields;
            size_t start = 0;
            for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
                fields.push_back(Unescape(line.substr(start, tab - start)));
            fields.push_back(Unescape(line.substr(start)));
            fields.resize(4);
            rows.push_back({fields[0], fields[1], fields[2], fields[3]});
        }
        return WriteFileAtomically(argv[2], ClientsCsvText(rows).str()) ? 0 : 1;
    }
    return Usage();
}
