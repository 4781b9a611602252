// The date-time edit's calendar held against Python's: the last day of
// every month from 1900 to 2050 read through "YYYY/MM/DD" from day 31, and
// dates written through the mask as strftime writes them.
#include "VexaExt/edits/DateTimeEditRules.h"
#include "platform/process.h"
#include "tests/vexaext/memory_edit_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

using vexaext::DateTimeEditRules;

namespace {

// Runs a Python script for its answers and holds DateTimeEditRules to them. AskPython returns what
// the script printed, and the tests read it record by record from a string stream, either parsing
// a date text under the mask or writing a serial into the field. Both tests count the records,
// because empty or cut-off output would otherwise pass without a comparison.
std::string AskPython(std::vector<CString> args) {
    // The two inserts at the front leave the interpreter first, the script second and the caller's
    // command at args[2], which the failure message prints, so args must not come in empty.
    args.insert(args.begin(), HARBINLOW_SOURCE_DIR "/tests/vexaext/peer/dates_peer.py");
    args.insert(args.begin(), "/usr/bin/python3");
    const CapturedRun run = RunAndCapture(args, 60000);
    EXPECT_TRUE(run.finished && run.exitCode == 0) << args[2];
    return run.output;
}

class DatesPeerTest : public ::testing::Test {
protected:
    DatesPeerTest() { rules.SetMask(field, "YYYY/MM/DD"); }

    DateTimeEditRules rules;
    vexaext_test::MemoryEditField field;
};

TEST_F(DatesPeerTest, DayThirtyOneReadsAsTheLastDayOfEveryMonth) {
    std::istringstream answers(AskPython({"month-ends"}));
    int year = 0, month = 0, checked = 0;
    long serial = 0;
    while (answers >> year >> month >> serial) {
        CString text;
        text.Format("%04d/%02d/31", year, month);
        const COleDateTime value = rules.GetDateTime(text);
        ASSERT_EQ(value.GetStatus(), COleDateTime::valid) << text;
        // floor drops the time of day and leaves the whole day number to compare with the script's
        // serial.
        EXPECT_EQ(static_cast<long>(std::floor(static_cast<DATE>(value))), serial) << text;
        ++checked;
    }
    EXPECT_EQ(checked, 151 * 12);
}

TEST_F(DatesPeerTest, DatesAreWrittenAsStrftimeWritesThem) {
    std::istringstream answers(AskPython({"dates", "2025", "3000"}));
    long serial = 0;
    std::string text;
    int checked = 0;
    while (answers >> serial >> text) {
        rules.SetDateTime(field, COleDateTime(static_cast<DATE>(serial)));
        EXPECT_EQ(field.GetWindowText(), text.c_str()) << serial;
        ++checked;
    }
    EXPECT_EQ(checked, 3000);
}

} // namespace
