// Outside input as a host's calls: the bytes decode into a run of export
// calls on two worksheet windows of one parent, with arbitrary arguments:
// live, released, destroyed and invented handles, any sheet, row and
// column, texts up to 20,000 bytes, null buffers where the export allows
// one, workbooks in memory blocks and callbacks that release their window
// or destroy the parent from inside the event. Every call must return, and
// the sanitizers watch what the engine touches.
#include "engine/GRX.h"
#include "fuzz_bytes.h"
#include "platform/globalmem.h"
#include "platform/responder.h"
#include "platform/window.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kLongestText = 20'000;

class Input : public FuzzBytes {
public:
    using FuzzBytes::FuzzBytes;
    // Small values most of the time (the ones that name cells), any long
    // at times.
    long Number() {
        const uint8_t kind = Byte();
        switch (kind % 4) {
        case 0:
            return static_cast<int8_t>(Byte());
        case 1:
            return static_cast<int16_t>(Word());
        case 2:
            return static_cast<int32_t>(Word());
        default:
            return static_cast<long>((static_cast<uint64_t>(Word()) << 32) | Word());
        }
    }
    std::string Text() {
        const std::size_t length =
            (static_cast<std::size_t>(Byte()) << 8 | Byte()) % (kLongestText + 1);
        std::string text;
        text.reserve(length);
        while (text.size() < length) {
            const char c = static_cast<char>(Byte());
            if (Done() && text.size() < length)
                text.append(length - text.size(), c != 0 ? c : 'x');
            else
                text.push_back(c);
        }
        return text;
    }
    std::vector<unsigned char> Bytes() {
        const std::size_t length = static_cast<std::size_t>(Byte()) << 8 | Byte();
        std::vector<unsigned char> bytes;
        while (bytes.size() < length && !Done())
            bytes.push_back(Byte());
        return bytes;
    }
};

// Message boxes answer as a user pressing Enter and every choice is
// cancelled, without printing to the standard error.
class QuietResponder : public HeadlessResponder {
public:
    int MessageBox(const MessageBoxRequest& request) override {
        return DefaultMessageBoxAnswer(request.type);
    }
    bool ChooseFile(const FileChoiceRequest&, FileChoice&) override { return false; }
    bool ChoosePrinter(const PrinterChoiceRequest&, PrinterChoice&) override { return false; }
};

struct Session {
    HWND parent = nullptr;
    HWND windows[2] = {nullptr, nullptr};
    HWND released = nullptr;
    std::vector<HGLOBAL> blocks;
};
Session* g_session = nullptr;
// What the callback does on 1025 and 1029: 0 nothing, 1 releases its
// window, 2 destroys the parent.
int g_reaction = 0;

LRESULT CALLBACK HostProc(HWND worksheet, UINT code, WPARAM, LPARAM) {
    if (code != 1025 && code != 1029)
        return 0;
    if (g_reaction == 1)
        ReleaseWS(worksheet);
    else if (g_reaction == 2 && g_session != nullptr && IsWindow(g_session->parent))
        DestroyWindow(g_session->parent);
    return 0;
}

void MakeParent(Session& session) {
    session.parent = CreateWindowEx(0, "FuzzFrame", "fuzz", WS_OVERLAPPED, 0, 0, 640, 480, nullptr,
                                    nullptr, nullptr, nullptr);
}

HWND MakeWorksheet(Session& session, Input& in) {
    if (!IsWindow(session.parent))
        MakeParent(session);
    RECT place{static_cast<LONG>(in.Byte()), static_cast<LONG>(in.Byte()), 300, 200};
    HWND worksheet = CreateWS("GRX_CTRL", "fuzz", in.Byte() & 1 ? WS_VISIBLE : 0, place,
                              in.Byte() % 8 == 0 ? nullptr : session.parent, in.Byte(), nullptr);
    if (worksheet != nullptr)
        SetEventProcess(worksheet, &HostProc);
    return worksheet;
}

// Where the file saves go: the temporary folder, one file overwritten.
std::string SavePath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / "grx-exports-fuzz-save").string();
    return path;
}

HWND PickHandle(Session& session, Input& in) {
    switch (in.Byte() % 8) {
    case 0:
    case 1:
    case 2:
        return session.windows[0];
    case 3:
        return session.windows[1];
    case 4:
        return session.released;
    case 5:
        return session.parent;
    case 6:
        return nullptr;
    default:
        return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(in.Word()));
    }
}

