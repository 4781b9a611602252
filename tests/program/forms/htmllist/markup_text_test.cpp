// DrawMarkupText and its parts on the call recorder with the pinned fonts.
#include "Ledgerly/forms/MarkupText.h"
#include "tests/platform/gdi_test_support.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The list's font: what the markup measures and draws with.
class MarkupTest : public ::testing::Test {
protected:
    void SetUp() override {
        dc = CreateRecorderDC(600, 400);
        font = MakeFont("Arial", -12, FW_MEDIUM);
        old = SelectObject(dc, font);
        SIZE line{};
        GetTextExtentPoint32(dc, "\xC5y", 2, &line);
        h = line.cy;
    }
    void TearDown() override {
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteDC(dc);
    }
    int Width(const char* text, int weight = FW_MEDIUM) const {
        HDC measure = CreateCompatibleDC(nullptr);
        HFONT f = MakeFont("Arial", -12, weight);
        HGDIOBJ was = SelectObject(measure, f);
        SIZE size{};
        GetTextExtentPoint32(measure, text, static_cast<int>(std::strlen(text)), &size);
        SelectObject(measure, was);
        DeleteObject(f);
        DeleteDC(measure);
        return size.cx;
    }
    std::vector<RecordedCall> Texts() const {
        std::vector<RecordedCall> out;
        for (const RecordedCall& call : GetRecordedCalls(dc))
            if (call.kind == RecordedCall::Kind::Text)
                out.push_back(call);
        return out;
    }
    std::vector<std::string> Words() const {
        std::vector<std::string> out;
        for (const RecordedCall& call : Texts())
            out.push_back(call.text);
        return out;
    }

    HDC dc = nullptr;
    HFONT font = nullptr;
    HGDIOBJ old = nullptr;
    int h = 0;
};

TEST_F(MarkupTest, NoWarningDrawsTwoBoldLinesWithAnEmptyLineBetween) {
    RECT r{10, 20, 500, 200};
    const char* text = "<b>No warning was found.<br><br>Click Next button to continue.</b>";
    EXPECT_EQ(DrawMarkupText(dc, text, -1, &r, DT_WORDBREAK), 2 * h);
    const auto texts = Texts();
    ASSERT_EQ(Words(), (std::vector<std::string>{"No", "warning", "was", "found.", "Click", "Next",
                                                 "button", "to", "continue."}));
    for (const RecordedCall& call : texts)
        EXPECT_EQ(call.font.lfWeight, FW_BOLD) << call.text;
    EXPECT_EQ(texts[0].bounds.top, 20);
    EXPECT_EQ(texts[0].points[0].x, 10);
    EXPECT_EQ(texts[3].bounds.top, 20);
    // The blank after each "<br>" is swallowed: "Click" starts the line.
    EXPECT_EQ(texts[4].bounds.top, 20 + 2 * h);
    EXPECT_EQ(texts[4].points[0].x, 10);
    const int space = Width(" ", FW_BOLD);
    EXPECT_EQ(texts[5].points[0].x, 10 + Width("Click", FW_BOLD) + space);
}

TEST_F(MarkupTest, AParagraphAtTheStartMovesNothingABreakMovesOneLine) {
    RECT r{0, 0, 400, 100};
    EXPECT_EQ(DrawMarkupText(dc, "<p>First", -1, &r, DT_WORDBREAK), 0);
    EXPECT_EQ(DrawMarkupText(dc, "<br>First", -1, &r, DT_WORDBREAK), h);
    EXPECT_EQ(DrawMarkupText(dc, "One<p>Two", -1, &r, DT_WORDBREAK), h * 3 / 2);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].bounds.top, 0);
    EXPECT_EQ(texts[1].bounds.top, h);
    EXPECT_EQ(texts[3].bounds.top, h * 3 / 2);
    EXPECT_EQ(texts[3].points[0].x, 0);
    // On a single line neither moves.
    ClearRecordedCalls(dc);
    EXPECT_EQ(DrawMarkupText(dc, "One<br>Two<p>Three", -1, &r, DT_SINGLELINE), 0);
    EXPECT_EQ(Texts()[2].points[0].x, Width("OneTwo"));
}

