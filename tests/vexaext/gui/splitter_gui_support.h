// The Xvfb tier of the splitters: the program's splitter (one row, two
// columns, bar 4, gap 4, border 1, bar colour RGB(196, 218, 250), black
// borders) filling a wx frame, with panes of a test view class showing one
// document, a frame that keeps the active view, and the screen point and
// screenshot of a point of the splitter.
#pragma once

#include "VexaExt/VexaExt.h"
#include "tests/platform_wx/wx_test_app.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <string>
#include <utility>
#include <vector>

class wxFrame;

namespace vexaext_gui {

// A plain pane that remembers the document it was made with.
class TestPaneView : public wxWindow, public CPaneView {
    wxDECLARE_DYNAMIC_CLASS(TestPaneView);

public:
    BOOL CreatePane(CWnd* parent, CCreateContext* context) override;
    CPaneDocument* GetDocument() const override { return m_document; }

private:
    CPaneDocument* m_document = nullptr;
};

// Other kinds of pane, for replacing one.
class OtherPaneView : public TestPaneView {
    wxDECLARE_DYNAMIC_CLASS(OtherPaneView);
};
class ThirdPaneView : public TestPaneView {
    wxDECLARE_DYNAMIC_CLASS(ThirdPaneView);
};

class TestDocument : public CPaneDocument {
public:
    void SetAutoDelete(BOOL autoDelete) override { switches.push_back(autoDelete); }
    std::vector<BOOL> switches;
};

class TestFrame : public CActiveViewFrame {
public:
    CWnd* GetActiveView() const override { return active; }
    void SetActiveView(CWnd* view, BOOL notify) override {
        active = view;
        calls.emplace_back(view, notify);
    }
    CWnd* active = nullptr;
    std::vector<std::pair<CWnd*, BOOL>> calls;
};

constexpr COLORREF kBarColour = RGB(196, 218, 250);
constexpr COLORREF kBorderColour = RGB(0, 0, 0);

class SplitterGuiTest : public ::testing::Test {
protected:
    void TearDown() override;

    // The program's splitter with `cols` columns in a frame of 640 × 420 at
    // (60, 60), the first column 200 wide; shown and laid out.
    void Build(int cols = 2);
    CWnd* Pane(int row, int col) const { return splitter->GetPane(row, col); }
    int PaneWidth(int col) const { return Pane(0, col)->GetSize().x; }
    int PaneLeft(int col) const { return Pane(0, col)->GetPosition().x; }
    // Where a client point of the splitter is on the screen.
    wxPoint ScreenPoint(int x, int y) const;
    // Whether the screen comes to show `colour` at a client point of the
    // splitter within three seconds.
    bool ScreenShows(int x, int y, COLORREF colour) const;
    // The splitter's client area as the screen shows it, saved as a PNG under
    // the test build's folder; answers the file's path.
    std::string Screenshot(const std::string& name, wxImage* image = nullptr) const;

    wxFrame* frame = nullptr;
    CFlatSplitterWnd* splitter = nullptr;
    TestDocument document;
    TestFrame activeFrame;
};

} // namespace vexaext_gui
