// The windowed view in tests: a view that records which of its handlers a
// message reached, a host callback that records what reached the host
// (messages and events alike), and a fixture that attaches the engine in
// private folders with a scripted responder.
#pragma once

#include "engine/GRX.h"
#include "engine/view/window_view.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "private_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

struct HostCall {
    HWND window;
    UINT code; // a message, or an event code 1025..1056
    WPARAM wParam;
    LPARAM lParam;
};

class TestWindowView : public CWBWindowView {
public:
    // Everything the host callback saw, from every view.
    static std::vector<HostCall>& HostCalls() {
        static std::vector<HostCall> calls;
        return calls;
    }
    static LRESULT HostAnswer(LRESULT answer = -1) {
        static LRESULT value = 0;
        if (answer != -1)
            value = answer;
        return value;
    }
    static LRESULT CALLBACK Host(HWND window, UINT code, WPARAM wParam, LPARAM lParam) {
        HostCalls().push_back({window, code, wParam, lParam});
        return HostAnswer();
    }
    static int HostCount(UINT code) {
        return static_cast<int>(std::count_if(HostCalls().begin(), HostCalls().end(),
                                              [&](const HostCall& c) { return c.code == code; }));
    }

    // Host callback set and the codes switched on.
    void ListenTo(std::initializer_list<UINT> codes) {
        SetEventProcess(&Host);
        for (UINT code : codes)
            EnableEvent(code, true);
    }

    // Which handlers ran, by name, in order.
    std::vector<std::string> reached;
    bool Reached(const std::string& name) const {
        return std::find(reached.begin(), reached.end(), name) != reached.end();
    }

protected:
    LRESULT OnPaint() override { return Note("OnPaint", CWBWindowView::OnPaint()); }
    LRESULT OnSetCursor(WPARAM w, LPARAM l) override {
        return Note("OnSetCursor", CWBWindowView::OnSetCursor(w, l));
    }
    LRESULT OnKeyDown(UINT key, UINT repeat, UINT flags) override {
        return Note("OnKeyDown", CWBWindowView::OnKeyDown(key, repeat, flags));
    }
    LRESULT OnTimer(UINT_PTR id) override { return Note("OnTimer", CWBWindowView::OnTimer(id)); }
    LRESULT OnHScroll(int code, int position, HWND bar) override {
        return Note("OnHScroll", CWBWindowView::OnHScroll(code, position, bar));
    }
    LRESULT OnVScroll(int code, int position, HWND bar) override {
        return Note("OnVScroll", CWBWindowView::OnVScroll(code, position, bar));
    }
    LRESULT OnMouseMessage(UINT message, WPARAM w, LPARAM l) override {
        return Note("OnMouseMessage", CWBWindowView::OnMouseMessage(message, w, l));
    }
    LRESULT OnMouseWheel(UINT keys, int delta, int x, int y) override {
        return Note("OnMouseWheel", CWBWindowView::OnMouseWheel(keys, delta, x, y));
    }
    bool RealizeBookPalette(bool background) override {
        reached.push_back(background ? "RealizeBookPalette(background)" : "RealizeBookPalette");
        return false;
    }
    void ResolveAutomaticColours() override { reached.push_back("ResolveAutomaticColours"); }
    void RequestAxesLayout() override { reached.push_back("RequestAxesLayout"); }
    void MarkAxesMaximumChanged() override { reached.push_back("MarkAxesMaximumChanged"); }

private:
    LRESULT Note(const char* name, LRESULT result) {
        reached.push_back(name);
        return result;
    }
};

// A responder that answers from the script and lets a test act while the
// box is up.
class ObservingResponder : public ScriptedResponder {
public:
    std::function<void(const MessageBoxRequest&)> whileShown;
    int MessageBox(const MessageBoxRequest& request) override {
        if (whileShown)
            whileShown(request);
        return ScriptedResponder::MessageBox(request);
    }
};

class WindowViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_responder.SetFailureHandler([](const std::string& f) { ADD_FAILURE() << f; });
        ASSERT_TRUE(GRXLibraryAttach());
        TestWindowView::HostCalls().clear();
        TestWindowView::HostAnswer(0);
    }
    void TearDown() override {
        for (HWND window : m_windows)
            if (IsWindow(window))
                DestroyWindow(window);
        GRXLibraryDetach();
    }

    // A shown top-level window at (x, y) of the given size, of the engine's
    // class.
    HWND MakeFrame(int x, int y, int width, int height) {
        HWND frame = CreateWindowEx(0, "GRX_WIN", "frame", WS_OVERLAPPED | WS_VISIBLE, x, y, width,
                                    height, nullptr, nullptr, nullptr, nullptr);
        m_windows.push_back(frame);
        return frame;
    }
    // A window of its own for the view, as a child of parent, bound to it.
    static HWND GiveWindow(CWBWindowView& view, HWND parent, RECT r = {0, 0, 400, 300}) {
        EXPECT_TRUE(view.CreateEx(0, nullptr, "view", WS_CHILD | WS_VISIBLE, r.left, r.top,
                                  r.right - r.left, r.bottom - r.top, parent,
                                  reinterpret_cast<HMENU>(1), nullptr));
        view.Attach(view.m_hWnd);
        return view.m_hWnd;
    }

    PrivateFolders m_folders;
    ObservingResponder m_responder;
    ResponderScope m_scope{m_responder};
    std::vector<HWND> m_windows;
};
