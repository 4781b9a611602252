// The masked edit's and the date edit's rules, on an edit field in memory.
#include "VexaExt/edits/MaskEditRules.h"
#include "memory_edit_field.h"
#include "platform/window/headless_backend.h"
#include "platform/window/keys.h"

#include <gtest/gtest.h>

#include <string>

using vexaext::MaskEditRules;
using vexaext_test::MemoryEditField;

namespace {

class MaskEditTest : public ::testing::Test {
protected:
    MaskEditTest() {
        field.onKeyDown = [this](UINT key) { return rules.OnKeyDown(field, key); };
        field.onChar = [this](UINT ch) { rules.OnChar(field, ch); };
    }
    static int Beeps() { return DefaultHeadlessBackend().Beeps(); }

    MaskEditRules rules;
    MemoryEditField field;
};

TEST_F(MaskEditTest, WithoutAMaskOnlyBackspaceAndDeleteDifferFromAPlainEdit) {
    const int beeps = Beeps();
    field.Type("a1 \xE9-#");
    EXPECT_EQ(field.GetWindowText(), "a1 \xE9-#");
    field.PlaceCaret(2);
    field.Type("x");
    EXPECT_EQ(field.GetWindowText(), "a1x \xE9-#"); // inserted, not overtyped
    field.Char(VK_BACK); // Backspace without its key (Ctrl+H): a plain edit's
    EXPECT_EQ(field.GetWindowText(), "a1 \xE9-#");

    for (UINT key : {VK_BACK, VK_DELETE}) {
        field.Reset("some text", 4);
        field.Key(key, key == VK_BACK ? VK_BACK : 0);
        EXPECT_EQ(field.GetWindowText(), "") << key;
        EXPECT_TRUE(field.GetModify()) << key;
    }
    field.Reset("abc", 1);
    field.Key(VK_INSERT);
    field.Key(VK_LEFT);
    EXPECT_EQ(field.Caret(), 0); // other keys get the default handling
    EXPECT_EQ(Beeps(), beeps);
}

TEST_F(MaskEditTest, BackspaceEmptiesAMaskedFieldAndItsCharacterBeeps) {
    rules.SetMask("00:00", "__:__", nullptr);
    field.Type("1234");
    ASSERT_EQ(field.GetWindowText(), "12:34");
    const int beeps = Beeps();
    field.Key(VK_BACK, VK_BACK);
    EXPECT_EQ(field.GetWindowText(), "");
    EXPECT_TRUE(field.GetModify());
    EXPECT_EQ(Beeps(), beeps + 1); // no position left to step back from

    field.Type("1234");
    field.Key(VK_DELETE);
    EXPECT_EQ(field.GetWindowText(), "");
    EXPECT_EQ(Beeps(), beeps + 1);
    field.Type("12");
    field.Key(VK_INSERT); // swallowed: no toggling of insertion
    field.Key(VK_HOME);
    field.Type("0");
    EXPECT_EQ(field.GetWindowText(), "02:"); // typing overtypes
}

TEST_F(MaskEditTest, TimeDigitsStopAtFortySevenFiftyNineWithoutABeep) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"4759", "47:59"}, {"2359", "23:59"}, {"5", ""},  {"48", "4"},
        {"0960", "09:0"},  {"3959", "39:59"}, {"1", "1"},
    };
    for (const auto& c : cases) {
        rules.SetMask("00:00", "__:__", nullptr);
        field.Reset("");
        const int beeps = Beeps();
        field.Type(c.typed);
        EXPECT_EQ(field.GetWindowText(), c.shown) << c.typed;
        EXPECT_EQ(Beeps(), beeps) << c.typed;
    }
}

