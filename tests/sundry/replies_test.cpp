#include "Sundry/Sundry.h"
#include "private_home.h"

#include "platform/responder.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace sundry;
namespace fs = std::filesystem;

namespace {

CString WriteText(const char* name, const std::string& text) {
    fs::path path = sundry_test::PrivateDir() / name;
    std::ofstream(path, std::ios::binary) << text;
    return CString(path.c_str());
}

TEST(RepliesSoapTest, FaultCodeAndString) {
    struct Case {
        const char* response;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {"<Fault><faultcode>soap:Client</faultcode><faultstring>Bad BN</faultstring></Fault>",
              "soap:Client- Bad BN"},
             {"<FAULTCODE>S:Server</FaultCode><FaultString>Down</FAULTSTRING>", "S:Server- Down"},
             {"<faultcode>soap:Client</faultcode>", "soap:Client"}, // no fault string
             {"<faultcode>c</faultcode><faultstring></faultstring>", "c"},
             {"<faultstring>only text</faultstring>", "- only text"},
             {"<faultcode>cut", ""},
             {"<ok/>", ""}}) {
        EXPECT_EQ(GetJavaResponseErrMsg(c.response), c.message) << c.response;
    }
    const char fault[] = "<faultcode>a</faultcode>\0<faultstring>hidden</faultstring>";
    CString file = WriteText("fault.xml", std::string(fault, sizeof fault - 1));
    EXPECT_EQ(GetJavaResponseErrMsgFromFile(file), "a"); // the text ends at the zero byte
    EXPECT_EQ(GetJavaResponseErrMsgFromFile(file + ".absent"), "");
}

const char* const kPageHead = "<html><body><main>";

TEST(RepliesHtmlTest, HeadingAndParagraphWithALink) {
    const CString html = CString(kPageHead) +
                         "<section class=\"col-md-6\"><h2 id=\"t\"> Request refused </h2>"
                         "<p>Please see\r\n <a href=\"https://example.org/help\"> our help </a></p>"
                         "</section><section class=\"col-md-6\" lang=\"fr\"><h2>Refus</h2>"
                         "<p>Voir</p></section></main></body></html>";
    CString message("old");
    ASSERT_EQ(ExtractHtmlMessage(html, message), 1);
    EXPECT_EQ(message, "Request refused\r\n\r\nPlease see our help (https://example.org/help)");
}

TEST(RepliesHtmlTest, ParagraphRules) {
    struct Case {
        const char* section;
        const char* message;
    };
    for (const Case& c :
         std::vector<Case>{// the words after the last link stay apart from it
                           {"<p>Go <a href=\"u\">here</a> now.</p>", "Go here (u) now."},
                           {"<p><a href=\"u\">First</a> and <a href=\"v\">second</a>.</p>",
                            "First (u) and second (v)."},
                           {"<p>a&nbsp;&nbsp;b    c</p>", "a b  c"}, // one pass over double blanks
                           {"<p>one\r\ntwo</p>", "onetwo"},
                           {"<p>broken <a href=\"u\">link</p>", "broken <a href=\"u\">link"},
                           {"<h2>unclosed<p>kept</p>", "kept"},
                           {"<p>unclosed<h2>Title</h2>", "Title"},
                           {"<p> </p><h2> </h2><p>x</p>", "x"},
                           {"<P>upper case tags are not read</P>", ""}}) {
        CString message;
        ASSERT_EQ(ExtractHtmlMessage(CString(kPageHead) + "<section class=\"col-md-6\">" +
                                         c.section + "</section>",
                                     message),
                  1);
        EXPECT_EQ(message, c.message) << c.section;
    }
}

TEST(RepliesHtmlTest, PagesWithoutTheEnglishSection) {
    CString message("untouched");
    EXPECT_EQ(ExtractHtmlMessage("<body><section class=\"col-md-6\"><p>x</p>", message), 0);
    EXPECT_EQ(message, "untouched");
    EXPECT_EQ(ExtractHtmlMessage("<html><p>x</p></html>", message), 0);
    EXPECT_EQ(message, "");
    // The section tag is found in any case.
    EXPECT_EQ(ExtractHtmlMessage("<html><SECTION CLASS=\"col-md-6\"><p>x</p>", message), 1);
    EXPECT_EQ(message, "x");
}

// Runs ValidateJson on a text with a scripted responder that expects the
// given message box (or none).
class RepliesJsonTest : public ::testing::Test {
protected:
    int Validate(const std::string& json, std::optional<std::string> box,
                 CString* error = nullptr) {
        ScriptedResponder responder;
        responder.SetFailureHandler([](const std::string& f) { ADD_FAILURE() << f; });
        if (box)
            responder.Answer(IDOK);
        ResponderScope scope(responder);
        CString err("unchanged");
        int result = ValidateJson(WriteText("request.json", json), err);
        std::vector<MessageBoxRequest> boxes = responder.MessageBoxes();
        EXPECT_EQ(boxes.size(), box ? 1u : 0u) << json;
        if (box && !boxes.empty()) {
            EXPECT_EQ(boxes[0].text.str(), *box) << json;
        }
        if (error)
            *error = err;
        return result;
    }
};

