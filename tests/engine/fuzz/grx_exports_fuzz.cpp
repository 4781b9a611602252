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

// Message boxes answer as a user pressing Enter, without printing.
class QuietResponder : public HeadlessResponder {
public:
    int MessageBox(const MessageBoxRequest& request) override {
        return DefaultMessageBoxAnswer(request.type);
    }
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

void RunCall(Session& session, Input& in) {
    const uint8_t op = in.Byte() % 28;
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
        if (in.Byte() & 1) {
            SetCellValue(h, sheet, row, col, value, nullptr);
        } else {
            const std::string value_text = in.Text();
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
