#include "platform/collections.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

std::string Joined(const CStringArray& a) {
    std::string out;
    for (int i = 0; i < a.GetSize(); ++i)
        out += a[i].str() + "|";
    return out;
}

TEST(CollectionsTest, AddInsertRemove) {
    CStringArray a;
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetUpperBound(), -1);
    EXPECT_EQ(a.GetData(), nullptr);
    EXPECT_EQ(a.Add("b"), 0);
    EXPECT_EQ(a.Add(CString("d")), 1);
    a.InsertAt(0, "a");
    a.InsertAt(2, "c", 2);
    EXPECT_EQ(Joined(a), "a|b|c|c|d|");
    a.RemoveAt(2);
    a.RemoveAt(0, 2);
    EXPECT_EQ(Joined(a), "c|d|");
    a.InsertAt(4, "f"); // past the end: grows with empty texts
    EXPECT_EQ(Joined(a), "c|d|||f|");
    EXPECT_EQ(a.GetCount(), 5);
    a.ElementAt(2) = "e";
    a.SetAt(3, "x");
    EXPECT_EQ(a.GetAt(2).str(), "e");
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
}

TEST(CollectionsTest, InsertingAnElementOfTheSameArray) {
    CStringArray a;
    for (const char* t : {"x", "y", "z", "w"})
        a.Add(t);
    a.InsertAt(0, a[3], 3); // the reference dies when the vector grows
    EXPECT_EQ(Joined(a), "w|w|w|x|y|z|w|");
    CUIntArray n;
    n.Add(7);
    for (int i = 0; i < 100; ++i)
        n.Add(n[0]);
    EXPECT_EQ(n.GetSize(), 101);
    EXPECT_EQ(n[100], 7u);
}

TEST(CollectionsTest, AppendCopyAndInsertArray) {
    CByteArray bytes;
    bytes.SetSize(3);
    EXPECT_EQ(bytes[0], 0);
    bytes[1] = 0xAB;
    CByteArray more;
    more.Add(1);
    more.Add(2);
    EXPECT_EQ(bytes.Append(more), 3);
    EXPECT_EQ(bytes.Append(bytes), 5); // appending itself doubles it
    EXPECT_EQ(bytes.GetSize(), 10);
    EXPECT_EQ(bytes.GetData()[1], 0xAB);
    EXPECT_EQ(bytes[9], 2);

    CDWordArray d;
    d.Add(1);
    d.Add(4);
    CDWordArray mid;
    mid.Add(2);
    mid.Add(3);
    d.InsertAt(1, &mid);
    d.InsertAt(1, &d); // inserting itself
    CDWordArray copy;
    copy.Copy(d);
    copy.Copy(copy);
    ASSERT_EQ(copy.GetSize(), 8);
    const DWORD want[] = {1, 1, 2, 3, 4, 2, 3, 4};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(copy[i], want[i]) << i;
    copy.SetSize(2);
    EXPECT_EQ(copy.GetUpperBound(), 1);
}

TEST(CollectionsTest, OutOfRangeIndexStopsInsteadOfCorrupting) {
    CWordArray w;
    w.Add(1);
    EXPECT_THROW(w.GetAt(1), std::out_of_range);
    EXPECT_THROW(w.SetAt(-1, 3), std::out_of_range);
    CPtrArray p;
    int x = 0;
    p.Add(&x);
    EXPECT_EQ(p[0], &x);
}

} // namespace
