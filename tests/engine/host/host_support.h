// The host program's side: a parent window from the platform's headless
// backend, and from then on only GRX's public header, as the program
// drives its worksheets. A recording callback, the form templates made by
// the engine's save (host_template.t, host_reserved.blk in the build), and
// the check that every export answers a handle with its none-result.
#pragma once

#include "engine/GRX.h"
#include "platform/globalmem.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "tests/engine/private_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct HostEvent {
    HWND worksheet;
    UINT code;
};

// The host callback: records every event and runs the test's reaction.
class HostCallback {
public:
    static std::vector<HostEvent>& Events() {
        static std::vector<HostEvent> events;
        return events;
    }
    static std::function<void(HWND, UINT)>& Reaction() {
        static std::function<void(HWND, UINT)> reaction;
        return reaction;
    }
    static LRESULT CALLBACK Proc(HWND worksheet, UINT code, WPARAM, LPARAM) {
        Events().push_back({worksheet, code});
        if (Reaction())
            Reaction()(worksheet, code);
        return 0;
    }
    static int Count(UINT code) {
        int n = 0;
        for (const HostEvent& e : Events())
            n += e.code == code ? 1 : 0;
        return n;
    }
};

// A caller's text buffer of GRX_TEXT_BUFFER_SIZE bytes, marked so that a
// test sees whether anything was written; the byte past it stays 0.
struct HostBuffer {
    HostBuffer() { bytes.back() = '\0'; }
    std::vector<char> bytes = std::vector<char>(GRX_TEXT_BUFFER_SIZE + 1, '#');
    char* data() { return bytes.data(); }
    std::string text() const { return std::string(bytes.data()); }
    bool Untouched() const { return bytes[0] == '#' && bytes[GRX_TEXT_BUFFER_SIZE - 1] == '#'; }
};

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_responder.SetFailureHandler([](const std::string& f) { ADD_FAILURE() << f; });
        HostCallback::Events().clear();
        HostCallback::Reaction() = nullptr;
        WNDCLASS frameClass{};
        frameClass.lpfnWndProc = DefWindowProc;
        frameClass.lpszClassName = "HostFrame";
        RegisterClass(&frameClass);
        m_parent = MakeParent();
    }
    void TearDown() override {
        HostCallback::Reaction() = nullptr;
        for (HWND worksheet : m_worksheets)
            ReleaseWS(worksheet);
        for (HWND parent : m_parents)
            if (IsWindow(parent))
                DestroyWindow(parent);
        for (HGLOBAL block : m_blocks)
            GlobalFree(block);
        GRXLibraryDetach();
    }

    HWND MakeParent() {
        HWND parent = CreateWindowEx(0, "HostFrame", "host", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 800,
                                     600, nullptr, nullptr, nullptr, nullptr);
        m_parents.push_back(parent);
        return parent;
    }
    // A worksheet window as the program makes one, with the callback set.
    HWND MakeWorksheet(HWND parent = nullptr) {
        RECT place{10, 20, 410, 320};
        HWND worksheet = CreateWS("GRX_CTRL", "", WS_VISIBLE, place,
                                  parent != nullptr ? parent : m_parent, 100, nullptr);
        EXPECT_NE(worksheet, nullptr);
        if (worksheet != nullptr) {
            SetEventProcess(worksheet, &HostCallback::Proc);
            m_worksheets.push_back(worksheet);
        }
        return worksheet;
    }
    // A file's bytes in a new movable block (owned by the fixture), as
    // the long LoadBin takes.
    long BlockOf(std::vector<unsigned char> bytes) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
        if (!bytes.empty()) {
            std::copy(bytes.begin(), bytes.end(), static_cast<unsigned char*>(GlobalLock(block)));
            GlobalUnlock(block);
        }
        m_blocks.push_back(block);
        return static_cast<long>(reinterpret_cast<std::intptr_t>(block));
    }
    static std::vector<unsigned char> ReadBytes(const std::string& path);
    // The form template as the program loads it: its filler bytes taken
    // out, for LoadBin with count 1.
    long TemplateBlock();
    // The engine's plain block with two filler bytes in front of the
    // workbook, for LoadBin with count 2.
    long ReservedBlock() { return BlockOf(ReadBytes(HOST_RESERVED_BLOCK)); }

    PrivateFolders m_folders;
    ScriptedResponder m_responder;
    ResponderScope m_scope{m_responder};
    HWND m_parent = nullptr;
    std::vector<HWND> m_parents;
    std::vector<HWND> m_worksheets;
    std::vector<HGLOBAL> m_blocks;
};

// Every export on a handle that names no live worksheet window: its
// none-result, the buffers and out-values untouched.
void ExpectNoneResults(HWND worksheet);
