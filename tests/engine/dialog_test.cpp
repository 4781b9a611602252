/*
 * Runs dialogs end to end against templates built in memory, on a window class whose procedure
 * records what the dialog code sends to its controls. The fixture registers the classes and
 * templates, a scripted dialog posts its own button commands and logs each data exchange, and the
 * tests compare the DoModal result, the log and the recorded messages. The modeless tests keep the
 * window open so that its fonts, controls and flags can be inspected. The recorded messages sit in
 * one global list, which has to be emptied before a new dialog is measured.
 */
#include "engine/core/framework/gui_font.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/window/ws_dialog.h"
#include "platform/gdi.h"
#include "platform/responder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// SetUp registers both ids with the same controls and data. Only the point size differs, 10 here
// and 8 for the second, and that decides which font the dialog keeps.
constexpr int kTestDialog = 900;
constexpr int kUiFontDialog = 901;
constexpr int kListId = 10;
constexpr int kComboId = 11;

// What the test controls received.
struct Received {
    HWND control;
    UINT message;
    std::string text;
    HFONT font;
};
std::vector<Received> g_received;

// Both controls share this procedure, so the message tells list entries from combo entries. The
// text is copied while the message is being handled, because the pointer in lParam need not
// outlive the call. Recorded messages still go on to DefWindowProc.
LRESULT TestControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == LB_ADDSTRING || message == CB_ADDSTRING)
        g_received.push_back({hwnd, message, reinterpret_cast<const char*>(lParam), nullptr});
    if (message == WM_SETFONT)
        g_received.push_back({hwnd, message, "", reinterpret_cast<HFONT>(wParam)});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Appends one entry in the byte layout of the template's initialisation data: id and message in
// two bytes each, the text length in four, low byte first, then the text without a terminator. For
// id 10 and "one" that is 0A 00, two message bytes, 03 00 00 00 and three letters, 11 bytes in
// all.
void AddEntry(std::vector<BYTE>& data, WORD id, WORD message, const std::string& text) {
    auto put = [&](DWORD value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            data.push_back(static_cast<BYTE>(value >> (8 * i)));
    };
    put(id, 2);
    put(message, 2);
    put(static_cast<DWORD>(text.size()), 4);
    data.insert(data.end(), text.begin(), text.end());
}

DialogTemplate TestTemplate(int pointSize, BYTE charSet) {
    DialogTemplate t;
    t.title = "Test";
    t.fontFace = "MS Sans Serif";
    t.pointSize = pointSize;
    t.charSet = charSet;
    t.rect = RECT{0, 0, 200, 120};
    t.items.push_back({"TESTCTRL", "", kListId, WS_VISIBLE, RECT{5, 5, 95, 100}});
    t.items.push_back({"TESTCTRL", "", kComboId, WS_VISIBLE, RECT{100, 5, 190, 30}});
    AddEntry(t.initData, kListId, WSINIT_LB_ADDSTRING, "one");
    AddEntry(t.initData, kComboId, WSINIT_CB_ADDSTRING, "two");
    AddEntry(t.initData, kListId, WSINIT_LB_ADDSTRING, "three");
    // The entry with id zero ends the list. The one after it is well formed and names a real
    // control, so if reading ran on, its text would turn up among the list entries.
    AddEntry(t.initData, 0, 0, "");
    AddEntry(t.initData, kListId, WSINIT_LB_ADDSTRING, "after the end");
    return t;
}

// Scripted: posts the given commands once it is set up, and records its
// data exchange.
class ScriptedDialog : public CWSDialog {
public:
    ScriptedDialog(int templateId, std::vector<int> commands)
        : CWSDialog(templateId, nullptr), m_commands(std::move(commands)) {}
    // The commands are posted rather than sent, so they wait in the queue until the dialog's
    // message loop runs, after initialisation is done. They are then handled in the order given.
    BOOL OnInitDialog() override {
        BOOL result = CWSDialog::OnInitDialog();
        for (WORD id : m_commands)
            PostMessage(m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        return result;
    }
    // The call is logged before it may throw, so a refused save still counts as an exchange. Each
    // refusal uses up one of the count, and loads are never refused.
    void DoDataExchange(BOOL save) override {
        exchanges.push_back(save ? "save" : "load");
        if (save && refusals > 0) {
            --refusals;
            throw CWSUserException();
        }
    }
    std::vector<std::string> exchanges;
    int refusals = 0;

private:
    std::vector<int> m_commands;
};

class EngineDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list is global and keeps its contents from one test to the next.
        g_received.clear();
        WNDCLASS wc{};
        wc.lpfnWndProc = TestControlProc;
        wc.lpszClassName = "TESTCTRL";
        RegisterClass(&wc);
        RegisterEngineWindowClasses();
        RegisterDialogTemplate(kEngineStringModule, kTestDialog, TestTemplate(10, ANSI_CHARSET));
        RegisterDialogTemplate(kEngineStringModule, kUiFontDialog, TestTemplate(8, ANSI_CHARSET));
    }
    void TearDown() override {
        UnregisterDialogTemplates(kEngineStringModule);
        UnregisterEngineWindowClasses();
        UnregisterClass("TESTCTRL", nullptr);
    }
    static std::vector<std::string> Texts(UINT message) {
        std::vector<std::string> texts;
        for (const Received& r : g_received)
            if (r.message == message)
                texts.push_back(r.text);
        return texts;
    }
    // Takes the last two WM_SETFONT records in order of arrival, without looking at which control
    // each came from. Of four records it returns the third and fourth.
    static std::vector<HFONT> LastFonts() { // the last font each control was given
        std::vector<HFONT> fonts;
        for (const Received& r : g_received)
            if (r.message == WM_SETFONT)
                fonts.push_back(r.font);
        // The minimum keeps the start inside the vector when fewer than two fonts were recorded.
        return std::vector<HFONT>(fonts.end() - std::min<std::size_t>(fonts.size(), 2),
                                  fonts.end());
    }
};

} // namespace