TEST_F(MaskEditTest, EachMaskLetterTakesItsCharacters) {
    const struct {
        char letter;
        const char* taken;
        const char* refused; // with a beep
    } cases[] = {
        {'#', "09 +-", "kmaA.*"},   {'&', "a9 -*\xE9", ""},
        {'0', "0479", "a -+"},      {'9', "05aZ-*\xE9", " "},
        {'?', "aZ \xE9", "0-*"},    {'A', "aZ09\xE9", " -"},
        {'L', "aZ\xE9\xC9", "0 -"}, {'a', "aZ09 \xE9", "-*"},
        {'x', "", "ax0 "}, // a literal position takes nothing
    };
    for (const auto& c : cases) {
        // Five literal positions first, so a 0 is beyond the time limits.
        const std::string mask = std::string("-----") + c.letter;
        rules.SetMask(mask.c_str(), nullptr, nullptr);
        for (const char* ch = c.taken; *ch; ++ch) {
            field.Reset("      ", 5);
            const int beeps = Beeps();
            field.Char(static_cast<unsigned char>(*ch));
            EXPECT_EQ(field.GetWindowText(), std::string("     ") + *ch) << c.letter << *ch;
            EXPECT_EQ(Beeps(), beeps) << c.letter << *ch;
        }
        for (const char* ch = c.refused; *ch; ++ch) {
            field.Reset("      ", 5);
            const int beeps = Beeps();
            field.Char(static_cast<unsigned char>(*ch));
            EXPECT_EQ(field.GetWindowText(), "      ") << c.letter << *ch;
            EXPECT_EQ(Beeps(), beeps + 1) << c.letter << *ch;
        }
    }
}

TEST_F(MaskEditTest, ValidCharactersGoAnywhereAndTheEndRefuses) {
    rules.SetMask("LL", nullptr, "-");
    field.Reset("  ");
    field.Type("-a");
    EXPECT_EQ(field.GetWindowText(), "-a");
    const int beeps = Beeps();
    field.Type("b"); // beyond the mask
    EXPECT_EQ(field.GetWindowText(), "-a");
    EXPECT_EQ(Beeps(), beeps + 1);
    // Control characters are not checked.
    field.Char(0x03);
    EXPECT_EQ(Beeps(), beeps + 1);
}

TEST_F(MaskEditTest, TheTemplateTypesItsLiteralsAndFillsTheWorkingText) {
    rules.SetMask("L0L 0L0", "___ ___", nullptr);
    EXPECT_EQ(rules.GetWorkingText(), "       ");
    field.Reset("       ");
    field.Type("k1a0b1");
    EXPECT_EQ(field.GetWindowText(), "k1a 0b1");
    EXPECT_EQ(rules.GetWorkingText(), "k1a 0b1");

    rules.SetMask("(###)###-####", "(___)___-____", nullptr);
    EXPECT_EQ(rules.GetWorkingText(), "(   )   -    ");
    field.Reset("(000)000-0000");
    field.Type("6135550199");
    EXPECT_EQ(field.GetWindowText(), "(613)555-0199");

    // A template of another length is dropped: nothing is typed for the user.
    rules.SetMask("00/00", "__/", nullptr);
    EXPECT_EQ(rules.GetLiteral(), "");
    EXPECT_EQ(rules.GetWorkingText(), "     ");
    field.Reset("");
    const int beeps = Beeps();
    field.Type("123");
    EXPECT_EQ(field.GetWindowText(), "12");
    EXPECT_EQ(Beeps(), beeps + 1);

    // No mask: the edit is plain again.
    rules.SetMask("", "", nullptr);
    EXPECT_FALSE(rules.GetUseMask());
    field.Reset("12", 0);
    field.Type("ab");
    EXPECT_EQ(field.GetWindowText(), "ab12");
}

// The program's digit masks: "#" takes a digit alone, and a run of
// literals, however long, is typed by the edit between two digits.
TEST_F(MaskEditTest, TheDigitMaskTakesDigitsOnlyAndSkipsEveryLiteralOfARun) {
    const struct {
        const char* mask;
        const char* start;
        const char* typed;
        const char* shown;
        int beeps;
    } cases[] = {
        {"######### RC####", "000000000 RC0000", "1234567821234", "123456782 RC1234", 0},
        {"(###)###-####", "(000)000-0000", "6135551234", "(613)555-1234", 0},
        {"###-###-###", "000-000-000", "12a3 +-4", "123-400-000", 4},
        {"###-###-###", "000-000-000", "1234567890", "123-456-789", 1}, // beyond the end
    };
    for (const auto& c : cases) {
        rules.SetDigitMask(TRUE);
        CString literal(c.mask);
        literal.Replace('#', '_');
        rules.SetMask(c.mask, literal, nullptr);
        field.Reset(c.start);
        const int beeps = Beeps();
        field.Type(c.typed);
        EXPECT_EQ(field.GetWindowText(), c.shown) << c.mask << " " << c.typed;
        EXPECT_EQ(Beeps(), beeps + c.beeps) << c.mask << " " << c.typed;
    }
    // Without the digit mask the edit types one literal of the run, so the
    // first digit after it meets the next literal and is lost; "#" takes a
    // sign.
    rules.SetDigitMask(FALSE);
    rules.SetMask("######### RC####", "_________ RC____", nullptr);
    field.Reset("000000000 RC0000");
    const int beeps = Beeps();
    field.Type("1234567821234");
    EXPECT_EQ(field.GetWindowText(), "123456782 RC2340");
    EXPECT_EQ(Beeps(), beeps + 1);
    rules.SetMask("###", "___", nullptr);
    field.Reset("000");
    field.Type("+");
    EXPECT_EQ(field.GetWindowText(), "+00");
}