long BlockHandle(Session& session, Input& in) {
    if (in.Byte() % 4 == 0)
        return static_cast<long>(in.Word());
    std::vector<unsigned char> bytes = in.Bytes();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
    if (!bytes.empty()) {
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    session.blocks.push_back(block);
    return static_cast<long>(reinterpret_cast<std::intptr_t>(block));
}

// The kinds of call RunCall decodes.
constexpr uint8_t kCallKinds = 93;

void RunCall(Session& session, Input& in) {
    const uint8_t op = in.Byte() % kCallKinds;
    HWND h = PickHandle(session, in);
    std::vector<char> buffer(GRX_TEXT_BUFFER_SIZE + 1, '#');
    char* text = buffer.data();
    switch (op) {
    case 0: {
        const int slot = in.Byte() & 1;
        if (session.windows[slot] == nullptr || !IsWindow(session.windows[slot]))
            session.windows[slot] = MakeWorksheet(session, in);
        break;
    }
    case 1:
        ReleaseWS(h);
        for (HWND& window : session.windows)
            if (window == h) {
                session.released = h;
                window = nullptr;
            }
        break;
    case 2:
        SetEventProcess(h, in.Byte() & 1 ? &HostProc : nullptr);
        break;
    case 3:
        GetWS(h);
        break;
    case 4: {
        const long sheet = in.Number(), row = in.Number(), col = in.Number();
        GetCellValue(h, sheet, row, col, in.Byte() & 1 ? text : nullptr);
        break;
    }
    case 5: {
        const long sheet = in.Number(), row = in.Number(), col = in.Number();
        const double value = static_cast<double>(static_cast<int32_t>(in.Word())) / 8;
        const int mode = in.Byte();
        if (mode & 1) {
            SetCellValue(h, sheet, row, col, value, nullptr);
        } else {
            const std::string value_text = in.Text();
            if (mode & 2)
                SetCellEditText(h, sheet, row, col, value_text.c_str());
            else
                SetCellValue(h, sheet, row, col, value, value_text.c_str());
        }
        break;
    }
    case 6: {
        const long sheet = in.Number(), row = in.Number(), col = in.Number();
        GetCellFormula(h, sheet, row, col, text);
        break;
    }
    case 7: {
        const long sheet = in.Number(), row = in.Number(), col = in.Number();
        SetCellFormula(h, sheet, row, col, in.Text().c_str());
        break;
    }
    case 8:
        GetText(h, text);
        break;
    case 9:
        GetCount(h);
        break;
    case 10:
        GetIndex(h);
        break;
    case 11:
        SetIndex(h, in.Number());
        break;
    case 12: {
        const long sheet = in.Number();
        InsertWS(h, sheet, in.Number() % 64);
        break;
    }
    case 13:
        GetWSName(h, static_cast<int>(in.Number()), text);
        break;
    case 14: {
        const int sheet = static_cast<int>(in.Number());
        SetWSName(h, sheet, in.Text().c_str());
        break;
    }
    case 15:
        GetSelectedWS(h, in.Number());
        break;
    case 16: {
        const long sheet = in.Number();
        SetSelectedWS(h, sheet, in.Byte() & 1);
        break;
    }
    case 17:
        GetTName(h, text);
        break;
    case 18:
        SetTName(h, in.Text().c_str());
        break;
    case 19:
        Recal(h);
        break;
    case 20:
        SetAutCalc(h, in.Byte() & 1);
        break;
    case 21:
        Load(h, "no-such-folder/no-such-book.xls");
        break;
    case 22: {
        const long block = BlockHandle(session, in);
        LoadBin(h, block, in.Byte() % 4 == 0 ? in.Word() : in.Byte() % 4);
        break;
    }
    case 23:
        ResetWS(h);
        break;
    case 24:
        ReleaseMem(h);
        break;
    case 25:
        ReleaseVars(h);
        break;
    case 26:
        SendMessage(h, WM_CHAR, static_cast<WPARAM>(in.Word()), 0);
        break;
    case 28: {
        // The host frees what it gets.
        const long block = SaveData(h);
        if (block != 0)
            GlobalFree(reinterpret_cast<HGLOBAL>(static_cast<std::intptr_t>(block)));
        break;
    }
    case 29: {
        const std::string path = in.Byte() & 1 ? SavePath() : "no-such-folder/book.xls";
        SaveDataFile(h, path.c_str(), in.Byte() & 1);
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        break;
    }
    case 30: {
        const std::string pattern = in.Text();
        const long sheet = in.Number(), row1 = in.Number(), col1 = in.Number();
        const long row2 = in.Number(), col2 = in.Number();
        NewSearch(h, in.Byte() % 8 == 0 ? nullptr : pattern.c_str(), sheet, row1, col1, row2, col2,
                  static_cast<short>(in.Word()));
        break;
    }
    case 31: {
        long row = 0, col = 0;
        SearchNext(h, row, col);
        break;
    }
    case 32:
        ReleaseSrch(h);
        break;
    // Rows and columns (27 stays the reaction).
    case 33: {
        const long row = in.Number();
        GetCellSize(h, row, in.Number());
        break;
    }
    case 34: {
        const long row = in.Number(), col = in.Number();
        SetCellSize(h, row, col, static_cast<int>(in.Number()));
        break;
    }
    case 35: {
        const long first = in.Number(), last = in.Number();
        const int hidden = in.Byte() & 1;
        SetRowColHid(h, first, last, hidden, in.Byte() & 1);
        break;
    }
    case 36:
        GetRowHid(h, in.Number());
        break;
    case 37:
        GetColWidthTp(h, in.Number());
        break;
    case 38: {
        const long col = in.Number();
        SetColWidthTp(h, col, static_cast<short>(in.Number()));
        break;
    }
    case 39:
        GetStatCols(h);
        GetStatRows(h);
        break;
    case 40:
        SetStatCols(h, in.Number());
        break;
    case 41:
        SetStatRows(h, in.Number());
        break;
    case 42:
        GetMxCol(h);
        GetMxRow(h);
        break;
    case 43:
        SetMxCol(h, in.Number());
        break;
    case 44:
        SetMxRow(h, in.Number());
        break;
    case 45:
        GetEndCol(h);
        break;
    case 46:
        GetEndRow(h);
        break;
    // Ranges.
    case 47: {
        long range[4];
        for (long& corner : range)
            corner = in.Number();
        ClrRge(h, range[0], range[1], range[2], range[3], in.Byte() % 6 - 1);
        break;
    }
    case 48:
        DelItem(h, in.Byte() % 6 - 1);
        break;
    case 49: {
        long at[10];
        for (long& value : at)
            value = in.Number();
        // The source: a window's number, one that is gone, or any number.
        const uint8_t pick = in.Byte() % 3;
        const long source = pick == 2   ? in.Number()
                            : pick == 1 ? GetWS(session.released)
                                        : GetWS(session.windows[in.Byte() & 1]);
        CopyCells(h, at[0], at[1], at[2], at[3], at[4], source, at[5], at[6], at[7], at[8], at[9]);
        break;
    }
    case 50: {
        const long row = in.Number(), col = in.Number();
        long area[4] = {0, 0, 0, 0};
        GetJointRange(h, row, col, area[0], area[1], area[2], area[3]);
        break;
    }
    // View, selection and navigation.
    case 51: {
        const long row1 = in.Number(), col1 = in.Number(), row2 = in.Number();
        SetSel(h, row1, col1, row2, in.Number());
        break;
    }
    case 52: {
        long row1 = 0, col1 = 0, row2 = 0, col2 = 0;
        GetSel(h, static_cast<int>(in.Number()), &row1, &col1, &row2, &col2);
        break;
    }
    case 53: {
        long row = 0, col = 0;
        const long x = in.Number();
        TpToCell(h, x, in.Number(), &row, &col);
        break;
    }
    case 54: {
        const long row1 = in.Number(), col1 = in.Number(), row2 = in.Number();
        CellsToRct(h, row1, col1, row2, in.Number());
        break;
    }
    case 55: {
        const long row1 = in.Number(), col1 = in.Number(), row2 = in.Number();
        GetCellsVisible(h, row1, col1, row2, in.Number());
        break;
    }
    case 56:
        GetLfCol(h);
        GetTpRow(h);
        break;
    case 57:
        SetLfCol(h, in.Number());
        break;
    case 58:
        SetTpRow(h, in.Number());
        break;
    case 59:
        SetShowLines(h, static_cast<int>(in.Number()));
        break;
    case 60:
        SetShowZero(h, static_cast<int>(in.Number()));
        break;
    case 61:
        SetShowSwitch(h, in.Number());
        break;
    case 62:
        SetShowScrlHori(h, in.Number());
        break;
    case 63:
        SetShowScrlVert(h, in.Number());
        break;
    case 64:
        SetScrlToEnd(h, static_cast<int>(in.Number()));
        break;
    case 65:
        SetZoom(h, static_cast<int>(in.Number()));
        break;
    case 66:
        SetBkColor(h, in.Word());
        break;
    case 67:
        SetRept(h, static_cast<int>(in.Number()));
        break;
    // Cell formats.
    case 68: {
        int outs[4] = {};
        GetAlign(h, &outs[0], &outs[1], &outs[2], &outs[3]);
        break;
    }
    case 69: {
        int sides[5] = {};
        DWORD colours[4] = {};
        GetBrdStyle(h, &sides[0], &sides[1], &sides[2], &sides[3], &colours[0], &colours[1],
                    &colours[2], &colours[3], &sides[4]);
        break;
    }
    case 70: {
        int styles[6];
        for (int& style : styles)
            style = static_cast<int>(in.Number());
        DWORD colours[5];
        for (DWORD& colour : colours)
            colour = in.Word();
        SetBrdStyle(h, styles[0], styles[1], styles[2], styles[3], styles[4], styles[5], colours[0],
                    colours[1], colours[2], colours[3], colours[4]);
        break;
    }
    case 71: {
        int pattern = 0;
        DWORD fg = 0, bg = 0;
        GetPatStyle(h, &pattern, &fg, &bg);
        break;
    }
    case 72: {
        const int pattern = static_cast<int>(in.Number());
        const DWORD fg = in.Word();
        SetPatStyle(h, pattern, fg, in.Word());
        break;
    }
    case 73: {
        int locked = 0, hidden = 0;
        GetProt(h, &locked, &hidden);
        break;
    }
    case 74:
        GetFtColor(h);
        break;
    case 75:
        SetFtColor(h, in.Word());
        break;
    case 76:
        SetFtBold(h, static_cast<int>(in.Number()));
        break;
    case 77:
        GetCellSetting(h, text);
        break;
    case 78: {
        std::string code = in.Text();
        SetCellSetting(h, code.data());
        break;
    }
    // Page setup and printing: the dialogs answer cancelled, and the file
    // printer, asked for its file, gets none, so nothing is written.
    case 79:
        PrintWS(h, in.Byte() & 1);
        break;
    case 80: {
        const int dialog = in.Byte() & 1;
        PrintWSEx(h, dialog, in.Byte() & 1);
        break;
    }
    case 81:
        PrintDlgA(h);
        break;
    case 82: {
        const std::string codes = in.Text();
        if (in.Byte() & 1)
            SetPrnHder(h, codes.c_str());
        else
            SetPrnFter(h, codes.c_str());
        break;
    }
    case 83: {
        double margins[4];
        for (double& margin : margins)
            margin = static_cast<double>(in.Number()) / 8;
        SetPrnMargin(h, margins[0], margins[1], margins[2], margins[3]);
        break;
    }
    case 84: {
        const double inches = static_cast<double>(in.Number()) / 8;
        if (in.Byte() & 1)
            SetPrnHdrMargin(h, inches);
        else
            SetPrnFtMargin(h, inches);
        break;
    }
    case 85:
        SetPrnScal(h, static_cast<int>(in.Number()));
        break;
    case 86:
        SetPrnFit(h, static_cast<int>(in.Number()));
        break;
    case 87:
        SetPrnNoColor(h, static_cast<int>(in.Number()));
        break;
    case 88:
        SetPrnStyle(h, static_cast<int>(in.Number()));
        break;
    case 89: {
        const std::string range = in.Text();
        SetPrnCells(h, range.c_str());
        break;
    }
    case 90: {
        const std::string watermark = in.Text();
        SetWatermk(h, watermark.c_str());
        break;
    }
    // Drawing objects: a picture handle the engine does not know, or none.
    case 91: {
        float corners[4];
        for (float& corner : corners)
            corner = static_cast<float>(in.Number()) / 4;
        const long metafile = in.Number();
        const long mapMode = in.Number(), extentX = in.Number();
        InsertImg(h, corners[0], corners[1], corners[2], corners[3], metafile, mapMode, extentX,
                  in.Number());
        break;
    }
    case 92:
        SelItem(h, in.Number());
        break;
    default:
        g_reaction = in.Byte() % 3;
        break;
    }
    if (buffer[GRX_TEXT_BUFFER_SIZE] != '#')
        std::abort(); // nothing writes past the caller's buffer
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietResponder quiet;
    static const bool started = [] {
        SetResponder(&quiet);
        WNDCLASS frameClass{};
        frameClass.lpfnWndProc = DefWindowProc;
        frameClass.lpszClassName = "FuzzFrame";
        RegisterClass(&frameClass);
        // The engine's heaps go back when the run ends.
        std::atexit([] { GRXLibraryDetach(); });
        return GRXLibraryAttach() != FALSE;
    }();
    if (!started)
        std::abort();
    Input in(data, size);
    Session session;
    g_session = &session;
    g_reaction = 0;
    MakeParent(session);
    session.windows[0] = MakeWorksheet(session, in);
    session.windows[1] = MakeWorksheet(session, in);
    for (int calls = 0; calls < 200 && !in.Done(); ++calls)
        RunCall(session, in);
    g_reaction = 0;
    for (HWND window : session.windows)
        ReleaseWS(window);
    if (IsWindow(session.parent))
        DestroyWindow(session.parent);
    for (HGLOBAL block : session.blocks)
        GlobalFree(block);
    g_session = nullptr;
    return 0;
}