TEST_F(RepliesJsonTest, FilesThatCannotBeReadOrParsed) {
    CString error;
    EXPECT_EQ(ValidateJson(WriteText("x", "") + ".absent", error), 0);
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_EQ(ValidateJson(CString(sundry_test::PrivateDir().c_str()), error), 0);
    EXPECT_EQ(error, "Is a directory");

    for (const char* bad : {"{\"city\": }", "[1, 2", "", "{\"a\" 1}"}) {
        Json::CharReaderBuilder builder;
        Json::Value ignored;
        std::string expected;
        std::istringstream in(bad);
        ASSERT_FALSE(Json::parseFromStream(builder, in, &ignored, &expected));
        EXPECT_EQ(Validate(bad, std::nullopt, &error), 0) << bad;
        EXPECT_EQ(error.str(), expected) << bad;
    }
    // The reader's leniencies are accepted.
    EXPECT_EQ(Validate("// note\n{\"a\": [1, 2,],} trailing", std::nullopt, &error), 1);
    EXPECT_EQ(error, "unchanged");
}

TEST_F(RepliesJsonTest, CharacterRulesOfEachField) {
    struct Case {
        const char* json;
        const char* box; // nullptr: valid
    };
    for (const Case& c : std::vector<Case>{
             {R"({"addressLineOne": "12 Main St #4"})",
              R"(Invalid character "#" is in the "12 Main St #4")"},
             {R"({"city": "Laval;"})", R"(Invalid character ";" is in the "Laval;")"},
             {R"({"firstName": "Jean & Co"})", R"(Invalid character "&" is in the "Jean & Co")"},
             {R"({"lastName": "O\\Brien"})", R"(Invalid character "\" is in the "O\Brien")"},
             // an escaped quote neither ends the value nor hides the rule
             {R"({"addressLineOne": "5 \"A\" Street"})",
              R"(Invalid character """ is in the "5 "A" Street")"},
             // a blank before the colon does not hide the rule
             {R"({"city" : "Laval;"})", R"(Invalid character ";" is in the "Laval;")"},
             // names in any case; values that are no text are not checked
             {R"({"CITY": "Laval;"})", R"(Invalid character ";" is in the "Laval;")"},
             {R"({"city": 5, "lastName": null, "firstName": ["x;"]})", nullptr},
             // accented letters, precomposed or decomposed, are letters
             {"{\"firstName\": \"Am\xC3\xA9lie\", \"lastName\": \"Le\xCC\x81vesque\"}", nullptr},
             // nested members, and the first failure in the text wins
             {R"({"a": [{"b": {"lastName": "Ok"}}, {"city": "Bad;"}], "firstName": "Bad&"})",
              R"(Invalid character ";" is in the "Bad;")"}}) {
        EXPECT_EQ(Validate(c.json, c.box ? std::optional<std::string>(c.box) : std::nullopt),
                  c.box ? 0 : 1)
            << c.json;
    }
}

TEST_F(RepliesJsonTest, LengthLimitsBeforeAndAfterBenoSubmission) {
    struct Case {
        const char* field;
        int length;
        bool afterBeno;
        int limit; // the limit that applies
    };
    const std::vector<Case> cases = {
        {"addressLineOne", 60, false, 60}, {"addressLineOne", 61, false, 60},
        {"addressLineOne", 90, true, 90},  {"addressLineOne", 91, true, 90},
        {"city", 50, false, 50},           {"city", 51, false, 50},
        {"city", 100, true, 100},          {"city", 101, true, 100},
        {"firstName", 30, false, 30},      {"firstName", 31, true, 30},
        {"lastName", 30, true, 30},        {"lastName", 31, false, 30},
    };
    for (const Case& c : cases) {
        const std::string value(static_cast<size_t>(c.length), 'a');
        const std::string member = "\"" + std::string(c.field) + "\": \"" + value + "\"";
        // Before: a sibling ahead of the member; after: the member inside it.
        const std::string json = c.afterBeno ? "{\"benoSubmission\": {" + member + "}}"
                                             : "{" + member + ", \"benoSubmission\": {}}";
        std::optional<std::string> box;
        if (c.length > c.limit)
            box = "\"" + value + "\" exceeds the max " + std::to_string(c.limit) + " characters";
        EXPECT_EQ(Validate(json, box), box ? 0 : 1) << c.field << " " << c.length;
    }
    // Only the exact name "benoSubmission" raises the limits.
    const std::string long61(61, 'a');
    EXPECT_EQ(Validate("{\"BenoSubmission\": {\"addressLineOne\": \"" + long61 + "\"}}",
                       "\"" + long61 + "\" exceeds the max 60 characters"),
              0);
}

} // namespace
