// A host that ends the window from its own callback, while the engine is
// still inside the operation that sent the event, and a window that
// cannot be made. AddressSanitizer and LeakSanitizer watch every case.
#include "host_support.h"

TEST_F(HostTest, ReleasingTheWindowOnItsSelectionEventEndsItSafely) {
    HWND worksheet = MakeWorksheet();
    InsertWS(worksheet, 2, 1);
    HostCallback::Reaction() = [](HWND window, UINT code) {
        if (code == 1025)
            ReleaseWS(window);
    };
    SetSelectedWS(worksheet, 2, 1);
    EXPECT_EQ(HostCallback::Count(1025), 1);
    EXPECT_FALSE(IsWindow(worksheet));
    ExpectNoneResults(worksheet);
}

TEST_F(HostTest, DestroyingTheParentOnTheRecalculationEventEndsTheWindowSafely) {
    HWND parent = MakeParent();
    HWND worksheet = MakeWorksheet(parent);
    SetCellFormula(worksheet, 0, 1, 1, "2+3");
    HostCallback::Reaction() = [parent](HWND, UINT code) {
        if (code == 1029)
            DestroyWindow(parent);
    };
    Recal(worksheet);
    EXPECT_EQ(HostCallback::Count(1029), 1);
    EXPECT_FALSE(IsWindow(parent));
    ExpectNoneResults(worksheet);
}

TEST_F(HostTest, ReleasingTheWindowWhileItHandlesAMessageEndsItSafely) {
    HWND worksheet = MakeWorksheet();
    HostCallback::Reaction() = [](HWND window, UINT code) {
        if (code == WM_CLOSE)
            ReleaseWS(window);
    };
    SendMessage(worksheet, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(worksheet));
    ExpectNoneResults(worksheet);
}

TEST_F(HostTest, AWindowThatCannotBeMadeLeavesNothingBehind) {
    m_responder.Answer(IDOK);
    RECT place{0, 0, 100, 100};
    EXPECT_EQ(CreateWS("GRX_CTRL", "orphan", WS_VISIBLE, place, nullptr, 1, nullptr), nullptr);
    ASSERT_EQ(m_responder.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_responder.MessageBoxes()[0].text, "Create Failed (1406)");
    EXPECT_EQ(m_responder.MessageBoxes()[0].caption, "GRX");
    m_responder.Answer(IDOK);
    EXPECT_EQ(CreateWS("GRX_CTRL", "gone", 0, place, reinterpret_cast<HWND>(0x4242), 1, nullptr),
              nullptr);
    EXPECT_EQ(m_responder.MessageBoxes().size(), 2u);
}
