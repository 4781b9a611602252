// Clipboard text on the platform's in-memory clipboard.
#include "Sundry/Sundry.h"
#include "platform/clipboard.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

using namespace sundry;

TEST(SundryClipboardTest, TextRoundTripsAsWindows1252) {
    for (const char* text : {"Qu\xE9"
                             "bec",
                             "613.555.0199", ""}) {
        ASSERT_TRUE(SetClipData(text)) << text;
        EXPECT_EQ(GetClipBoardString(), text);
    }
}

TEST(SundryClipboardTest, BusyClipboardGivesEmptyAndFalse) {
    ASSERT_TRUE(SetClipData("kept"));
    std::promise<void> opened, done;
    std::thread holder([&] {
        ASSERT_TRUE(OpenClipboard(nullptr));
        opened.set_value();
        done.get_future().wait();
        CloseClipboard();
    });
    opened.get_future().wait();
    EXPECT_EQ(GetClipBoardString(), "");
    EXPECT_FALSE(SetClipData("lost"));
    done.set_value();
    holder.join();
    EXPECT_EQ(GetClipBoardString(), "kept");
}
