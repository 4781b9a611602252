// The date-time edit's rules, on an edit field in memory, with the clock
// held still.
#include "VexaExt/edits/DateTimeEditRules.h"
#include "VexaExt/frame/LibraryMessages.h"
#include "memory_edit_field.h"
#include "platform/clock.h"
#include "platform/window/keys.h"
#include "platform/window/message_queue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using vexaext::DateTimeEditRules;
using vexaext_test::MemoryEditField;

namespace {

// A value's fields; -1 stands for the field of the current time.
struct Fields {
    int year, month, day, hour = -1, minute = -1, second = -1;
};

std::string Describe(const COleDateTime& value) {
    if (value.GetStatus() != COleDateTime::valid)
        return "invalid " + std::to_string(static_cast<DATE>(value));
    return value.Format("%Y-%m-%d %H:%M:%S").str();
}

class DateTimeEditTest : public ::testing::Test {
protected:
    DateTimeEditTest() : clock(1718029845LL * 1000000) {
        SetClockSource(&clock);
        now = COleDateTime::GetCurrentTime();
        field.onKeyDown = [this](UINT key) { return rules.OnKeyDown(field, key); };
        field.onChar = [this](UINT ch) { rules.OnChar(field, ch); };
    }
    ~DateTimeEditTest() override { SetClockSource(nullptr); }

    std::string Expected(const Fields& f) const {
        const auto pick = [](int value, int current) { return value < 0 ? current : value; };
        return Describe(COleDateTime(pick(f.year, now.GetYear()), pick(f.month, now.GetMonth()),
                                     pick(f.day, now.GetDay()), pick(f.hour, now.GetHour()),
                                     pick(f.minute, now.GetMinute()),
                                     pick(f.second, now.GetSecond())));
    }
    // The field under a mask, showing text, caret at `caret`, nothing posted.
    void Show(const char* mask, const char* text, int caret = 0) {
        rules.SetMask(field, mask);
        field.Reset(text, caret);
        field.posted.clear();
    }
    size_t Posted() const { return field.posted.size(); }

