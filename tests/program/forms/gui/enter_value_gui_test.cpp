// The one-line value dialog under Xvfb, answered through wx's modal-dialog
// hook: the template's caption stays for an empty caption, the edit comes
// preset, OK refuses an empty value with "Input should not be empty." and
// keeps the dialog open, and a value typed reaches the caller.
#include "Ledgerly/forms/PromptDialogs.h"
#include "Ledgerly/shell/EnterValueDlg.h"
#include "Ledgerly/res/ResourceIds.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>

namespace {

class AnswerValue : public wxExpectModalBase<CEnterValueDlg, AnswerValue> {
public:
    explicit AnswerValue(std::function<int(CEnterValueDlg*)> act) : m_act(std::move(act)) {}

protected:
    int OnInvoked(CEnterValueDlg* dialog) const override { return m_act(dialog); }

private:
    std::function<int(CEnterValueDlg*)> m_act;
};

wxTextCtrl* EditOf(CEnterValueDlg* dialog) {
    return dynamic_cast<wxTextCtrl*>(dialog->GetDlgItem(IDC_VALUE_EDIT));
}

TEST(EnterValueGuiTest, AnEmptyValueIsRefusedAndATypedOneReturns) {
    ScriptedResponder responder;
    responder.SetFailureHandler([](const std::string& failure) { ADD_FAILURE() << failure; });
    ResponderScope scope(responder);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(60, 60), wxSize(300, 200));
    frame->Show();
    CString value = "250";
    CString title, prompt, preset, afterEmpty;
    INT_PTR result = 0;
    responder.Answer(IDOK);
    wxTEST_DIALOG(result = PromptForText(value, "", "Amount of the instalment:", frame),
                  AnswerValue([&](CEnterValueDlg* dialog) {
                      title = CStringFromWx(dialog->GetTitle());
                      if (auto* label = dynamic_cast<wxStaticText*>(
                              dialog->GetDlgItem(IDC_VALUE_PROMPT)))
                          prompt = CStringFromWx(label->GetLabel());
                      wxTextCtrl* edit = EditOf(dialog);
                      if (!edit)
                          return static_cast<int>(IDCANCEL);
                      preset = CStringFromWx(edit->GetValue());
                      edit->ChangeValue("");
                      dialog->OnOK();
                      afterEmpty = dialog->m_value;
                      edit->ChangeValue("1,234");
                      dialog->OnOK();
                      return static_cast<int>(IDOK);
                  }));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(title, "Enter an amount");
    EXPECT_EQ(prompt, "Amount of the instalment:");
    EXPECT_EQ(preset, "250");
    EXPECT_EQ(afterEmpty, "");
    EXPECT_EQ(value, "1,234");
    ASSERT_EQ(responder.MessageBoxes().size(), 1u);
    EXPECT_EQ(responder.MessageBoxes()[0].text, "Input should not be empty.");

    // A caption of its own replaces the template's; Cancel leaves the text.
    wxTEST_DIALOG(result = PromptForText(value, "Instalment", "Amount:", frame),
                  AnswerValue([&](CEnterValueDlg* dialog) {
                      title = CStringFromWx(dialog->GetTitle());
                      if (wxTextCtrl* edit = EditOf(dialog))
                          edit->ChangeValue("99");
                      return static_cast<int>(IDCANCEL);
                  }));
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(title, "Instalment");
    EXPECT_EQ(value, "1,234");
    frame->Destroy();
}

TEST(EnterValueGuiTest, TheWaitNoticeShowsAtOnceUntilTheCallerDestroysIt) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(60, 60), wxSize(300, 200));
    frame->Show();
    CDialog* notice = ShowWaitDialog(IDD_OPENING_WAIT, frame);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->IsShown());
    EXPECT_FALSE(notice->IsModal());
    bool said = false;
    for (wxWindow* child : notice->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            said = said || CStringFromWx(text->GetLabel()) ==
                               "Opening your tax return, please wait ...";
    EXPECT_TRUE(said);
    notice->Destroy();
    frame->Destroy();
}

} // namespace
