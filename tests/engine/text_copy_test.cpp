#include "engine/core/framework/allocators.h"
#include "engine/core/framework/format_text.h"
#include "engine/core/framework/text_copy.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextCopyTest, EmptyCopiesShareOneTextThatFreeingLeavesAlone) {
    std::size_t freeBefore = StringHeap().GetStats().freeBytes;
    EXPECT_EQ(HeapStrDup(""), SharedEmptyText());
    EXPECT_EQ(HeapStrDup(nullptr), SharedEmptyText());
    EXPECT_EQ(HeapWStrDup(u""), SharedEmptyWText());
    HeapStrFree(SharedEmptyText());
    HeapWStrFree(SharedEmptyWText());
    EXPECT_STREQ(SharedEmptyText(), "");
    EXPECT_EQ(StringHeap().GetStats().freeBytes, freeBefore);
}

TEST(TextCopyTest, CopiesAndBuffers) {
    char* copy = HeapStrDup("Caf\xE9");
    EXPECT_STREQ(copy, "Caf\xE9");
    char* cut = MakeCharBuf("abcdef", 3);
    EXPECT_STREQ(cut, "abc");
    char* shortSource = MakeCharBuf("ab", 5);
    EXPECT_STREQ(shortSource, "ab");
    char* fromNull = MakeCharBuf(nullptr, 4);
    EXPECT_STREQ(fromNull, "");
    EXPECT_STREQ(ArenaStrDup("lasting"), "lasting");
    for (char* p : {copy, cut, shortSource, fromNull})
        HeapStrFree(p);
}

TEST(TextCopyTest, WideCopiesGrowAndReplace) {
    WCHAR* w = HeapWStrDup(u"\u20ACuro");
    EXPECT_EQ(std::u16string(w), u"\u20ACuro");
    HeapWStrGrow(&w, 40);
    EXPECT_EQ(std::u16string(w), u"\u20ACuro");
    EXPECT_TRUE(HeapWStrSetText(&w, u"other"));
    EXPECT_EQ(std::u16string(w), u"other");
    WCHAR* part = HeapWStrAllocCopy(u"abcdef", 2);
    EXPECT_EQ(std::u16string(part), u"ab");
    HeapWStrAssign(&w, nullptr);
    EXPECT_EQ(w, SharedEmptyWText());
    HeapWStrFree(part);
}

TEST(TextCopyTest, FormatTextCutsToTheBufferAndTerminates) {
    char buf[8];
    EXPECT_EQ(FormatText(buf, sizeof buf, "%s-%d", "abcdefghij", 5), 7);
    EXPECT_STREQ(buf, "abcdefg");
    EXPECT_EQ(FormatText(buf, sizeof buf, "%d", 42), 2);
    EXPECT_STREQ(buf, "42");
    EXPECT_EQ(FormatText(buf, 1, "%d", 42), 0);
    EXPECT_STREQ(buf, "");
}