TEST_F(MarkupTest, TagsAreKnownByTheStartOfTheirWord) {
    RECT r{0, 0, 400, 100};
    DrawMarkupText(dc, "<bold>thick</bold> <ital>slanted</ital> <span>as text</span>", -1, &r,
                   DT_WORDBREAK);
    const auto texts = Texts();
    ASSERT_EQ(Words(), (std::vector<std::string>{"thick", "slanted", "<span>as", "text"}));
    EXPECT_EQ(texts[0].font.lfWeight, FW_BOLD);
    EXPECT_TRUE(texts[1].font.lfItalic);
    EXPECT_EQ(texts[1].font.lfWeight, FW_NORMAL);
    EXPECT_FALSE(texts[2].font.lfItalic);
    EXPECT_EQ(texts[2].font.lfWeight, FW_MEDIUM); // no style: the base font again
    // The unknown closing tag is dropped; a known tag with an attribute is
    // text; a known closing tag still ends its style.
    ClearRecordedCalls(dc);
    DrawMarkupText(dc, "<i>a</span>b <b class=x>c</b></i>d", -1, &r, DT_WORDBREAK);
    EXPECT_EQ(Words(), (std::vector<std::string>{"a", "b", "<b", "class=x>c", "d"}));
    EXPECT_EQ(Texts()[1].points[0].x, Texts()[0].bounds.right); // no blank between a and b
    EXPECT_FALSE(Texts()[4].font.lfItalic);
}

TEST_F(MarkupTest, NineNestedColoursAndTheirClosingTags) {
    SetTextColor(dc, RGB(1, 2, 3));
    std::string text;
    const COLORREF colours[9] = {RGB(0x11, 0, 0), RGB(0x22, 0, 0), RGB(0x33, 0, 0),
                                 RGB(0x44, 0, 0), RGB(0x55, 0, 0), RGB(0x66, 0, 0),
                                 RGB(0x77, 0, 0), RGB(0x88, 0, 0), RGB(0x99, 0, 0)};
    for (int i = 1; i <= 9; ++i)
        text += "<font color=#" + std::to_string(i) + std::to_string(i) + "0000>";
    text += "ninth";
    for (int i = 0; i < 9; ++i)
        text += "</font>w" + std::to_string(i);
    RECT r{0, 0, 600, 100};
    DrawMarkupText(dc, text.c_str(), -1, &r, 0);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts[0].colour, colours[8]);
    EXPECT_EQ(texts[1].colour, colours[6]); // the first close brings back the seventh
    EXPECT_EQ(texts[2].colour, colours[5]);
    EXPECT_EQ(texts[7].colour, colours[0]);
    EXPECT_EQ(texts[8].colour, RGB(1, 2, 3)); // the colour before the text
    EXPECT_EQ(texts[9].colour, RGB(1, 2, 3)); // a pop of the empty stack
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
}

TEST_F(MarkupTest, TheCalculatedRectangleWithAndWithoutWordBreaks) {
    const char* text = "alpha beta gamma";
    const int space = Width(" ");
    RECT wide{5, 7, 5 + Width("alpha beta"), 0};
    EXPECT_EQ(DrawMarkupText(dc, text, -1, &wide, DT_WORDBREAK | DT_CALCRECT), h);
    EXPECT_EQ(wide.right, 5 + Width("alpha") + space + Width("beta"));
    EXPECT_EQ(wide.bottom, 7 + 2 * h);
    RECT oneLine{5, 7, 5 + Width("alpha beta"), 0};
    EXPECT_EQ(DrawMarkupText(dc, text, -1, &oneLine, DT_CALCRECT), 0);
    EXPECT_EQ(oneLine.right, 5 + Width("alpha") + Width("beta") + Width("gamma") + 2 * space);
    EXPECT_EQ(oneLine.bottom, 7 + h);
    // A word wider than the rectangle widens it.
    RECT narrow{0, 0, 10, 0};
    EXPECT_EQ(DrawMarkupText(dc, "alpha", -1, &narrow, DT_WORDBREAK | DT_CALCRECT), 0);
    EXPECT_EQ(narrow.right, Width("alpha"));
    EXPECT_TRUE(Texts().empty()); // measuring draws nothing
}

TEST_F(MarkupTest, WithoutARectangleDrawingStartsAtTheCurrentPosition) {
    MoveToEx(dc, 30, 40, nullptr);
    EXPECT_EQ(DrawMarkupText(dc, "at the pen", -1, nullptr, DT_WORDBREAK), 0);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].points[0].x, 30);
    EXPECT_EQ(texts[0].bounds.top, 40);
    EXPECT_EQ(DrawMarkupText(nullptr, "x", -1, nullptr, 0), 0);
    EXPECT_EQ(DrawMarkupText(dc, nullptr, -1, nullptr, 0), 0);
}

