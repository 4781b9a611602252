#include "splitter_gui_support.h"

#include <wx/frame.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>

namespace vexaext_gui {

wxIMPLEMENT_DYNAMIC_CLASS(TestPaneView, wxWindow);
wxIMPLEMENT_DYNAMIC_CLASS(OtherPaneView, TestPaneView);
wxIMPLEMENT_DYNAMIC_CLASS(ThirdPaneView, TestPaneView);

BOOL TestPaneView::CreatePane(CWnd* parent, CCreateContext* context) {
    m_document = context ? context->m_pCurrentDoc : nullptr;
    if (!Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE))
        return FALSE;
    SetBackgroundColour(*wxWHITE);
    return TRUE;
}

void SplitterGuiTest::Build(int cols) {
    frame = new wxFrame(nullptr, wxID_ANY, "VexaExt splitter", wxPoint(60, 60), wxSize(640, 420));
    splitter = new CFlatSplitterWnd;
    ASSERT_TRUE(splitter->CreateStatic(frame, 1, cols));
    splitter->SetLayOut(4, 0, 4, 1);
    splitter->SetDrawColor(kBarColour, kBorderColour);
    splitter->SetActiveViewFrame(&activeFrame);
    CCreateContext context;
    context.m_pNewViewClass = CLASSINFO(TestPaneView);
    context.m_pCurrentDoc = &document;
    for (int col = 0; col < cols; ++col)
        ASSERT_TRUE(splitter->CreateView(0, col, CLASSINFO(TestPaneView),
                                         SIZE{col == 0 ? 200 : 150, 0}, &context));
    frame->Show();
    ASSERT_TRUE(PumpWxUntil([&] { return frame->IsShownOnScreen(); }));
    frame->Raise();
    splitter->RecalcLayout();
    PumpWxFor(150);
    ASSERT_EQ(PaneWidth(0), 200);
}

void SplitterGuiTest::TearDown() {
    if (frame)
        frame->Destroy();
    PumpWxFor(50);
}

namespace {

// The screen's pixels in a rectangle, read from the X server each time. (A
// blit from wxScreenDC answers, after its first one in a process, what that
// first one saw: the screen's surface is not read again.)
wxImage CaptureScreen(const wxPoint& origin, const wxSize& size) {
    wxImage image(size.x, size.y);
    GdkPixbuf* pixels = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), origin.x,
                                                   origin.y, size.x, size.y);
    if (!pixels) {
        ADD_FAILURE() << "the screen cannot be read";
        return image;
    }
    const int channels = gdk_pixbuf_get_n_channels(pixels);
    const int stride = gdk_pixbuf_get_rowstride(pixels);
    const guchar* data = gdk_pixbuf_get_pixels(pixels);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const guchar* pixel = data + y * stride + x * channels;
            image.SetRGB(x, y, pixel[0], pixel[1], pixel[2]);
        }
    g_object_unref(pixels);
    return image;
}

} // namespace

bool SplitterGuiTest::ScreenShows(int x, int y, COLORREF colour) const {
    const auto shows = [&] {
        const wxImage pixel = CaptureScreen(ScreenPoint(x, y), wxSize(1, 1));
        return pixel.GetRed(0, 0) == GetRValue(colour) &&
               pixel.GetGreen(0, 0) == GetGValue(colour) &&
               pixel.GetBlue(0, 0) == GetBValue(colour);
    };
    return PumpWxUntil(shows, 3000);
}

wxPoint SplitterGuiTest::ScreenPoint(int x, int y) const {
    return splitter->ClientToScreen(wxPoint(x, y));
}

std::string SplitterGuiTest::Screenshot(const std::string& name, wxImage* image) const {
    splitter->Refresh();
    splitter->Update();
    PumpWxFor(200);
    const wxSize size = splitter->GetClientSize();
    const wxPoint origin = ScreenPoint(0, 0);
    const wxImage taken = CaptureScreen(origin, size);
    const char* base = std::getenv("HARBINLOW_TEST_TMP");
    std::filesystem::path folder = base ? base : std::filesystem::temp_directory_path().string();
    folder /= "vexaext_splitter_gui";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / (name + ".png")).string();
    EXPECT_TRUE(taken.SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
    if (image)
        *image = taken;
    return path;
}

} // namespace vexaext_gui
