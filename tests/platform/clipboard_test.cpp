// The clipboard's protocol over the in-memory store: one opener, blocks
// taken and handed out, text in Windows-1252 and UTF-16.
#include "platform/clipboard.h"
#include "platform/globalmem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

HGLOBAL Block(const void* bytes, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    return block;
}

std::string BlockBytes(HANDLE handle) {
    auto block = static_cast<HGLOBAL>(handle);
    std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

class ClipboardTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }
};

} // namespace

TEST_F(ClipboardTest, TextGoesInAndComesOutInBothForms) {
    const char text[] = "Caf\xE9 \x80 5\r\nline 2";
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL block = Block(text, sizeof text);
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    EXPECT_EQ(GlobalSize(block), 0u) << "the clipboard frees the block it took";
    EXPECT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE ansi = GetClipboardData(CF_TEXT);
    ASSERT_TRUE(ansi);
    EXPECT_EQ(BlockBytes(ansi), std::string(text, sizeof text));
    HANDLE wide = GetClipboardData(CF_UNICODETEXT);
    ASSERT_TRUE(wide);
    std::u16string expected = u"Caf\u00E9 \u20AC 5\r\nline 2";
    expected.push_back(u'\0');
    EXPECT_EQ(BlockBytes(wide),
              std::string(reinterpret_cast<const char*>(expected.data()), expected.size() * 2));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GlobalSize(static_cast<HGLOBAL>(wide)), 0u) << "handed-out blocks end with the close";
}

TEST_F(ClipboardTest, UnicodeTextIsStoredAsWindows1252) {
    const char16_t wide[] = u"\u20AC 12";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    ASSERT_TRUE(SetClipboardData(CF_UNICODETEXT, Block(wide, sizeof wide)));
    EXPECT_EQ(BlockBytes(GetClipboardData(CF_TEXT)), std::string("\x80 12", 5));
    CloseClipboard();
}

TEST_F(ClipboardTest, OnlyTheOpenerUsesIt) {
    const char text[] = "x";
    HGLOBAL block = Block(text, sizeof text);
    EXPECT_FALSE(SetClipboardData(CF_TEXT, block)) << "not open";
    EXPECT_EQ(GlobalSize(block), sizeof text) << "a refused block stays the caller's";
    EXPECT_FALSE(GetClipboardData(CF_TEXT));
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(CloseClipboard());

    HWND owner = reinterpret_cast<HWND>(0x1234);
    ASSERT_TRUE(OpenClipboard(owner));
    EXPECT_EQ(GetOpenClipboardWindow(), owner);
    EXPECT_FALSE(OpenClipboard(nullptr)) << "already open";
    bool otherThread = true;
    std::thread([&] {
        otherThread = OpenClipboard(nullptr) || SetClipboardData(CF_TEXT, block);
    }).join();
    EXPECT_FALSE(otherThread);
    EXPECT_FALSE(SetClipboardData(2 /* CF_BITMAP */, block)) << "text only";
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
    GlobalFree(block);
}

TEST_F(ClipboardTest, EmptiedClipboardHoldsNoText) {
    const char text[] = "gone";
    ASSERT_TRUE(OpenClipboard(nullptr));
    SetClipboardData(CF_TEXT, Block(text, sizeof text));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_FALSE(GetClipboardData(CF_TEXT));
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST(ClipboardFormatTest, NamesGetStableNumbersFromC000) {
    UINT first = RegisterClipboardFormatA("Harbinlow Test Format");
    EXPECT_GE(first, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormatA("harbinlow test FORMAT"), first);
    EXPECT_NE(RegisterClipboardFormatA("Harbinlow Other Format"), first);
    EXPECT_EQ(RegisterClipboardFormatA(""), 0u);
    EXPECT_EQ(RegisterClipboardFormatA(nullptr), 0u);
}
