// The message dialog and the two tips as real wx windows: the dialog on a
// registered layout answered through wx's modal-dialog hook, its text as
// wx lays it out, its links clicked with xdotool; the tracking tip and the
// painted tip on screen.
#include "VexaExt/VexaExt.h"
#include "controls_gui_support.h"
#include "platform/responder.h"
#include "platform/window/controls.h"
#include "platform/window/styles.h"
#include "platform/wx/controls/dialog_layouts.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/frame.h>
#include <wx/html/htmlcell.h>
#include <wx/modalhook.h>
#include <wx/panel.h>
#include <wx/testing.h>

#include <functional>

using namespace vexaext_gui;

namespace {

constexpr int kMessageTemplate = 9306, kNoStaticTemplate = 9307, kTextStatic = 1086;
constexpr const char* kModule = "TipsGuiTest";

DialogTemplate MessageLayout(bool withStatic) {
    DialogTemplate layout;
    layout.title = "Template title";
    layout.rect = {0, 0, 420, 220};
    if (withStatic)
        layout.items.push_back({"Static", "", kTextStatic, 0, {10, 10, 410, 170}});
    layout.items.push_back({"Button", "I agree", IDOK, BS_DEFPUSHBUTTON, {110, 180, 200, 206}});
    layout.items.push_back({"Button", "I do not agree", IDCANCEL, 0, {220, 180, 320, 206}});
    return layout;
}

// Answers the dialog with a code after a look at it.
class ExpectHtmlMessage : public wxExpectModalBase<CHtmlMessageDlg, ExpectHtmlMessage> {
public:
    ExpectHtmlMessage(int answer, std::function<void(CHtmlMessageDlg*)> look)
        : m_answer(answer), m_look(std::move(look)) {}

protected:
    int OnInvoked(CHtmlMessageDlg* dialog) const override {
        m_look(dialog);
        return m_answer;
    }

private:
    int m_answer;
    std::function<void(CHtmlMessageDlg*)> m_look;
};

// The word cells of an HTML window that hold the word, in order.
void CollectWords(const wxHtmlCell* cell, const std::string& word,
                  std::vector<const wxHtmlCell*>& found) {
    for (; cell; cell = cell->GetNext()) {
        if (const wxHtmlCell* child = cell->GetFirstChild())
            CollectWords(child, word, found);
        else if (dynamic_cast<const wxHtmlWordCell*>(cell) &&
                 CStringFromWx(cell->ConvertToText(nullptr)).str() == word)
            found.push_back(cell);
    }
}

std::vector<const wxHtmlCell*> FindWords(const wxHtmlCell* root, const std::string& word) {
    std::vector<const wxHtmlCell*> found;
    CollectWords(root, word, found);
    return found;
}

const wxHtmlCell* FindWord(const wxHtmlCell* root, const std::string& word) {
    const std::vector<const wxHtmlCell*> found = FindWords(root, word);
    return found.empty() ? nullptr : found.front();
}

wxRect OnScreen(const wxWindow& window, const wxHtmlCell& cell) {
    return wxRect(window.ClientToScreen(cell.GetAbsPos()),
                  wxSize(cell.GetWidth(), cell.GetHeight()));
}

// The dark pixels the display shows over a word.
int Ink(const wxWindow& window, const wxHtmlCell& cell) {
    const wxImage image = ScreenImage(OnScreen(window, cell));
    int dark = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            dark += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 96;
    return dark;
}

class TipsGuiTest : public ControlsGuiTest {
protected:
    void SetUp() override {
        ControlsGuiTest::SetUp();
        RegisterDialogLayout(kModule, kMessageTemplate, MessageLayout(true));
        RegisterDialogLayout(kModule, kNoStaticTemplate, MessageLayout(false));
    }
    void TearDown() override {
        UnregisterDialogLayouts(kModule);
        ControlsGuiTest::TearDown();
    }
};

TEST_F(TipsGuiTest, TheProgramsLayoutOfANumberComesBeforeALibrarys) {
    DialogTemplate library = MessageLayout(true), program = MessageLayout(false);
    library.title = "Library's";
    program.title = "Program's";
    RegisterDialogLayout("TipsLibrary", 9400, library, StringTableKind::Library);
    RegisterDialogLayout("TipsProgram", 9400, program, StringTableKind::Program);
    ASSERT_NE(FindDialogLayout(9400), nullptr);
    EXPECT_EQ(FindDialogLayout(9400)->title, "Program's");
    UnregisterDialogLayouts("TipsProgram");
    EXPECT_EQ(FindDialogLayout(9400)->title, "Library's");
    UnregisterDialogLayouts("TipsLibrary");
    EXPECT_EQ(FindDialogLayout(9400), nullptr);
}

TEST_F(TipsGuiTest, TheModalHookAnswersTheMessageDialog) {
    CHtmlMessageDlg dialog(kMessageTemplate, kTextStatic, "Terms and Conditions",
                           "You <b>must agree</b> to the terms.", frame);
    std::string shown, title;
    INT_PTR answer = 0;
    wxTEST_DIALOG(answer = dialog.DoModal(), ExpectHtmlMessage(IDOK, [&](CHtmlMessageDlg* d) {
                      title = CStringFromWx(d->GetTitle()).str();
                      if (d->HtmlStatic())
                          shown = CStringFromWx(d->HtmlStatic()->ToText()).str();
                  }));
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(title, "Terms and Conditions");
    EXPECT_EQ(shown, "You must agree to the terms.");
    EXPECT_EQ(dialog.HtmlStatic()->GetWindowText(), "You <b>must agree</b> to the terms.");

    CHtmlMessageDlg again(kMessageTemplate, kTextStatic, "Terms", "x", frame);
    wxTEST_DIALOG(answer = again.DoModal(), ExpectHtmlMessage(IDCANCEL, [](CHtmlMessageDlg*) {}));
    EXPECT_EQ(answer, IDCANCEL);
}

TEST_F(TipsGuiTest, ALayoutWithoutTheStaticShowsNoText) {
    CHtmlMessageDlg dialog(kNoStaticTemplate, kTextStatic, "Notice", "<b>Body</b>", frame);
    INT_PTR answer = 0;
    bool hadText = true;
    wxTEST_DIALOG(answer = dialog.DoModal(), ExpectHtmlMessage(IDOK, [&](CHtmlMessageDlg* d) {
                      hadText = d->HtmlStatic() != nullptr || d->FindWindow(kTextStatic);
                  }));
    EXPECT_EQ(answer, IDOK);
    EXPECT_FALSE(hadText);
}

TEST_F(TipsGuiTest, TheTextShowsBoldAndColouredAndOnlyWebLinksOpen) {
    ScriptedResponder script;
    ResponderScope scope(script);
    auto* dialog =
        new CHtmlMessageDlg(kMessageTemplate, kTextStatic, "Notice",
                            "<b>trim</b><br>trim<br><font color=\"#ff0000\">WWWWWWWW</font><br>"
                            "<a href=\"https://www.canada.ca/en.html\">Website</a> and "
                            "<a href=\"file:///etc/passwd\">Localfile</a>",
                            frame);
    ASSERT_TRUE(dialog->Create(kMessageTemplate, frame));
    dialog->OnInitDialog();
    dialog->Show();
    ASSERT_TRUE(PumpWxUntil([&] { return dialog->IsShownOnScreen(); }));
    PumpWxFor(300);
    CXHTMLStatic* html = dialog->HtmlStatic();
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(html->GetRect(), wxRect(10, 10, 400, 160));

    // The bold word carries more ink than the same word in plain text.
    std::vector<const wxHtmlCell*> trims = FindWords(html->GetInternalRepresentation(), "trim");
    ASSERT_EQ(trims.size(), 2u);
    EXPECT_GT(Ink(*html, *trims[0]), Ink(*html, *trims[1]));

    const wxHtmlCell* red = FindWord(html->GetInternalRepresentation(), "WWWWWWWW");
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(SaveScreenshot(*dialog, "html_message.png"));
    const wxImage word = ScreenImage(OnScreen(*html, *red));
    int reddish = 0;
    for (int y = 0; y < word.GetHeight(); ++y)
        for (int x = 0; x < word.GetWidth(); ++x)
            reddish +=
                word.GetRed(x, y) > 150 && word.GetGreen(x, y) < 100 && word.GetBlue(x, y) < 100;
    EXPECT_GT(reddish, 10);

    auto click = [&](const std::string& word) {
        const wxHtmlCell* cell = FindWord(html->GetInternalRepresentation(), word);
        ASSERT_NE(cell, nullptr) << word;
        MoveMouseTo(html->ClientToScreen(cell->GetAbsPos() +
                                         wxPoint(cell->GetWidth() / 2, cell->GetHeight() / 2)));
        Click(1);
        PumpWxFor(300);
    };
    click("Website");
    EXPECT_TRUE(PumpWxUntil([&] { return !script.OpenedDocuments().empty(); }));
    click("Localfile");
    ASSERT_EQ(script.OpenedDocuments().size(), 1u);
    EXPECT_EQ(script.OpenedDocuments()[0], "https://www.canada.ca/en.html");
    dialog->Hide();
    dialog->Hide();
    dialog->Destroy();
}

TEST_F(TipsGuiTest, TheTrackingTipChangesOnlyAfterItWasHidden) {
    gToolTip tip;
    const POINT first{300, 300}, second{500, 420};
    EXPECT_EQ(tip.AddTip(frame, nullptr, "First tip", first, 200, 7, 1), 1);
    ASSERT_NE(tip.TipWindow(), nullptr);
    ASSERT_TRUE(PumpWxUntil([&] { return tip.TipWindow()->IsShownOnScreen(); }));
    EXPECT_EQ(tip.TipWindow()->GetScreenPosition(), wxPoint(first.x, first.y));
    EXPECT_EQ(tip.Text(), "First tip");

    tip.AddTip(frame, nullptr, "Second tip", second, 200, 8, 1);
    PumpWxFor(100);
    EXPECT_EQ(tip.TipWindow()->GetScreenPosition(), wxPoint(first.x, first.y));
    EXPECT_EQ(tip.Text(), "First tip");

    gToolTip copy = tip; // shares the window
    tip.Hide();
    EXPECT_FALSE(tip.IsShown());
    EXPECT_FALSE(tip.TipWindow()->IsShown());
    tip.AddTip(frame, nullptr, "Second tip", second, 200, 8, 1);
    ASSERT_TRUE(PumpWxUntil([&] { return tip.TipWindow()->IsShownOnScreen(); }));
    EXPECT_EQ(tip.TipWindow()->GetScreenPosition(), wxPoint(second.x, second.y));
    EXPECT_EQ(tip.Text(), "Second tip");
    EXPECT_EQ(copy.TipWindow(), tip.TipWindow());

    // A long text wraps at the maximum width.
    tip.Hide();
    tip.AddTip(frame, nullptr, "A long tip that certainly needs more than one line at this width",
               second, 120, 8, 1);
    PumpWxFor(100);
    EXPECT_LE(tip.TipWindow()->GetSize().x, 120 + 12);
    EXPECT_GT(tip.TipWindow()->GetSize().y, 30);
    tip.Hide();
}

TEST_F(TipsGuiTest, ThePaintedTipSitsAboveTheWindowWhenTheCursorIsInItsLowerHalf) {
    auto* target = new wxPanel(panel, wxID_ANY, wxPoint(100, 150), wxSize(300, 120));
    target->SetBackgroundColour(*wxLIGHT_GREY);
    PumpWxFor(100);
    MoveMouseTo(target->ClientToScreen(wxPoint(60, 100))); // lower left
    auto* tip = new CToolTipCtrlEx;
    ASSERT_TRUE(tip->Create(frame));
    tip->SetWindowText("First line\r\nSecond line\nThird line");
    tip->Popup();
    ASSERT_TRUE(PumpWxUntil([&] { return tip->IsShownOnScreen(); }));
    PumpWxFor(100);
    const wxRect window = target->GetScreenRect();
    const wxRect shown = tip->GetScreenRect();
    EXPECT_EQ(shown.GetBottom() + 1, window.GetTop());
    EXPECT_EQ(tip->TipLayout().lines, 3);
    EXPECT_EQ(tip->TipLayout().corner, vexaext::TipCorner::BottomRight);
    EXPECT_EQ((shown.height - 4) % 3, 0); // three text lines and 4 pixels
    EXPECT_TRUE(SaveScreenshot(*tip, "painted_tip.png"));
    // The band's colour shows at the left.
    EXPECT_EQ(ScreenPixelAt(shown.GetPosition() + wxPoint(7, shown.height / 2 - 12)),
              wxColour(255, 210, 83));
    tip->Destroy();
}

} // namespace
