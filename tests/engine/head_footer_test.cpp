// Page header and footer codes, read into their sections and drawn, seen
// through the platform's call recorder.
#include "layout_test_support.h"
#include "trace_fixture.h"

#include "engine/core/formats/font.h"
#include "engine/core/layout/head_footer.h"
#include "platform/clock.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/targets.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kLeft = 40;
constexpr int kRight = 760;

class HeadFooterTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // 2024-03-02 14:05 UTC
        m_clock.SetUnixSeconds(UtcSeconds(2024, 3, 2, 14, 5, 0));
        SetClockSource(&m_clock);
        m_recorder = CreateRecorderDC(800, 1000);
        m_state = std::make_unique<ViewInfo>(&m_view, false, false, false, false);
        m_state->AttachDC(m_recorder);
        m_state->PrepareResolution();
    }
    void TearDown() override {
        m_state->ReleaseDCs();
        m_state.reset();
        DeleteDC(m_recorder);
        SetClockSource(nullptr);
        LayoutTest::TearDown();
    }
    // The texts drawn for a header (footer) at y on page `page` of `count`.
    std::vector<RecordedCall> Draw(const char* codes, int page = 1, int count = 1,
                                   bool footer = false, int y = 50) {
        ClearRecordedCalls(m_recorder);
        m_state->DrawHeadFooter(footer, kLeft, kRight, y, codes, PageFields(*m_state, page, count));
        std::vector<RecordedCall> texts;
        for (const RecordedCall& call : GetRecordedCalls(m_recorder))
            if (call.kind == RecordedCall::Kind::Text)
                texts.push_back(call);
        return texts;
    }
    // The three sections' texts of the codes on page 1 of 1.
    std::vector<std::string> Sections(const char* codes, int page = 1) {
        HeadFooterSection sections[kHeadFooterParts];
        ParseHeadFooter(codes, PageFields(*m_state, page, 1), *m_book->GetFont(0), sections);
        return {sections[0].text, sections[1].text, sections[2].text};
    }

    FixedClock m_clock;
    HDC m_recorder = nullptr;
    std::unique_ptr<ViewInfo> m_state;
};

TEST_F(HeadFooterTest, PageOfPagesOnTheLeftAndTheDateOnTheRight) {
    const std::vector<RecordedCall> texts = Draw("&LPage &P of &N&RPrinted &D", 3, 7);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Page 3 of 7");
    EXPECT_EQ(texts[0].bounds.left, kLeft);
    // Format 14 is the engine locale's short date.
    EXPECT_EQ(texts[1].text, "Printed 2024/3/2");
    EXPECT_NEAR(texts[1].bounds.right, kRight, 2);
    // The header's top is at y.
    for (const RecordedCall& text : texts)
        EXPECT_GE(text.bounds.top, 50);
    EXPECT_LT(texts[0].bounds.top, 50 + texts[0].fontPixels);
}

TEST_F(HeadFooterTest, AQuotedFaceASizeAndBoldMakeTheCentreFont) {
    const std::vector<RecordedCall> texts = Draw("&C&\"Courier New\"&14&BTitle");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Title");
    EXPECT_STREQ(texts[0].font.lfFaceName, "Courier New");
    EXPECT_EQ(texts[0].font.lfWeight, 700);
    EXPECT_EQ(texts[0].fontPixels, 19); // 14 points at 96 dpi
    const int middle = (texts[0].bounds.left + texts[0].bounds.right) / 2;
    EXPECT_NEAR(middle, (kLeft + kRight) / 2, 2);
}

TEST_F(HeadFooterTest, FontCodesCountOnlyUntilAFieldOrAnAmpersand) {
    struct Case {
        const char* codes;
        bool bold;
    };
    const Case cases[] = {
        {"&CTitle&B", true},                             // plain text keeps the codes open
        {"&C&N&BTitle", true},                           // so does the page count
        {"&C&A&B", false},                               // the sheet's name closes them
        {"&C&&&BTitle", false},                          // and so does a literal ampersand
        {"&C&P&BTitle", false}, {"&C&P&CTitle&B", true}, // a new section opens them again
    };
    for (const Case& c : cases) {
        const std::vector<RecordedCall> texts = Draw(c.codes);
        ASSERT_EQ(texts.size(), 1u) << c.codes;
        EXPECT_EQ(texts[0].font.lfWeight, c.bold ? 700 : 400) << c.codes;
    }
    EXPECT_EQ(Draw("&C&A&B")[0].text, Sheet().GetName());
}

TEST_F(HeadFooterTest, PageNumbersWithOffsets) {
    struct Case {
        const char* codes;
        int page;
        const char* centre;
    };
    const Case cases[] = {
        {"&P+2", 1, "3"},
        {"&P-5", 1, "-4"},
        {"&P+x", 4, "4+x"}, // no digit: the sign stays text
        {"&p-", 4, "4-"},
        {"&P+0000000012345", 1, "22345"}, // nine digits at most (1), the rest is text
        {"&P+999999999", 1, "1000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sections(c.codes, c.page)[1], c.centre) << c.codes;
}

TEST_F(HeadFooterTest, SectionsAndOtherCodes) {
    struct Case {
        const char* codes;
        std::vector<std::string> sections;
    };
    const Case cases[] = {
        {"plain", {"", "plain", ""}},
        {"&Rr&Ll&Cc&Rr", {"l", "c", "rr"}},
        {"&E&H&O&X&Y&Q&?text", {"", "text", ""}}, // ignored codes
        {"&T", {"", "2:05 PM", ""}},
        {"&F", {"", "", ""}}, // the book has no name
        {"a&", {"", "a", ""}},
        {"&123", {"", "3", ""}}, // a third digit is text
        {"&\"Unclosed face", {"", "", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sections(c.codes), c.sections) << c.codes;
}

TEST_F(HeadFooterTest, ALongFaceNameIsCutAndAnUnclosedOneUsesTheRest) {
    HeadFooterSection sections[kHeadFooterParts];
    const std::string codes = "&L&\"" + std::string(200, 'F') + "\"x&R&\"Mono";
    ParseHeadFooter(codes.c_str(), PageFields(*m_state, 1, 1), *m_book->GetFont(0), sections);
    EXPECT_EQ(std::string(sections[0].font.GetName()), std::string(31, 'F'));
    EXPECT_EQ(sections[0].text, "x");
    EXPECT_STREQ(sections[2].font.GetName(), "Mono");
    EXPECT_STREQ(sections[1].font.GetName(), m_book->GetFont(0)->GetName());
}

TEST_F(HeadFooterTest, AFooterEndsAtItsYAndAnEmptyTextDrawsNothing) {
    const std::vector<RecordedCall> texts = Draw("&CBottom", 1, 1, true, 900);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_LE(texts[0].bounds.bottom, 900);
    EXPECT_GT(texts[0].bounds.bottom, 900 - texts[0].fontPixels);
    EXPECT_TRUE(Draw("").empty());
    EXPECT_TRUE(Draw(nullptr).empty());
    EXPECT_TRUE(Draw("&L&C&R&B").empty());
    EXPECT_EQ(ViewInfo::SavedStates(), 1); // the drawing restored its state
}

} // namespace
