// The "BUTTON" and "STATIC" classes in a dialog made from a template: clicks,
// check boxes, radio groups, the default button and static texts.
#include "window_test_support.h"

#include "platform/responder.h"

#include <cstring>

namespace {

enum : int {
    kOk = IDOK,
    kCancel = IDCANCEL,
    kAutoCheck = 10,
    kManualCheck = 11,
    kRadioA = 20,
    kRadioB = 21,
    kRadioC = 22,
    kOtherGroup = 23,
    kLabel = 30,
    kPreview = 31,
};

constexpr int kTemplate = 4100;

class ControlsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        DialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        t.title = "Controls";
        t.rect = RECT{100, 100, 420, 340};
        auto item = [&](const char* cls, const char* text, int id, DWORD style, RECT r) {
            t.items.push_back({cls, text, id, style | WS_VISIBLE, r});
        };
        item("BUTTON", "OK", kOk, BS_DEFPUSHBUTTON | WS_GROUP, {10, 200, 90, 225});
        item("BUTTON", "Cancel", kCancel, BS_PUSHBUTTON, {100, 200, 180, 225});
        item("BUTTON", "&Automatic", kAutoCheck, BS_AUTOCHECKBOX | WS_GROUP, {10, 10, 150, 30});
        item("Button", "Manual", kManualCheck, BS_CHECKBOX, {10, 35, 150, 55});
        item("BUTTON", "A", kRadioA, BS_AUTORADIOBUTTON | WS_GROUP, {10, 60, 80, 80});
        item("BUTTON", "B", kRadioB, BS_AUTORADIOBUTTON, {10, 85, 80, 105});
        item("BUTTON", "C", kRadioC, BS_AUTORADIOBUTTON, {10, 110, 80, 130});
        item("BUTTON", "Other", kOtherGroup, BS_AUTORADIOBUTTON | WS_GROUP, {10, 135, 80, 155});
        item("STATIC", "Page 1", kLabel, SS_CENTER | WS_GROUP, {160, 60, 300, 80});
        item("static", "", kPreview, SS_WHITERECT, {160, 90, 300, 190});
        RegisterDialogTemplate("ControlsTest", kTemplate, t);
        commands.clear();
        dialog = CreateDialogParam("ControlsTest", kTemplate, nullptr, Proc, 0);
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override {
        if (IsWindow(dialog))
            DestroyWindow(dialog);
        UnregisterDialogTemplates("ControlsTest");
        WindowTest::TearDown();
    }

    struct Command {
        WORD id;
        WORD code;
        HWND from;
    };
    static inline std::vector<Command> commands;
    static INT_PTR Proc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_COMMAND)
            return FALSE;
        commands.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
        return TRUE;
    }

    HWND Item(int id) const { return GetDlgItem(dialog, id); }
    LRESULT Check(int id) const { return SendMessage(Item(id), BM_GETCHECK, 0, 0); }
    // A key the dialog's loop takes from the queue, on the focus window.
    void Key(WPARAM key) {
        MSG msg{GetFocus(), WM_KEYDOWN, key, 1, 0, {}};
        EXPECT_TRUE(IsDialogMessage(dialog, &msg));
    }
    void ExpectCommand(WORD id, HWND from) {
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].id, id);
        EXPECT_EQ(commands[0].code, BN_CLICKED);
        EXPECT_EQ(commands[0].from, from);
        commands.clear();
    }

    HWND dialog = nullptr;
};

} // namespace