class DateEditTest : public MaskEditTest {
protected:
    DateEditTest() { rules.MakeDateEdit(); }
};

TEST_F(DateEditTest, ShowsTheDateYearFirst) {
    COleDateTime date(2025, 3, 15, 0, 0, 0);
    rules.SetDate(field, date);
    EXPECT_EQ(field.GetWindowText(), "2025/03/15");
    EXPECT_EQ(rules.GetWorkingText(), "2025/03/15");
    EXPECT_EQ(rules.GetDefaultText(), "2025/03/15");
    const COleDateTime read = rules.GetDate(field);
    EXPECT_EQ(read.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(static_cast<DATE>(read), static_cast<DATE>(date));

    rules.SetDate(field, COleDateTime(0.0));
    EXPECT_EQ(field.GetWindowText(), "");
    EXPECT_EQ(rules.GetWorkingText(), "    /  /  ");
    EXPECT_EQ(rules.GetDate(field).GetStatus(), COleDateTime::invalid);
}

TEST_F(DateEditTest, MonthAndDayDigitsAreLimitedSilently) {
    const struct {
        int caret;
        char ch;
        const char* shown; // the text when taken, null when refused
    } cases[] =
        {
            {5, '2', nullptr},      {5, '1', "2025/13/15"}, {5, '0', "2025/03/15"},
            {8, '4', nullptr},      {8, '3', "2025/03/35"}, {0, '9', "9025/03/15"},
            {4, '1', "2025/13/15"}, // the "/" is typed first
        };
    for (const auto& c : cases) {
        COleDateTime date(2025, 3, 15, 0, 0, 0);
        rules.SetDate(field, date);
        field.PlaceCaret(c.caret);
        const int beeps = Beeps();
        field.Type(std::string(1, c.ch).c_str());
        EXPECT_EQ(field.GetWindowText(), c.shown ? c.shown : "2025/03/15") << c.caret << c.ch;
        EXPECT_EQ(Beeps(), beeps) << c.caret << c.ch;
    }
    // Units after a 1 in the month and a 3 in the day.
    const struct {
        const char* shown;
        int caret;
        char ch;
        bool taken;
    } units[] = {
        {"2025/12/15", 6, '3', false}, {"2025/12/15", 6, '2', true}, {"2025/02/15", 6, '9', true},
        {"2025/03/31", 9, '2', false}, {"2025/03/31", 9, '0', true}, {"2025/03/21", 9, '9', true},
    };
    for (const auto& u : units) {
        COleDateTime date;
        date.ParseDateTime(u.shown);
        rules.SetDate(field, date);
        field.PlaceCaret(u.caret);
        field.Type(std::string(1, u.ch).c_str());
        CString expected = u.shown;
        if (u.taken)
            expected.SetAt(u.caret, u.ch);
        EXPECT_EQ(field.GetWindowText(), expected) << u.shown << " " << u.ch;
    }
}

TEST_F(DateEditTest, BackspaceWithoutItsKeyPutsBackTheDefaultCharacter) {
    COleDateTime date(2025, 3, 15, 0, 0, 0);
    rules.SetDate(field, date);
    field.PlaceCaret(5);
    field.Type("1");
    ASSERT_EQ(field.GetWindowText(), "2025/13/15");
    const int beeps = Beeps();
    field.Char(VK_BACK);
    EXPECT_EQ(field.GetWindowText(), "2025/03/15");
    EXPECT_EQ(field.Caret(), 5);
    EXPECT_EQ(rules.GetWorkingText(), "2025/03/15");
    // At the start, or with a selection, it only beeps.
    field.PlaceCaret(0);
    field.Char(VK_BACK);
    field.SetSel(2, 4);
    field.Char(VK_BACK);
    EXPECT_EQ(field.GetWindowText(), "2025/03/15");
    EXPECT_EQ(Beeps(), beeps + 2);
}

} // namespace