    FixedClock clock;
    COleDateTime now;
    DateTimeEditRules rules;
    MemoryEditField field;
};

TEST_F(DateTimeEditTest, WritingAValueShowsItAndTellsTheParent) {
    Show("YYYY/MM/DD", "0000/00/00", 5);
    rules.SetDateTime(field, COleDateTime(2025, 3, 15, 0, 0, 0));
    EXPECT_EQ(field.GetWindowText(), "2025/03/15");
    EXPECT_EQ(field.Caret(), 5);
    ASSERT_EQ(Posted(), 1u);
    EXPECT_EQ(field.posted[0].message, vexaext::DateTimeEditMessage());
    EXPECT_EQ(field.posted[0].message, RegisterWindowMessage("WM_DATETIME_EDIT"));
    EXPECT_EQ(field.posted[0].wParam, 1u);
    EXPECT_EQ(field.posted[0].lParam, 0);
}

TEST_F(DateTimeEditTest, ValuesAreWrittenThroughTheMask) {
    COleDateTime invalid(2025, 3, 15, 0, 0, 0);
    invalid.SetStatus(COleDateTime::invalid);
    const struct {
        const char* mask;
        COleDateTime value;
        const char* text;
    } cases[] = {
        {"YYYY/MM/DD", COleDateTime(2025, 3, 15, 13, 5, 9), "2025/03/15"},
        {DateTimeEditRules::kDefaultMask, COleDateTime(2025, 3, 15, 13, 5, 9),
         "15/03/2025 13:05:09"},
        {"MM/DD", COleDateTime(2025, 3, 15, 13, 5, 9), "03/15"},
        {"YYYY/MM", COleDateTime(2025, 3, 15, 13, 5, 9), "2025/03"},
        {"hh:mm", COleDateTime(2025, 3, 15, 13, 5, 9), "13:05"},
        {"hh:mm:ss", COleDateTime(2025, 3, 15, 0, 0, 0), "00:00:00"},
        {"D/M/YY", COleDateTime(2025, 3, 5, 0, 0, 0), "5/3/2025"}, // at least the width
        {"YYYY/MM/DD", COleDateTime(1850, 6, 1, 0, 0, 0), "1900/06/01"},
        {"YYYY/MM/DD", COleDateTime(2099, 1, 31, 0, 0, 0), "2050/01/31"},
        {"YYYY/MM/DD", COleDateTime(0.0), "1900/12/30"},
        {"YYYY/MM/DD", invalid, "1900/01/00"},
        {"hh:mm", invalid, "00:00"},
        {"Y-M-D at h!", COleDateTime(2025, 12, 24, 18, 0, 0), "2025-12-24 at 18!"},
    };
    for (const auto& c : cases) {
        Show(c.mask, "");
        rules.SetDateTime(field, c.value);
        EXPECT_EQ(field.GetWindowText(), c.text) << c.mask;
    }
}

TEST_F(DateTimeEditTest, TextsAreReadThroughTheMask) {
    const struct {
        const char* mask;
        const char* text;
        bool valid;
        Fields fields;
        int defaultYear = 0;
    } cases[] = {
        {"YYYY/MM/DD", "2025/02/31", true, {2025, 2, 28}},
        {"YYYY/MM/DD", "2025/04/31", true, {2025, 4, 30}},
        {"YYYY/MM/DD", "2024/02/30", true, {2024, 2, 29}},
        {"YYYY/MM/DD", "2025/13/40", true, {2025, 12, 31}},
        {"YYYY/MM/DD", "1850/00/00", true, {1900, 1, 1}},
        {"YYYY/MM/DD", "9999/03/15", true, {2050, 3, 15}},
        {"YYYY/MM/DD", "2025/ 3/ 5", true, {2025, 3, 5}}, // blanks dropped
        {"YYYY/MM/DD", "2025/+3/-5", true, {2025, 3, 1}}, // signs
        {"YYYY/MM/DD", "2025/03/15 and more", true, {2025, 3, 15}},
        {"YYYY/MM/DD", "2025/0a/15", false, {}}, // letters
        {"YYYY/MM/DD", "2025/  /15", false, {}}, // empty field
        {"YYYY/MM/DD", "2025/-/15", false, {}},  // a sign alone
        {"YYYY/MM/DD", "2025/03", false, {}},    // ends early
        {"YYYY/MM/DD", "2025-03-15", false, {}}, // another literal
        {"YYYY/MM/DD", "", false, {}},
        {"hh:mm", "23:59", true, {-1, -1, -1, 23, 59}},
        {"hh:mm", "99:99", true, {-1, -1, -1, 23, 59}},
        {"hh:mm:ss", "07:08:09", true, {-1, -1, -1, 7, 8, 9}},
        {"MM/DD", "02/29", true, {2023, 2, 28}, 2023},
        {"MM/DD", "02/29", true, {2024, 2, 29}, 2024},
        {"MM/DD", "12/25", true, {-1, 12, 25}}, // the current year
        {DateTimeEditRules::kDefaultMask, "31/12/2049 23:59:58", true, {2049, 12, 31, 23, 59, 58}},
        {"YYYY/MM/DD", "2025/00000000000000000000003/15", false, {}},
    };
    for (const auto& c : cases) {
        rules.SetMask(field, c.mask);
        rules.SetDefaultYear(c.defaultYear);
        const COleDateTime value = rules.GetDateTime(CString(c.text));
        if (c.valid) {
            EXPECT_EQ(Describe(value), Expected(c.fields)) << c.mask << " " << c.text;
        } else {
            EXPECT_EQ(Describe(value), Describe([] {
                          COleDateTime zero(0.0);
                          zero.SetStatus(COleDateTime::invalid);
                          return zero;
                      }()))
                << c.mask << " " << c.text;
        }
    }
}

TEST_F(DateTimeEditTest, TheEmptyTextsReadAsZeroAndCountAsValid) {
    const struct {
        const char* mask;
        const char* text;
        bool zero;
        bool valid;
    } cases[] = {
        {"YYYY/MM/DD", "0000/00/00", true, true},
        {"MM/DD", "00/00", true, true},
        {"YYYY/MM", "0000/00", false, true}, // read as the first month of 1900
        {"hh:mm", "00:00", false, true},
        {"YYYY/MM/DD", "2025/00/01", false, false},
        {"YYYY/MM/DD", "2025/01/00", false, false},
        {"YYYY/MM/DD", "0000/01/01", false, false},
        {"YYYY/MM/DD", "2025/03/15", false, true},
    };
    for (const auto& c : cases) {
        Show(c.mask, c.text);
        const COleDateTime value = rules.GetDateTime(field);
        EXPECT_EQ(value.GetStatus(), COleDateTime::valid) << c.text;
        EXPECT_EQ(static_cast<DATE>(value) == 0, c.zero) << c.text;
        EXPECT_EQ(rules.IsDateValid(field), c.valid) << c.text;
    }
}

TEST_F(DateTimeEditTest, DigitsOvertypeAndAreHeldToAValidValue) {
    const struct {
        const char* text;
        int caret;
        char typed;
        const char* shown;
        int caretAfter;
        size_t posted;
    } cases[] = {
        {"2025/03/15", 5, '9', "2025/12/15", 6, 1}, // month 93 is held to 12
        {"2025/02/15", 8, '3', "2025/02/28", 9, 1}, // 35 February
        {"2025/03/15", 8, '0', "2025/03/05", 9, 1},
        {"2025/03/15", 6, '0', "2025/00/15", 8, 0}, // not a date yet: as typed
        {"2025/03/15", 5, '0', "2025/03/15", 6, 0}, // the same digit
        {"2025/03/15", 3, '7', "2027/03/15", 5, 1}, // past the "/"
        {"2025/03/15", 3, 'x', "2025/03/15", 5, 0}, // other characters only move
        {"2025/03/15", 10, '1', "2025/03/15", 10, 0},
    };
    for (const auto& c : cases) {
        Show("YYYY/MM/DD", c.text, c.caret);
        field.Type(std::string(1, c.typed).c_str());
        EXPECT_EQ(field.GetWindowText(), c.shown) << c.text << " " << c.typed;
        EXPECT_EQ(field.Caret(), c.caretAfter) << c.text << " " << c.typed;
        EXPECT_EQ(Posted(), c.posted) << c.text << " " << c.typed;
        EXPECT_EQ(field.GetModify(), strcmp(c.text, c.shown) != 0 || c.posted > 0)
            << c.text << " " << c.typed;
    }
}

TEST_F(DateTimeEditTest, TypingAWholeDateIntoAnEmptyField) {
    Show("YYYY/MM/DD", "0000/00/00");
    field.Type("20250315");
    EXPECT_EQ(field.GetWindowText(), "2025/03/15");
    EXPECT_EQ(field.Caret(), 10);
    EXPECT_EQ(Posted(), 2u); // once the day made it a date: "2025/03/10", "2025/03/15"
    EXPECT_EQ(Describe(rules.GetDateTime(field)), Expected({2025, 3, 15}));
}

TEST_F(DateTimeEditTest, BackspaceStepsLeftAndZeroesADigit) {
    const struct {
        int caret;
        UINT ch;
        const char* shown;
        int caretAfter;
    } cases[] = {
        {7, VK_BACK, "2025/00/15", 6},
        {5, VK_BACK, "2025/03/15", 4},
        {0, VK_BACK, "2025/03/15", 0},
        {7, '&', "2025/03/15", 6},
    };
    for (const auto& c : cases) {
        Show("YYYY/MM/DD", "2025/03/15", c.caret);
        field.Key(c.ch == VK_BACK ? VK_BACK : 0xBA, c.ch);
        EXPECT_EQ(field.GetWindowText(), c.shown) << c.caret << " " << c.ch;
        EXPECT_EQ(field.Caret(), c.caretAfter) << c.caret << " " << c.ch;
        EXPECT_EQ(Posted(), 0u);
    }
}

TEST_F(DateTimeEditTest, UpAndDownStepTheFieldUnderTheCaretWithoutWrapping) {
    const struct {
        const char* mask;
        const char* text;
        int caret;
        UINT key;
        const char* shown;
        int caretAfter;
        size_t posted;
    } cases[] = {
        {"YYYY/MM/DD", "2025/03/15", 8, VK_UP, "2025/03/16", 8, 1},
        {"YYYY/MM/DD", "2025/03/15", 9, VK_DOWN, "2025/03/14", 9, 1},
        {"YYYY/MM/DD", "2025/03/15", 5, VK_DOWN, "2025/02/15", 5, 1},
        {"YYYY/MM/DD", "2025/03/15", 4, VK_UP, "2026/03/15", 4, 1}, // a literal: the year
        {"YYYY/MM/DD", "2025/03/31", 8, VK_UP, "2025/03/31", 8, 0}, // no 32nd
        {"YYYY/MM/DD", "2025/01/15", 6, VK_DOWN, "2025/01/15", 6, 0},
        {"YYYY/MM/DD", "2025/01/31", 5, VK_UP, "2025/01/31", 5, 0},  // no 31 February
        {"YYYY/MM/DD", "2050/01/15", 0, VK_UP, "2050/01/15", 0, 1},  // 2051 is held
        {"YYYY/MM/DD", "2025/03/15", 10, VK_UP, "2025/03/15", 9, 0}, // beyond: the caret
        {"hh:mm", "23:59", 0, VK_UP, "23:59", 0, 0},
        {"hh:mm", "23:59", 3, VK_DOWN, "23:58", 3, 1},
        {" hh:mm", " 13:05", 0, VK_DOWN, " 13:05", 1, 1}, // no field: written back, caret moves
    };
    for (const auto& c : cases) {
        Show(c.mask, c.text, c.caret);
        field.Key(c.key);
        EXPECT_EQ(field.GetWindowText(), c.shown) << c.text << " " << c.caret;
        EXPECT_EQ(field.Caret(), c.caretAfter) << c.text << " " << c.caret;
        EXPECT_EQ(Posted(), c.posted) << c.text << " " << c.caret;
        EXPECT_EQ(field.GetModify(), c.posted > 0) << c.text << " " << c.caret;
    }
}

TEST_F(DateTimeEditTest, DeleteEmptiesTheFieldAndInsertIsSwallowed) {
    const struct {
        const char* mask;
        const char* text;
        const char* empty;
    } cases[] = {
        {"hh:mm", "13:05", "00:00"},
        {"hh:mm:ss", "13:05:09", "00:00:00"},
        {"MM/DD", "03/15", "00/00"},
        {"YYYY/MM", "2025/03", "0000/00"},
        {"YYYY/MM/DD", "2025/03/15", "0000/00/00"},
        {DateTimeEditRules::kDefaultMask, "15/03/2025 13:05:09", "0000/00/00"},
    };
    for (const auto& c : cases) {
        Show(c.mask, c.text, 2);
        field.Key(VK_INSERT);
        EXPECT_EQ(field.GetWindowText(), c.text);
        EXPECT_EQ(field.Caret(), 2);
        field.Key(VK_DELETE);
        EXPECT_EQ(field.GetWindowText(), c.empty) << c.mask;
        EXPECT_TRUE(field.GetModify());
        EXPECT_EQ(Posted(), 0u);
    }
}

TEST_F(DateTimeEditTest, OtherKeysCollapseTheSelectionFirst) {
    Show("YYYY/MM/DD", "2025/03/15");
    field.SetSel(5, 8);
    field.Key(VK_LEFT);
    EXPECT_EQ(field.Caret(), 4);
    field.SetSel(5, 8);
    field.Key(VK_RIGHT);
    EXPECT_EQ(field.Caret(), 6);
}

TEST_F(DateTimeEditTest, ANewMaskRewritesTheValue) {
    Show("YYYY/MM/DD", "2025/03/15");
    rules.SetMask(field, "MM/DD");
    EXPECT_EQ(field.GetWindowText(), "03/15");
    EXPECT_EQ(rules.GetMask(), "MM/DD");
    rules.SetDefaultYear(2031);
    rules.SetMask(field, "YYYY/MM/DD");
    EXPECT_EQ(field.GetWindowText(), "2031/03/15");
    EXPECT_EQ(Posted(), 2u);
    // An empty field reads as no value, which is written as day 0.
    field.Reset("");
    rules.SetMask(field, "YYYY/MM/DD");
    EXPECT_EQ(field.GetWindowText(), "1900/01/00");
}

} // namespace
