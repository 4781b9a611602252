// The details block and the details view for the peers:
//   read VERSION FILE [VERSION FILE ...]  reads each block as that version
//       with the codec and prints "FILE path", then "E", "C" or "O", the key
//       and the value in hex, and "LEFT n" (bytes not read), or "ERROR"
//   write MAPS OUT  writes the version-300 block of the maps listed (lines
//       of kind, key and value in hex)
//   record OUT.xls  the details fixtures' return with the recorded places
//       filled, StoreCalculatedEntries, every entry printed, the book saved
//   lines OUT.xls  imported lines written with SetLineValue, each call and
//       its result printed, the book saved
#include "lines_test_support.h"

#include "Ledgerly/forms/DetailsBlock.h"
#include "Ledgerly/shell/AppOptions.h"
#include "platform/archive.h"
#include "platform/window.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

std::string Hex(const CString& text) {
    std::string out;
    char two[3];
    for (unsigned char c : text.str()) {
        std::snprintf(two, sizeof two, "%02x", c);
        out += two;
    }
    return out;
}

CString FromHex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return CString(out);
}

std::string ReadAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Read(int argc, char** argv) {
    for (int i = 2; i + 1 < argc; i += 2) {
        std::printf("FILE\t%s\n", argv[i + 1]);
        CArchive in(ReadAll(argv[i + 1]));
        try {
            const DetailsBlock block = ReadDetailsBlock(in, std::atoi(argv[i]));
            for (const auto& [key, value] : block.entries)
                std::printf("E\t%s\t%s\n", Hex(key).c_str(), Hex(value).c_str());
            for (const auto& [key, value] : block.comments)
                std::printf("C\t%s\t%s\n", Hex(key).c_str(), Hex(value).c_str());
            for (const auto& [key, value] : block.overrides)
                std::printf("O\t%s\t%s\n", Hex(key).c_str(), Hex(value).c_str());
            std::printf("LEFT\t%zu\n", in.BytesLeft());
        } catch (const CArchiveException&) {
            std::printf("ERROR\n");
        }
    }
    return 0;
}

int Write(const char* maps, const char* out) {
    std::map<CString, CString> entries, comments, overrides;
    std::ifstream in(maps);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind, key, value;
        std::getline(fields, kind, '\t');
        std::getline(fields, key, '\t');
        std::getline(fields, value, '\t');
        auto& map = kind == "E" ? entries : kind == "C" ? comments : overrides;
        map[FromHex(key)] = FromHex(value);
    }
    CArchive ar;
    WriteDetailsBlock(ar, entries, comments, overrides);
    std::ofstream(out, std::ios::binary) << ar.GetBuffer();
    return 0;
}

// The details fixtures' return on a headless window, "main" loaded.
struct DetailsReturn {
    AppOptions options;
    LinesReturnHost host;
    LineCellLookup lookup;
    HWND window = nullptr;
    DetailsViewCore core{&host, options};

    bool Load(std::initializer_list<FORM_TYPE> forms) {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "DetailsBlockProbe";
        RegisterClass(&wc);
        window = CreateWindowEx(0, "DetailsBlockProbe", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                                nullptr, nullptr, nullptr, nullptr);
        host.view = &core;
        host.lookup = &lookup;
        if (!core.CreateWorksheet(window) || !core.LoadMainWorkbook())
            return false;
        for (FORM_TYPE form : forms) {
            if (!AddFormPages(core, form))
                return false;
            host.held.insert(form);
        }
        return true;
    }
    void Put(const char* sheet, int row, int col, double value) {
        core.GetSheet()->SetCellValue(core.SheetIndexOf(sheet), row, col, value);
    }
};

int Record(const char* out) {
    DetailsReturn r;
    if (!r.Load({forms::S8, forms::INSTALMENT, forms::SUMMARY})) {
        std::puts("failed");
        return 1;
    }
    constexpr int kB = 2;
    // Amounts with cents, zeros and one instalment of 12.5 under the
    // recorded formulas.
    for (int row = 96; row <= 117; ++row) {
        r.Put("S8_2", row, kB, row % 3 == 0 ? 0 : row * 1.07);
        r.Put("S8_3", row, kB, row % 4 == 0 ? 0 : row / 3.0);
    }
    for (int row = 14; row <= 68; ++row)
        r.Put("INSTALMENT_1", row, kB, row == 20 ? 25 : row % 5 == 0 ? 0 : row * 10.01);
    for (int row = 9; row <= 80; ++row)
        r.Put("SUMMARY", row, kB, row % 2 == 0 ? 0 : row - 40.5);
    r.Put("Ref", 17, kB, 2.345);
    r.Put("Ref", 49, kB, 100);
    r.Put("Ref", 63, kB, 1234.56);
    r.core.GetSheet()->Recal();
    r.core.StoreCalculatedEntries();
    for (const auto& [key, value] : r.core.Entries())
        std::printf("entry\t%s\t%s\n", key.GetString(), value.GetString());
    return r.core.GetSheet()->SaveDataFile(out, 0) == 0 ? 0 : 1;
}

int Lines(const char* out) {
    DetailsReturn r;
    if (!r.Load({forms::S1, forms::S9, forms::S23})) {
        std::puts("failed");
        return 1;
    }
    const struct {
        FORM_TYPE form;
        int line;
        double value;
        int occurrence;
    } calls[] = {
        {forms::S9, 300, 1500, 0},  {forms::S1, 295, 12.25, 3}, {forms::S1, 395, 7, 0},
        {forms::S1, 121, 99.5, 0},  {forms::S1, 200, 8, 0},     {forms::S23, 350, 5, 0},
        {forms::S23, 350, 6.5, 1},  {forms::S23, 350, 7.75, 2}, {forms::S1, 295, 1, 12},
    };
    for (const auto& call : calls) {
        const BOOL result = r.core.SetLineValue(call.line, call.form, call.value, "", call.occurrence);
        std::printf("line\t%s\t%d\t%d\t%.17g\t%d\n", GetFormCodeName(call.form).GetString(),
                    call.line, call.occurrence, call.value, result ? 1 : 0);
    }
    return r.core.GetSheet()->SaveDataFile(out, 0) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "read")
        return Read(argc, argv);
    if (command == "write" && argc > 3)
        return Write(argv[2], argv[3]);
    if (command == "record" && argc > 2)
        return Record(argv[2]);
    if (command == "lines" && argc > 2)
        return Lines(argv[2]);
    std::fputs("usage: details_block_probe read|write|record|lines ...\n", stderr);
    return 2;
}
