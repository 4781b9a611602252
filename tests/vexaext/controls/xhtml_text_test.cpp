// The message box's HTML subset read as data: runs, entities, the page
// written anew for the HTML window, and which links may open.
#include "VexaExt/tips/XHtmlText.h"

#include <gtest/gtest.h>

using namespace vexaext;

namespace {

TEST(XHtmlTextTest, BoldColourBreaksAndLinksBecomeRuns) {
    const std::vector<XHtmlRun> runs = ParseXHtml(
        "You <b>must agree</b>:<br>see <font color=\"#FF0000\">the <b>terms</b></font> at "
        "<a href='https://www.canada.ca/x?a=1&amp;b=2'>canada.ca</a>.");
    ASSERT_EQ(runs.size(), 10u);
    EXPECT_EQ(runs[0].text, "You ");
    EXPECT_FALSE(runs[0].bold);
    EXPECT_EQ(runs[1].text, "must agree");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[2].text, ":");
    EXPECT_TRUE(runs[3].lineBreak);
    EXPECT_EQ(runs[5].text, "the ");
    EXPECT_EQ(runs[5].colour, RGB(255, 0, 0));
    EXPECT_EQ(runs[6].text, "terms");
    EXPECT_TRUE(runs[6].bold);
    EXPECT_EQ(runs[6].colour, RGB(255, 0, 0));
    EXPECT_FALSE(runs[7].colour.has_value()); // " at " after </font>
    EXPECT_EQ(runs[8].text, "canada.ca");
    EXPECT_EQ(runs[8].link, "https://www.canada.ca/x?a=1&b=2");
    EXPECT_EQ(runs[9].text, ".");
    EXPECT_EQ(runs[9].link, "");
    EXPECT_EQ(XHtmlPlainText(runs), "You must agree:\r\nsee the terms at canada.ca.");
}

TEST(XHtmlTextTest, OtherTagsGoTheirTextStaysAndEntitiesAreDecoded) {
    const std::vector<XHtmlRun> runs =
        ParseXHtml("<p>Caf&eacute; &amp; <script>alert(1)</script>&#233;&#x41;&bogus; 1 < 2");
    EXPECT_EQ(XHtmlPlainText(runs), "Caf\xe9 & alert(1)\xe9"
                                    "A&bogus; 1 < 2");
    EXPECT_EQ(XHtmlPlainText(ParseXHtml("one\r\ntwo")), "one\r\ntwo");
    // A "<" that opens no tag is text, and what follows it is read as usual;
    // an entity of a control character is a blank.
    EXPECT_EQ(XHtmlPlainText(ParseXHtml("a <\"b\nc &amp; <b>d</b>")), "a <\"b\r\nc & d");
    EXPECT_EQ(XHtmlPlainText(ParseXHtml("x&#10;y&#9;z")), "x y z");
}

TEST(XHtmlTextTest, ColoursAreHexOrBasicNames) {
    EXPECT_EQ(ParseXHtmlColour("#0a0B0c"), RGB(10, 11, 12));
    EXPECT_EQ(ParseXHtmlColour("#f00"), RGB(255, 0, 0));
    EXPECT_EQ(ParseXHtmlColour(" Navy "), RGB(0, 0, 128));
    EXPECT_FALSE(ParseXHtmlColour("#12345").has_value());
    EXPECT_FALSE(ParseXHtmlColour("rgb(1,2,3)").has_value());
    // An unknown colour keeps the one around it.
    const std::vector<XHtmlRun> runs =
        ParseXHtml("<font color=blue>a<font color=nonsense>b</font>c</font>d");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1].colour, RGB(0, 0, 255));
    EXPECT_EQ(runs[2].colour, RGB(0, 0, 255));
    EXPECT_FALSE(runs[3].colour.has_value());
}

TEST(XHtmlTextTest, ThePageHoldsOnlyTheSubsetWithEverythingEscaped) {
    const std::string page = XHtmlPage(ParseXHtml(
        "&lt;img src=x&gt; <a href='\"><script>'>x</a><b>\xe9</b><font color=red>r</font>"));
    EXPECT_EQ(page, "<html><body>&lt;img src=x&gt; "
                    "<a href=\"&quot;&gt;&lt;script&gt;\">x</a><b>\xc3\xa9</b>"
                    "<font color=\"#ff0000\">r</font></body></html>");
}

TEST(XHtmlTextTest, OnlyWebAndMailAddressesOpen) {
    for (const char* address : {"http://example.org/", "https://www.canada.ca/", "HTTPS://X.CA",
                                "mailto:help@example.org"})
        EXPECT_TRUE(IsOpenableLink(address)) << address;
    for (const char* address : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)",
                                "ftp://example.org/", "https://", " http://x", ""})
        EXPECT_FALSE(IsOpenableLink(address)) << address;
}

} // namespace
