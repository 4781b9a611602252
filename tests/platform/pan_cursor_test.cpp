// The pan cursors: loaded by number, told apart, shown by the backend.
#include "window_test_support.h"

class PanCursorTest : public WindowTest {};

TEST_F(PanCursorTest, EachPanCursorLoadsAndShows) {
    const struct {
        LPCSTR name;
        WORD number;
    } cursors[] = {
        {IDC_PANALL, 32760},  {IDC_PANVERT, 32761}, {IDC_PANHORZ, 32762},  {IDC_PANUP, 32763},
        {IDC_PANDOWN, 32764}, {IDC_PANLEFT, 32765}, {IDC_PANRIGHT, 32766},
    };
    std::vector<HCURSOR> loaded;
    for (const auto& c : cursors) {
        HCURSOR cursor = LoadCursor(nullptr, c.name);
        ASSERT_NE(cursor, nullptr) << c.number;
        EXPECT_EQ(LoadCursor(nullptr, c.name), cursor) << "the same cursor again";
        EXPECT_EQ(SystemCursorId(cursor), c.number);
        EXPECT_EQ(std::count(loaded.begin(), loaded.end(), cursor), 0) << c.number;
        loaded.push_back(cursor);
        SetCursor(cursor);
        EXPECT_EQ(backend().CursorShape(), cursor) << c.number;
        EXPECT_EQ(GetCursor(), cursor);
    }
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), LoadCursor(nullptr, IDC_SIZEALL)), 0);
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(32767)), nullptr);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}
