// The "Sort GIFI Code" dialog under Xvfb over a fake return, driven through
// wx's modal-dialog hook: it lists S100, S101 and the S125 copies by their
// display titles with the forms as item data, preselects the tree's form
// and page, shows a page when a form or page is chosen, answers "&Sort"
// without a form with its message and stays open after sorting, and
// "&Close" ends it.
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/SortGIFICodeDlg.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"
#include "tests/platform_wx/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/testing.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

namespace {

std::string Folder() {
    return TestAreaFolder("program_gifi_sort_gui");
}

[[maybe_unused]] auto* const g_environment = ::testing::AddGlobalTestEnvironment(
    new WxTestEnvironment("program_gifi_sort_gui_tests", Folder));

class Answer : public wxExpectModalBase<CSortGIFICodeDlg, Answer> {
public:
    explicit Answer(std::function<int(CSortGIFICodeDlg*)> act) : m_act(std::move(act)) {}

protected:
    int OnInvoked(CSortGIFICodeDlg* dialog) const override { return m_act(dialog); }

private:
    std::function<int(CSortGIFICodeDlg*)> m_act;
};

class FakeReturn : public SortGifiCodeHost {
public:
    std::vector<FORM_TYPE> forms;
    FORM_TYPE selected = FORM_TYPE(2);
    int selectedPage = 1;
    std::vector<std::pair<FORM_TYPE, int>> shown, sorted;

    std::vector<FORM_TYPE> GetSortedFormList() const override { return forms; }
    CString GetFormDisplayTitle(FORM_TYPE form) const override {
        return "Title of " + GetFormCodeName(form);
    }
    FORM_TYPE GetSelectedFormId(int* page) const override {
        if (page)
            *page = selectedPage;
        return selected;
    }
    void GoToForm(FORM_TYPE form, int page) override { shown.push_back({form, page}); }
    void SortGifiRows(FORM_TYPE form, int page) override { sorted.push_back({form, page}); }
};

template <class T> T* Control(wxWindow* dialog, int id) {
    return dynamic_cast<T*>(dialog->FindWindow(id));
}

void Click(wxWindow* control, wxEventType type) {
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

struct GuiScope {
    GuiScope() {
        responder.SetFailureHandler([](const std::string& failure) { ADD_FAILURE() << failure; });
        frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(60, 60), wxSize(300, 200));
        frame->Show();
    }
    ~GuiScope() { frame->Destroy(); }
    ScriptedResponder responder;
    ResponderScope scope{responder};
    wxFrame* frame = nullptr;
};

TEST(SortGifiDlgGuiTest, ListsGifiFormsAndPreselectsTheTreeForm) {
    GuiScope gui;
    FakeReturn host;
    const FORM_TYPE copy = MakeFormCopy(forms::S125, 1);
    host.forms = {forms::T2, forms::S100, forms::S101, forms::S125, forms::S140, copy};
    host.selected = copy;
    host.selectedPage = 2;
    CSortGIFICodeDlg dialog(gui.frame, host);
    std::vector<CString> titles;
    std::vector<FORM_TYPE> data;
    int selection = -2;
    bool page2 = false;
    INT_PTR result = 0;
    wxTEST_DIALOG(result = dialog.DoModal(), Answer([&](CSortGIFICodeDlg* d) {
                      auto* list = Control<wxListBox>(d, IDC_SORT_GIFI_FORMS);
                      auto* radio = Control<wxRadioButton>(d, IDC_SORT_GIFI_PAGE2);
                      if (!list || !radio)
                          return static_cast<int>(IDCANCEL);
                      for (unsigned i = 0; i < list->GetCount(); ++i) {
                          titles.push_back(CStringFromWx(list->GetString(i)));
                          data.push_back(
                              FORM_TYPE(reinterpret_cast<std::intptr_t>(list->GetClientData(i))));
                      }
                      selection = list->GetSelection();
                      page2 = radio->GetValue();
                      return static_cast<int>(IDCANCEL); // "&Close"
                  }));
    EXPECT_EQ(result, IDCANCEL);
    const std::vector<CString> expected = {"Title of S100", "Title of S101", "Title of S125",
                                           "Title of S125__1"};
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(data, (std::vector<FORM_TYPE>{forms::S100, forms::S101, forms::S125, copy}));
    EXPECT_EQ(selection, 3);
    EXPECT_TRUE(page2);
    EXPECT_TRUE(host.sorted.empty());
}

TEST(SortGifiDlgGuiTest, ChoosingShowsAPageAndSortStaysOpen) {
    GuiScope gui;
    FakeReturn host;
    host.forms = {forms::S100, forms::S125};
    CSortGIFICodeDlg dialog(gui.frame, host);
    bool stillShown = false;
    INT_PTR result = 0;
    gui.responder.Answer(IDOK); // "Please select a GIFI Form to sort."
    wxTEST_DIALOG(result = dialog.DoModal(), Answer([&](CSortGIFICodeDlg* d) {
                      auto* list = Control<wxListBox>(d, IDC_SORT_GIFI_FORMS);
                      auto* radio = Control<wxRadioButton>(d, IDC_SORT_GIFI_PAGE3);
                      if (!list || !radio)
                          return static_cast<int>(IDCANCEL);
                      d->Show(); // the hook shows nothing; CDialog's OnOK would hide it
                      d->OnOK(); // nothing chosen: the message
                      list->SetSelection(1);
                      Click(list, wxEVT_LISTBOX);
                      radio->SetValue(true);
                      Click(radio, wxEVT_RADIOBUTTON);
                      d->OnOK();
                      stillShown = d->IsShown();
                      d->Hide();
                      return static_cast<int>(IDCANCEL);
                  }));
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(gui.responder.MessageBoxes().size(), 1u);
    EXPECT_EQ(gui.responder.MessageBoxes()[0].text, CString("Please select a GIFI Form to sort."));
    const std::vector<std::pair<FORM_TYPE, int>> shown = {{forms::S125, 1}, {forms::S125, 3}};
    EXPECT_EQ(host.shown, shown);
    EXPECT_EQ(host.sorted, (std::vector<std::pair<FORM_TYPE, int>>{{forms::S125, 3}}));
    EXPECT_TRUE(stillShown);
}

} // namespace
