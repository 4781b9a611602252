/*
 * Starts one wx application for the whole test run and gives the tests event pumping, screenshots
 * and combo boxes built on real controls. The environment is registered during static
 * initialisation, so googletest sets the application up before the first test and tears it down
 * after the last. The boxes need that running application, since each one creates a hidden frame
 * with its control inside. Changes to a box go through the CWxComboBox adapter, while its text is
 * read from the control itself.
 */
#include "window_test_support.h"
#include "tests/platform_wx/wx_test_app.h"

#include "platform/gdi.h"
#include "platform/wx/controls/wx_combo_box.h"
#include "platform/wx/controls/wx_text.h"
#include "platform/wx/wx_backend.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <gdk/gdk.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace sundry_window_test {
namespace {

// One wx application for the whole program, in a private home.
class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override { StartWxTestApp("sundry_window_tests", OutputFolder()); }
    // Pumping first lets frames that tests have destroyed be deleted while the application still
    // exists. OnExit has to precede wxEntryCleanup, which deletes the application object.
    void TearDown() override {
        PumpFor(50);
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
};

// Googletest takes ownership of the environment, so nothing here deletes it.
[[maybe_unused]] auto* const g_environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

// A wx box on a hidden frame that lives as long as the box object.
class WxTestBox : public sundry_test::TestComboBox {
public:
    // The members are initialised in the order of their declaration: the box needs the frame as
    // its parent, and the adapter needs the box.
    WxTestBox(bool comboBox, bool sorted)
        : m_frame(new wxFrame(nullptr, wxID_ANY, "combo box host")),
          m_box(MakeBox(m_frame, comboBox, sorted ? wxCB_SORT : 0)), m_items(*m_box) {}
    // Destroying the frame takes the box with it as its child, so m_box must not be deleted
    // separately.
    ~WxTestBox() override { m_frame->Destroy(); }

    void ResetContent() override { m_items.ResetContent(); }
    int AddString(LPCSTR text) override { return m_items.AddString(text); }
    int SetItemData(int index, DWORD_PTR data) override { return m_items.SetItemData(index, data); }
    DWORD_PTR GetItemData(int index) const override { return m_items.GetItemData(index); }
    int GetCount() const override { return m_items.GetCount(); }
    // Bypasses m_items, so a check compares against what the control holds and not what the
    // adapter reports.
    std::string Text(int index) const override {
        return CStringFromWx(m_box->GetString(static_cast<unsigned>(index))).str();
    }

private:
    static wxItemContainer* MakeBox(wxFrame* frame, bool comboBox, long style) {
        if (comboBox)
            return new wxComboBox(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  0, nullptr, style);
        return new wxChoice(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, style);
    }

    wxFrame* m_frame;
    wxItemContainer* m_box;
    CWxComboBox m_items;
};

} // namespace

bool PumpUntil(const std::function<bool()>& done, int ms) {
    return PumpWxUntil(done, ms);
}

void PumpFor(int ms) {
    PumpWxFor(ms);
}

std::string OutputFolder() {
    const char* base = std::getenv("HARBINLOW_TEST_TMP");
    // An unset variable falls back to the system's temporary folder; the std::string on that side
    // gives both branches one type.
    std::filesystem::path folder = base ? base : std::filesystem::temp_directory_path().string();
    folder /= "sundry_window";
    std::filesystem::create_directories(folder);
    return folder.string();
}

// Because the pixels come from the root window, another window lying over the area appears in the
// picture too.
bool SaveScreenshot(wxWindow* window, const std::string& path) {
    // What X shows there: GDK reads the root window's pixels.
    const wxRect area = window->GetScreenRect();
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), area.x, area.y,
                                                 area.width, area.height);
    if (!shot)
        return false;
    const bool saved = gdk_pixbuf_save(shot, path.c_str(), "png", nullptr, nullptr);
    g_object_unref(shot);
    return saved;
}

sundry_test::ComboBoxMaker WxBoxes(bool comboBox) {
    // The flag is captured by value because the maker is called after WxBoxes has returned.
    return [comboBox](bool sorted) { return std::make_unique<WxTestBox>(comboBox, sorted); };
}

} // namespace sundry_window_test
