// The conventions every export shares, as a host sees them: foreign
// handles, the class, the numbering of sheets, rows and columns, the text
// buffers, a window its parent destroys, and the engine's start on first
// use.
#include "host_support.h"

#include <string>
#include <thread>

TEST_F(HostTest, HandlesThatNameNoWorksheetWindowGetTheNoneResults) {
    HWND witness = MakeWorksheet();
    SetCellValue(witness, 1, 1, 1, 42, nullptr);
    const HWND foreign[] = {nullptr, reinterpret_cast<HWND>(0x4242), m_parent};
    for (HWND worksheet : foreign) {
        SCOPED_TRACE(reinterpret_cast<std::intptr_t>(worksheet));
        ExpectNoneResults(worksheet);
    }
    EXPECT_TRUE(IsWindow(m_parent));
    EXPECT_EQ(GetCount(witness), 1);
    EXPECT_EQ(GetCellValue(witness, 1, 1, 1, nullptr), 42.0);
}

TEST_F(HostTest, ASecondReleaseDoesNothing) {
    HWND worksheet = MakeWorksheet();
    HWND other = MakeWorksheet();
    ReleaseWS(worksheet);
    ReleaseWS(worksheet);
    ExpectNoneResults(worksheet);
    EXPECT_EQ(GetCount(other), 1);
}

TEST_F(HostTest, TwoWindowsOfOneClassBothSucceedOnOneRegistration) {
    WNDCLASS info{};
    ASSERT_FALSE(GetClassInfo(nullptr, "HostWorksheets", &info));
    RECT place{0, 0, 200, 100};
    HWND first = CreateWS("HostWorksheets", "one", 0, place, m_parent, 1, nullptr);
    ASSERT_TRUE(GetClassInfo(nullptr, "HostWorksheets", &info));
    const WNDPROC procedure = info.lpfnWndProc;
    HWND second = CreateWS("HostWorksheets", "two", 0, place, m_parent, 2, nullptr);
    m_worksheets.insert(m_worksheets.end(), {first, second});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    ASSERT_TRUE(GetClassInfo(nullptr, "HostWorksheets", &info));
    EXPECT_EQ(info.lpfnWndProc, procedure);
    EXPECT_EQ(info.style, static_cast<UINT>(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
}

TEST_F(HostTest, ASheetBelowOneIsTheCurrentSheetAndOnePastTheLastIsRefused) {
    HWND worksheet = MakeWorksheet();
    InsertWS(worksheet, 2, 2);
    ASSERT_EQ(GetCount(worksheet), 3);
    SetIndex(worksheet, 2);
    SetCellValue(worksheet, 0, 1, 1, 7, nullptr);
    EXPECT_EQ(GetCellValue(worksheet, -5, 1, 1, nullptr), 7.0);
    EXPECT_EQ(GetCellValue(worksheet, 2, 1, 1, nullptr), 7.0);
    EXPECT_EQ(GetCellValue(worksheet, 1, 1, 1, nullptr), 0.0);

    SetCellValue(worksheet, 4, 1, 1, 9, nullptr);
    HostBuffer value;
    EXPECT_EQ(GetCellValue(worksheet, 4, 1, 1, value.data()), 0.0);
    EXPECT_EQ(value.text(), "");
    for (long sheet = 1; sheet <= 3; ++sheet)
        EXPECT_NE(GetCellValue(worksheet, sheet, 1, 1, nullptr), 9.0);
    // Far outside the engine's 32 bits, a sheet stays the current one or
    // none at all.
    EXPECT_EQ(GetCellValue(worksheet, -(1L << 40), 1, 1, nullptr), 7.0);
    EXPECT_EQ(GetCellValue(worksheet, (1L << 32) + 2, 1, 1, nullptr), 0.0);
}

TEST_F(HostTest, RowsAndColumnsOutsideTheSheetAreRefused) {
    HWND worksheet = MakeWorksheet();
    // clang-format off
    const struct { long row, col; bool works; } cases[] = {
        {0, 1, false}, {65537, 1, false}, {1, 0, false}, {1, 257, false},
        {(1L << 32) + 1, 1, false}, {1, -(1L << 33), false},
        {65536, 1, true}, {1, 256, true}, {65536, 256, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        SetCellValue(worksheet, 1, c.row, c.col, 9, nullptr);
        SetCellValue(worksheet, 0, c.row, c.col, 9, nullptr);
        EXPECT_EQ(GetCellValue(worksheet, 1, c.row, c.col, nullptr), c.works ? 9.0 : 0.0);
        HostBuffer value;
        GetCellValue(worksheet, 0, c.row, c.col, value.data());
        EXPECT_EQ(value.text(), c.works ? "9" : "");
    }
    EXPECT_EQ(GetCellValue(worksheet, 1, 1, 1, nullptr), 0.0);
}

TEST_F(HostTest, TextsFillTheBufferToItsLastByteAndALongerOneLeavesItEmpty) {
    HWND worksheet = MakeWorksheet();
    const std::string longest(GRX_TEXT_BUFFER_SIZE - 1, 'x');
    SetCellValue(worksheet, 0, 1, 1, 0, longest.c_str());
    HostBuffer value;
    GetCellValue(worksheet, 0, 1, 1, value.data());
    EXPECT_EQ(value.text(), longest);
    // A cell takes no longer text; the book's name does, and does not come
    // back.
    SetCellValue(worksheet, 0, 1, 1, 0, (longest + "y").c_str());
    GetCellValue(worksheet, 0, 1, 1, value.data());
    EXPECT_EQ(value.text(), longest);
    SetTName(worksheet, longest.c_str());
    HostBuffer title;
    GetTName(worksheet, title.data());
    EXPECT_EQ(title.text(), longest);
    SetTName(worksheet, (longest + "y").c_str());
    GetTName(worksheet, title.data());
    EXPECT_EQ(title.text(), "");
}

TEST_F(HostTest, ACharacterZeroReachesNobody) {
    HWND worksheet = MakeWorksheet();
    HostCallback::Events().clear();
    EXPECT_EQ(SendMessage(worksheet, WM_CHAR, 0, 0), 0);
    EXPECT_EQ(SendMessage(worksheet, WM_CHAR, 0xABCD0000, 0), 0);
    EXPECT_TRUE(HostCallback::Events().empty());
}

TEST_F(HostTest, AWindowWhoseParentWentAnswersNoneEverywhere) {
    HWND parent = MakeParent();
    HWND worksheet = MakeWorksheet(parent);
    SetCellValue(worksheet, 1, 1, 1, 3, nullptr);
    DestroyWindow(parent);
    EXPECT_FALSE(IsWindow(worksheet));
    ExpectNoneResults(worksheet);
}

TEST_F(HostTest, TheFirstExportStartsTheEngineOnceWhicheverThreadCalls) {
    long counts[2] = {0, 0};
    std::thread a([&] { counts[0] = GetCount(nullptr); });
    std::thread b([&] { counts[1] = GetCount(nullptr); });
    a.join();
    b.join();
    EXPECT_EQ(counts[0], -1);
    EXPECT_EQ(counts[1], -1);
    HWND worksheet = MakeWorksheet();
    EXPECT_EQ(GetCount(worksheet), 1);
}