TEST_F(MarkupTest, AnUnderlinedBlankJoinsUnderlinedWords) {
    RECT r{0, 0, 400, 100};
    DrawMarkupText(dc, "<u>tax return</u> filed", -1, &r, DT_WORDBREAK);
    const auto texts = Texts();
    ASSERT_EQ(Words(), (std::vector<std::string>{"tax", " ", "return", "filed"}));
    EXPECT_TRUE(texts[1].font.lfUnderline);
    EXPECT_EQ(texts[1].points[0].x, texts[0].bounds.right);
    EXPECT_EQ(texts[2].points[0].x, texts[1].bounds.right);
    EXPECT_FALSE(texts[3].font.lfUnderline); // no underlined blank before "filed"
}

TEST_F(MarkupTest, ABlankBeforeATagStaysBeforeTheNextWord) {
    // Where each word starts, in blanks and words of the list's font.
    struct Case {
        const char* text;
        std::vector<std::string> gapsBefore; // "" none, " " one blank
    };
    const Case cases[] = {
        {"is <i>required</i>", {"", " "}},
        {"Schedule <font color=#C00000>1</font>: line", {"", " ", "", " "}},
        {"a </b>b", {"", " "}},          // a closing tag
        {"a </span>b", {"", " "}},       // a dropped closing tag
        {"a <b><i>b</i></b> c", {"", " ", " "}}, // one blank for many tags
        {"a<b>b</b>", {"", ""}},
        {"a <br>b", {"", ""}},           // a new line drops it
        {"a <p>b", {"", ""}},
    };
    for (const Case& c : cases) {
        ClearRecordedCalls(dc);
        RECT r{0, 0, 500, 100};
        DrawMarkupText(dc, c.text, -1, &r, DT_WORDBREAK);
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), c.gapsBefore.size()) << c.text;
        for (size_t i = 1; i < texts.size(); ++i) {
            if (texts[i].bounds.top != texts[i - 1].bounds.top) {
                EXPECT_EQ(texts[i].points[0].x, 0) << c.text << " word " << i;
                continue;
            }
            const int gap = texts[i].points[0].x - texts[i - 1].bounds.right;
            EXPECT_EQ(gap, c.gapsBefore[i].empty() ? 0 : Width(" ")) << c.text << " word " << i;
        }
    }
}

