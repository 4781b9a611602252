// The AT1 listing's rules: page grouping, the page line, the page text and
// the checks that refuse the listing, against a recorded return; nothing
// here reaches a printer.
#include "Ledgerly/shell/At1Listing.h"
#include "T2Data/ContractCells.h"
#include "platform/responder.h"
#include "print_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace at1listing;

namespace {

// A record of the group code, `length` characters long.
CString Record(const char* code, int length) {
    CString record = CString("R1") + code;
    while (record.GetLength() < length)
        record += 'x';
    return record;
}

std::vector<CString> Records(const std::vector<const char*>& codes, int length = 40) {
    std::vector<CString> records;
    for (const char* code : codes)
        records.push_back(Record(code, length));
    return records;
}

std::vector<size_t> PageSizes(const std::vector<CString>& records) {
    std::vector<size_t> sizes;
    for (const auto& page : GroupPages(records))
        sizes.push_back(page.size());
    return sizes;
}

} // namespace

TEST(At1Listing, GroupsRecordsIntoPages) {
    struct Case {
        const char* name;
        std::vector<CString> records;
        std::vector<size_t> pages;
    };
    const std::vector<Case> cases = {
        {"the last record joins whatever its code", Records({"AAA", "AAA", "BBB"}), {3}},
        {"a new code starts a page", Records({"AAA", "BBB", "BBB"}), {1, 2}},
        {"31 short records: the last joins", Records(std::vector<const char*>(31, "AAA")), {31}},
        {"32 short records", Records(std::vector<const char*>(32, "AAA")), {30, 2}},
        {"long records count their rows",
         {Record("AAA", 140), Record("AAA", 140), Record("AAA", 1000), Record("AAA", 1000),
          Record("AAA", 10)},
         {3, 2}},
        {"no records", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageSizes(c.records), c.pages) << c.name;
    EXPECT_EQ(RecordRows(Record("AAA", 140)), 3);
    EXPECT_EQ(RecordRows(Record("AAA", 69)), 1);
    EXPECT_EQ(RecordRows(Record("AAA", 70)), 2);
}

TEST(At1Listing, PageLineDoublesBlanksAndCutsAtABlank) {
    // 50 characters with blanks: doubled, the line runs past 70 and is cut
    // before the last blank within the first 70.
    const CString name = "Northern Alberta Grain Elevators and Storage Ltd.";
    ASSERT_EQ(name.GetLength(), 49);
    const CString fifty = name + "X";
    const CString line = PageLine(1, 2, fifty);
    EXPECT_EQ(line, "##PAGE     1  of  2  Northern  Alberta  Grain  Elevators  and ");
    EXPECT_LE(line.GetLength(), kRowChars);
    EXPECT_EQ(PageLine(3, 12, "Acme Ltd"), "##PAGE     3  of  12  Acme  Ltd");
    // Cut exactly at a blank: the 70th character is a blank and stays.
    const CString exact = PageLine(1, 1, CString('a', 48) + " bc");
    EXPECT_EQ(exact.GetLength(), 70);
    // A name without blanks is cut back to the last blank of the page words.
    EXPECT_EQ(PageLine(1, 1, CString('a', 80)), "##PAGE     1  of  1 ");
}

TEST(At1Listing, PageTextHasFourHeaderLinesThenTheRecords) {
    EXPECT_EQ(
        PageText("123456", "2025-12-31", "##PAGE     1  of  1  A", {"R1AAA 1\n", "R1AAA 2\n"}),
        "##AT1  RETURN  AND  SCHEDULE  INFORMATION\n##CAN     123456\n"
        "##TYE     2025-12-31\n##PAGE     1  of  1  A\n\nR1AAA 1\nR1AAA 2\n");
}

TEST(At1Listing, ChecksRefuseInOrder) {
    struct Case {
        const char* name;
        double line085, s23, line090, line091;
        bool hasAt1;
        BOOL addressConfirmed;
        const char* message; // null: no message
        std::vector<std::string> calls;
    };
    const char* k085 = "You cannot Print Alberta AT1 RSI since you claim 085 on page 1 of T2. "
                       "Conatct Alberta Treasury Board and Finance for more details.";
    const char* kS23 =
        "Too many claims on Schedule 23 (S23) cannot be transferred to AT1 Schedule 1.";
    const char* k091 = "Please claim line 091 on page 2 of AT1";
    const std::vector<Case> cases = {
        {"line 085 at 0.01", 0.01, 5, 5, 0, true, TRUE, k085, {}},
        {"S23 P51 above 0", 0, 0.5, 5, 0, true, TRUE, kS23, {}},
        {"AT1 line 090 without 091", 0, 0, 5, 0, true, TRUE, k091, {"GoToFormCell 240:2:"}},
        {"line 090 without an AT1 form",
         0,
         0,
         5,
         0,
         false,
         FALSE,
         nullptr,
         {"ConfirmAt1MailingAddress"}},
        {"address not confirmed", 0, 0, 5, 2, true, FALSE, nullptr, {"ConfirmAt1MailingAddress"}},
    };
    for (const Case& c : cases) {
        FakePrintHost host;
        host.busyFlag = 7;
        host.lineValues["26:85"] = c.line085;
        host.lineValues["240:90"] = c.line090;
        host.lineValues["240:91"] = c.line091;
        const cells::Address& p51 = cells::S23TooManyClaims;
        host.formValues[FakePrintHost::Key(p51.form, p51.page, p51.a1)] = c.s23;
        if (c.hasAt1)
            host.AddForm(forms::AT1, "AT1", 3);
        host.at1AddressConfirmed = c.addressConfirmed;
        ScriptedResponder script;
        if (c.message)
            script.Answer(IDOK);
        ResponderScope scope(script);
        EXPECT_FALSE(PrintAt1Rsi(host)) << c.name;
        const auto boxes = script.MessageBoxes();
        ASSERT_EQ(boxes.size(), c.message ? 1u : 0u) << c.name;
        if (c.message) {
            EXPECT_EQ(boxes[0].text, c.message) << c.name;
        }
        EXPECT_EQ(host.calls, c.calls) << c.name;
        EXPECT_TRUE(script.PrinterRequests().empty()) << c.name;
        EXPECT_TRUE(script.Failures().empty()) << c.name;
        EXPECT_EQ(host.busyFlag, 7) << c.name; // a refusal leaves it alone
    }
}

TEST(At1Listing, BusyWhileBuildingAndZeroAfterEveryExit) {
    const cells::Address& p51 = cells::S23TooManyClaims;
    {
        FakePrintHost host;
        host.formValues[FakePrintHost::Key(p51.form, p51.page, p51.a1)] = 0;
        host.busyFlag = 5;
        host.builderResult = 2;
        ScriptedResponder script;
        ResponderScope scope(script);
        EXPECT_FALSE(PrintAt1Rsi(host));
        EXPECT_EQ(host.busyWhileBuilding, 1);
        EXPECT_EQ(host.busyFlag, 0);
        EXPECT_TRUE(script.PrinterRequests().empty());
    }
    {
        FakePrintHost host;
        host.formValues[FakePrintHost::Key(p51.form, p51.page, p51.a1)] = 0;
        host.busyFlag = 5;
        host.at1Records = {"R1AAA one\n"};
        ScriptedResponder script;
        script.CancelPrinter();
        ResponderScope scope(script);
        EXPECT_FALSE(PrintAt1Rsi(host));
        EXPECT_EQ(host.busyFlag, 0);
        ASSERT_EQ(script.PrinterRequests().size(), 1u);
        EXPECT_EQ(script.PrinterRequests()[0].minPage, 1);
        EXPECT_EQ(script.PrinterRequests()[0].maxPage, 1);
        EXPECT_TRUE(script.Failures().empty());
    }
}