TEST_F(EngineDialogTest, OkSavesTheDataAndEndsWithOne) {
    ScriptedDialog dialog(kTestDialog, {IDOK});
    // The expected results are the button ids themselves: IDOK is 1 and IDCANCEL is 2.
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.exchanges, (std::vector<std::string>{"load", "save"}));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(EngineDialogTest, CancelEndsWithTwoWithoutSaving) {
    ScriptedDialog dialog(kTestDialog, {IDCANCEL});
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(dialog.exchanges, (std::vector<std::string>{"load"}));
}

TEST_F(EngineDialogTest, RefusedDataKeepsTheDialogOpen) {
    ScriptedDialog dialog(kTestDialog, {IDOK, IDCANCEL});
    dialog.refusals = 1;
    EXPECT_EQ(dialog.DoModal(), 2); // the OK was refused, the Cancel ended it
    EXPECT_EQ(dialog.exchanges, (std::vector<std::string>{"load", "save"}));

    ScriptedDialog again(kTestDialog, {IDOK, IDOK});
    again.refusals = 1;
    // The first OK uses up the only refusal, so the second one saves and closes the dialog. The
    // log therefore holds two saves.
    EXPECT_EQ(again.DoModal(), 1);
    EXPECT_EQ(again.exchanges, (std::vector<std::string>{"load", "save", "save"}));
}

// No window is created here: UpdateData has to turn the exception into FALSE by itself. The flag
// is read after one refused and one accepted exchange, and must not be left set by either.
TEST_F(EngineDialogTest, UpdateDataAnswersFalseWhenTheExchangeRefuses) {
    ScriptedDialog dialog(kTestDialog, {});
    dialog.refusals = 1;
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    EXPECT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_flags & WSWND_EXCHANGING, 0);
}

TEST_F(EngineDialogTest, InitialisationDataReachesTheControlsUntilIdZero) {
    ScriptedDialog dialog(kTestDialog, {});
    ASSERT_TRUE(dialog.CreateModeless(kTestDialog, nullptr));
    EXPECT_EQ(CWSWnd::FromHwndPermanent(dialog.m_hWnd), &dialog);
    EXPECT_EQ(Texts(LB_ADDSTRING), (std::vector<std::string>{"one", "three"}));
    EXPECT_EQ(Texts(CB_ADDSTRING), (std::vector<std::string>{"two"}));
    for (const Received& r : g_received) {
        if (r.message == LB_ADDSTRING) {
            EXPECT_EQ(GetDlgCtrlID(r.control), kListId);
        }
        if (r.message == CB_ADDSTRING) {
            EXPECT_EQ(GetDlgCtrlID(r.control), kComboId);
        }
    }
    // The handle is kept in a local because DestroyWindow resets m_hWnd to null.
    HWND hwnd = dialog.m_hWnd;
    EXPECT_TRUE(dialog.DestroyWindow());
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(EngineDialogTest, AForeignFontGivesWayToTheGuiFontInTheDialogAndItsControls) {
    HFONT gui = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    {
        ScriptedDialog dialog(kTestDialog, {}); // 10 points: not the interface font
        ASSERT_TRUE(dialog.CreateModeless(kTestDialog, nullptr));
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(dialog.m_hWnd, WM_GETFONT, 0, 0)), gui);
        EXPECT_EQ(LastFonts(), (std::vector<HFONT>{gui, gui}));
    }
    // The first dialog's records must go, or LastFonts could report its fonts for the second one.
    g_received.clear();
    {
        ScriptedDialog dialog(kUiFontDialog, {}); // 8 points in the ANSI set: kept
        ASSERT_TRUE(dialog.CreateModeless(kUiFontDialog, nullptr));
        auto font = reinterpret_cast<HFONT>(SendMessage(dialog.m_hWnd, WM_GETFONT, 0, 0));
        EXPECT_NE(font, gui);
        LOGFONTA logFont{};
        // GetObject answers 0 on failure, which would leave the fields below at zero.
        ASSERT_NE(GetObject(font, sizeof logFont, &logFont), 0);
        EXPECT_EQ(logFont.lfHeight, GetDefaultGuiFontHeight());
        EXPECT_EQ(logFont.lfCharSet, GetDefaultGuiCharset());
        EXPECT_EQ(LastFonts(), (std::vector<HFONT>{font, font}));
    }
}

// Constructing a dialog with an unregistered id is accepted; the failure shows only when a window
// is asked for.
TEST_F(EngineDialogTest, MissingTemplateAnswersMinusOne) {
    ScriptedDialog dialog(4242, {});
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_FALSE(dialog.CreateModeless(4242, nullptr));
}

TEST_F(EngineDialogTest, DispatchToADialogDropsCommandsWhileExchanging) {
    ScriptedDialog dialog(kTestDialog, {});
    ASSERT_TRUE(dialog.CreateModeless(kTestDialog, nullptr));
    // Sets the flag by hand to imitate a command arriving in the middle of an exchange. The same
    // OK is dispatched again once the flag is cleared, and only that one adds a save to the log.
    dialog.m_flags |= WSWND_EXCHANGING;
    EXPECT_EQ(CWSWnd::DispatchToObject(&dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0), 0);
    EXPECT_EQ(dialog.exchanges, (std::vector<std::string>{"load"}));
    dialog.m_flags &= static_cast<BYTE>(~WSWND_EXCHANGING);
    CWSWnd::DispatchToObject(&dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    EXPECT_EQ(dialog.exchanges, (std::vector<std::string>{"load", "save"}));
}