TEST_F(MarkupTest, ANegativeTopRunsTheBlankDownward) {
    // A mapping whose y axis points up, as printing in tenths of a
    // millimetre has it.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1, 1, nullptr);
    SetViewportExtEx(dc, 1, -1, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    RECT r{0, -100, 400, -300};
    DrawMarkupText(dc, "<u>a b</u>", -1, &r, 0);
    const auto texts = Texts();
    ASSERT_EQ(Words(), (std::vector<std::string>{"a", " ", "b"}));
    // Logical -100 down to -100 - h is device 100 to 100 + h.
    EXPECT_EQ(texts[1].bounds.top, 100);
    RECT measured{0, -100, 400, 0};
    DrawMarkupText(dc, "one<br>two", -1, &measured, DT_CALCRECT);
    EXPECT_EQ(measured.bottom, -100 - h - h);
}

TEST_F(MarkupTest, SubscriptAndSuperscriptAreSevenTenthsHigh) {
    RECT r{0, 0, 400, 100};
    DrawMarkupText(dc, "H<sub>2</sub>O x<sup>2</sup>", -1, &r, 0);
    const auto texts = Texts();
    ASSERT_EQ(Words(), (std::vector<std::string>{"H", "2", "O", "x", "2"}));
    EXPECT_EQ(texts[1].font.lfHeight, -12 * 7 / 10);
    EXPECT_EQ(texts[4].font.lfHeight, -12 * 7 / 10);
    EXPECT_EQ(texts[2].font.lfHeight, -12);
    // The subscript sits on the line's bottom, the superscript at its top.
    EXPECT_GT(texts[1].bounds.bottom, texts[4].bounds.bottom);
    EXPECT_EQ(texts[4].bounds.top, 0);
    EXPECT_EQ(texts[1].bounds.bottom, h);
}

TEST_F(MarkupTest, OnlyTheTextThereIsIsRead) {
    RECT r{0, 0, 400, 100};
    const char bytes[] = {'a', 'b', ' ', 'c', '\0', 'z', 'z'};
    DrawMarkupText(dc, bytes, 40, &r, 0); // a length beyond the zero byte
    EXPECT_EQ(Words(), (std::vector<std::string>{"ab", "c"}));
    ClearRecordedCalls(dc);
    DrawMarkupText(dc, "ab cd", 4, &r, 0);
    EXPECT_EQ(Words(), (std::vector<std::string>{"ab", "c"}));
}

TEST(MarkupColourTest, HexColoursWithQuoteHashEitherCaseAndBadDigits) {
    struct Case {
        const char* text;
        COLORREF colour;
    };
    const Case cases[] = {
        {"ff0000", RGB(255, 0, 0)},
        {"#00FF00", RGB(0, 255, 0)},
        {"\"#0000ff\"", RGB(0, 0, 255)},
        {"'12aBcD'", RGB(0x12, 0xAB, 0xCD)},
        {"#1g2h3i", RGB(0x10, 0x20, 0x30)},
        {"#ff", RGB(255, 0, 0)},
        {"", RGB(0, 0, 0)},
        {"##ff0000", RGB(0x0F, 0xF0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseHexColor(c.text, static_cast<int>(std::strlen(c.text))), c.colour) << c.text;
    // Digits beyond the given length are not read.
    EXPECT_EQ(ParseHexColor("ffffff", 2), RGB(255, 0, 0));
}

TEST(MarkupColourTest, AFullStackSavesNothingAnEmptyOneGivesTheBottomColour) {
    HDC dc = CreateRecorderDC(10, 10);
    SetTextColor(dc, RGB(9, 9, 9));
    MarkupColourStack stack(RGB(9, 9, 9));
    PopTextColor(dc, stack);
    EXPECT_EQ(GetTextColor(dc), RGB(9, 9, 9));
    for (int i = 1; i <= 10; ++i)
        PushTextColor(dc, stack, RGB(i, 0, 0));
    EXPECT_EQ(stack.Count(), MarkupColourStack::kDepth);
    EXPECT_EQ(GetTextColor(dc), RGB(10, 0, 0));
    PopTextColor(dc, stack); // the eighth push saved the seventh colour
    EXPECT_EQ(GetTextColor(dc), RGB(7, 0, 0));
    DeleteDC(dc);
}

struct TokenCase {
    const char* text;
    std::vector<std::string> tokens; // words as they stand, tags as "+N" and "-N"
};

std::vector<std::string> TokensOf(const char* text) {
    std::vector<std::string> out;
    const int length = static_cast<int>(std::strlen(text));
    int position = 0;
    MarkupToken token;
    while (GetMarkupToken(text, length, &position, &token)) {
        if (token.code == kMarkupWord)
            out.push_back((token.spaceBefore ? "_" : "") +
                          std::string(text + token.start, static_cast<size_t>(token.length)));
        else
            out.push_back((token.code > 0 ? "+" : "") + std::to_string(token.code));
    }
    return out;
}

TEST(MarkupTokenTest, TokensOfATableOfTexts) {
    const TokenCase cases[] = {
        {"plain words", {"plain", "_words"}},
        {"<B>Bold</B>", {"+1", "Bold", "-1"}},
        {"<strong>s</strong><em>e</em>", {"+1", "s", "-1", "+4", "e", "-4"}},
        {"a<br>  b<p>\n c", {"a", "+2", "b", "+5", "c"}},
        {"<sup>1</sup><sub>2</sub><u>3</u>", {"+7", "1", "-7", "+6", "2", "-6", "+8", "3", "-8"}},
        {"<font color=#ff0000>red</font>", {"+3", "red", "-3"}},
        {"<ul>x</ul>", {"+8", "x", "-8"}},
        {"<b x>y", {"<b", "_x>y"}},
        {"<table>t</table>", {"<table>t", "+9"}},
        {"1 < 2", {"1", "_<", "_2"}},
        {"<b", {"<b"}},
        {"   ", {}},
    };
    for (const TokenCase& c : cases)
        EXPECT_EQ(TokensOf(c.text), c.tokens) << c.text;
}

TEST(MarkupTokenTest, FontTakesItsColourAfterOneSeparator) {
    const char* texts[] = {"<font color=\"#00ff00\">", "<FONT COLOR=00FF00>",
                           "<font\tcolor=#00ff00>"};
    for (const char* text : texts) {
        int position = 0;
        MarkupToken token;
        ASSERT_TRUE(GetMarkupToken(text, static_cast<int>(std::strlen(text)), &position, &token));
        EXPECT_EQ(token.code, kMarkupFont) << text;
        EXPECT_TRUE(token.hasColour) << text;
        EXPECT_EQ(token.colour, RGB(0, 255, 0)) << text;
    }
    const char* without[] = {"<font size=3>", "<font  color=#00ff00>", "<font>"};
    for (const char* text : without) {
        int position = 0;
        MarkupToken token;
        ASSERT_TRUE(GetMarkupToken(text, static_cast<int>(std::strlen(text)), &position, &token));
        EXPECT_EQ(token.code, kMarkupFont) << text;
        EXPECT_FALSE(token.hasColour) << text;
    }
}

} // namespace
