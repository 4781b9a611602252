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

// Ending the library with worksheet windows open releases them first: their
// handles name no worksheet, and the engine starts again for a new one.
TEST_F(HostTest, DetachingTheLibraryReleasesTheWindowsStillOpen) {
    HWND first = MakeWorksheet();
    HWND second = MakeWorksheet();
    SetCellValue(first, 1, 1, 1, 5, nullptr);
    SetCellValue(second, 1, 1, 1, 6, nullptr);
    GRXLibraryDetach();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(IsWindow(second));
    ExpectNoneResults(first);
    HWND third = MakeWorksheet();
    SetCellValue(third, 1, 1, 1, 7, nullptr);
    EXPECT_EQ(GetCellValue(third, 1, 1, 1, nullptr), 7.0);
}

// From a host callback, while the export that sent the event runs, the
// library cannot end: the call does nothing and the window goes on.
TEST_F(HostTest, DetachingTheLibraryFromACallbackLeavesItRunning) {
    HWND worksheet = MakeWorksheet();
    InsertWS(worksheet, 2, 1);
    HostCallback::Reaction() = [](HWND, UINT code) {
        if (code == 1025)
            GRXLibraryDetach();
    };
    SetSelectedWS(worksheet, 2, 1);
    EXPECT_EQ(HostCallback::Count(1025), 1);
    HostCallback::Reaction() = nullptr;
    EXPECT_TRUE(IsWindow(worksheet));
    SetCellValue(worksheet, 1, 1, 1, 8, nullptr);
    EXPECT_EQ(GetCellValue(worksheet, 1, 1, 1, nullptr), 8.0);
    EXPECT_EQ(GetCount(worksheet), 2);
}