TEST_F(ControlsTest, TemplateMakesButtonsAndStatics) {
    const struct {
        int id;
        const char* className;
        const char* text;
    } items[] = {
        {kOk, "Button", "OK"},
        {kAutoCheck, "Button", "&Automatic"},
        {kLabel, "Static", "Page 1"},
        {kPreview, "Static", ""},
    };
    for (const auto& i : items) {
        HWND control = Item(i.id);
        ASSERT_NE(control, nullptr) << i.id;
        char name[32] = {};
        GetClassName(control, name, sizeof name);
        EXPECT_STREQ(name, i.className);
        char text[32] = {};
        GetWindowText(control, text, sizeof text);
        EXPECT_STREQ(text, i.text);
        EXPECT_TRUE(backend().HasNativeWindow(control));
    }
    EXPECT_EQ(SendMessage(Item(kOk), WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(SendMessage(Item(kCancel), WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_EQ(SendMessage(Item(kLabel), WM_GETDLGCODE, 0, 0), DLGC_STATIC);

    // The static shows the text SetWindowText gives it.
    ASSERT_TRUE(SetWindowText(Item(kLabel), "Page 2 of 7"));
    char text[32] = {};
    GetWindowText(Item(kLabel), text, sizeof text);
    EXPECT_STREQ(text, "Page 2 of 7");
}

TEST_F(ControlsTest, ATemplatesSizeIsThatOfItsClientArea) {
    // The items are placed in the client area, so the caption and edges
    // come on top of the template's size, whatever the style gives.
    const struct {
        const char* name;
        DWORD style;
    } cases[] = {
        {"caption", WS_POPUP | WS_CAPTION},
        {"caption and thick frame", WS_POPUP | WS_CAPTION | WS_THICKFRAME},
        {"bare popup", WS_POPUP},
        {"no style (a popup)", 0},
    };
    for (const auto& c : cases) {
        DialogTemplate t;
        t.style = c.style;
        t.rect = RECT{40, 30, 40 + 250, 30 + 120};
        t.items.push_back({"BUTTON", "OK", kOk, WS_VISIBLE, {170, 90, 240, 115}});
        RegisterDialogTemplate("ControlsTest", kTemplate + 1, t);
        HWND made = CreateDialogParam("ControlsTest", kTemplate + 1, nullptr, Proc, 0);
        ASSERT_NE(made, nullptr) << c.name;
        RECT client{}, window{}, button{};
        GetClientRect(made, &client);
        GetWindowRect(made, &window);
        EXPECT_EQ(client.right, 250) << c.name;
        EXPECT_EQ(client.bottom, 120) << c.name;
        EXPECT_EQ(window.left, 40) << c.name;
        EXPECT_EQ(window.top, 30) << c.name;
        // The last item's corner lies inside the client area.
        GetWindowRect(GetDlgItem(made, kOk), &button);
        POINT corner{button.right - 1, button.bottom - 1};
        ScreenToClient(made, &corner);
        EXPECT_LT(corner.x, client.right) << c.name;
        EXPECT_LT(corner.y, client.bottom) << c.name;
        DestroyWindow(made);
    }
}

TEST_F(ControlsTest, ClicksReachTheDialogProcedure) {
    SendMessage(Item(kCancel), BM_CLICK, 0, 0);
    ExpectCommand(kCancel, Item(kCancel));

    // The mouse: pressed and released over the button clicks it; released
    // elsewhere, not.
    HWND ok = Item(kOk);
    POINT inside{20, 5};
    ClientToScreen(ok, &inside);
    DeliverMouseInput(ok, WM_LBUTTONDOWN, inside, 0);
    DeliverMouseInput(ok, WM_LBUTTONUP, inside, 0);
    ExpectCommand(kOk, ok);
    POINT outside{200, 5};
    ClientToScreen(ok, &outside);
    DeliverMouseInput(ok, WM_LBUTTONDOWN, inside, 0);
    DeliverMouseInput(ok, WM_LBUTTONUP, outside, 0);
    EXPECT_TRUE(commands.empty());

    // A disabled button ignores clicks.
    EnableWindow(ok, FALSE);
    SendMessage(ok, BM_CLICK, 0, 0);
    EXPECT_TRUE(commands.empty());
}

TEST_F(ControlsTest, EnterPressesTheDefaultButton) {
    SetFocus(Item(kAutoCheck));
    Key(VK_RETURN);
    ExpectCommand(kOk, Item(kOk));
    // A focused push button is pressed itself.
    SetFocus(Item(kCancel));
    Key(VK_RETURN);
    ExpectCommand(kCancel, Item(kCancel));
    // DM_SETDEFID moves the default.
    SendMessage(dialog, DM_SETDEFID, kCancel, 0);
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(kCancel, DC_HASDEFID));
    SetFocus(Item(kRadioA));
    Key(VK_RETURN);
    ExpectCommand(kCancel, Item(kCancel));
    // A disabled default does nothing; Escape is IDCANCEL.
    EnableWindow(Item(kCancel), FALSE);
    SetFocus(Item(kAutoCheck));
    Key(VK_RETURN);
    EXPECT_TRUE(commands.empty());
    Key(VK_ESCAPE);
    ExpectCommand(IDCANCEL, nullptr);
    // The character Enter would make never reaches the control.
    log.clear();
    MSG character{Item(kAutoCheck), WM_CHAR, '\r', 1, 0, {}};
    EXPECT_TRUE(IsDialogMessage(dialog, &character));
    EXPECT_TRUE(commands.empty());
}

TEST_F(ControlsTest, CheckBoxesAndRadioGroups) {
    SendMessage(Item(kAutoCheck), BM_CLICK, 0, 0);
    EXPECT_EQ(Check(kAutoCheck), BST_CHECKED);
    ExpectCommand(kAutoCheck, Item(kAutoCheck));
    SendMessage(Item(kAutoCheck), BM_CLICK, 0, 0);
    EXPECT_EQ(Check(kAutoCheck), BST_UNCHECKED);
    commands.clear();
    // The owner checks a manual box itself.
    SendMessage(Item(kManualCheck), BM_CLICK, 0, 0);
    EXPECT_EQ(Check(kManualCheck), BST_UNCHECKED);
    ExpectCommand(kManualCheck, Item(kManualCheck));
    SendMessage(Item(kManualCheck), BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(Check(kManualCheck), BST_CHECKED);
    // Push buttons keep no check.
    SendMessage(Item(kOk), BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(Check(kOk), BST_UNCHECKED);

    SendMessage(Item(kOtherGroup), BM_CLICK, 0, 0);
    const struct {
        int clicked;
        LRESULT a, b, c;
    } steps[] = {
        {kRadioA, BST_CHECKED, BST_UNCHECKED, BST_UNCHECKED},
        {kRadioC, BST_UNCHECKED, BST_UNCHECKED, BST_CHECKED},
        {kRadioB, BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED},
        {kRadioB, BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED},
    };
    for (const auto& step : steps) {
        SendMessage(Item(step.clicked), BM_CLICK, 0, 0);
        EXPECT_EQ(Check(kRadioA), step.a) << step.clicked;
        EXPECT_EQ(Check(kRadioB), step.b) << step.clicked;
        EXPECT_EQ(Check(kRadioC), step.c) << step.clicked;
        EXPECT_EQ(Check(kOtherGroup), BST_CHECKED) << "another group";
    }
    // Setting a check directly leaves the others alone.
    SendMessage(Item(kRadioA), BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(Check(kRadioB), BST_CHECKED);
}
