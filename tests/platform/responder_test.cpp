#include "platform/message_format.h"
#include "platform/responder.h"
#include "platform/string_table.h"
#include "settings_sandbox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

// Routes the scripted responder's failures into the test's result.
void FailTest(ScriptedResponder& responder) {
    responder.SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
}

constexpr UINT kSavedId = 64001;
const StringTableEntry kStrings[] = {{kSavedId, "Saved %1 (%2!d! lines).", 23}};

// A small interactive command as the program writes them: confirm, choose
// a file, write it, report.
bool SaveReport(const CString& report, int lines) {
    if (AfxMessageBox("Save the report?", MB_YESNO) != IDYES)
        return false;
    FileChoiceRequest request;
    request.open = false;
    request.title = "Save report";
    request.filter = "Text (*.txt)|*.txt|All files (*.*)|*.*||";
    request.defaultExtension = "txt";
    request.fileName = "report.txt";
    request.flags |= OFN_OVERWRITEPROMPT;
    FileChoice choice;
    if (!ChooseFile(request, choice))
        return false;
    std::ofstream out(choice.paths[0].ToUtf8(), std::ios::binary);
    out << report.str();
    out.close();
    AfxMessageBox(FormatMessageText(kSavedId, {choice.paths[0], lines}),
                  MB_OK | MB_ICONINFORMATION);
    return true;
}

class ResponderFlow : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = m_home.Make("out");
        RegisterStringTable("ResponderFlow", kStrings, std::size(kStrings));
        SetAppCaption("Harbinlow");
    }
    void TearDown() override {
        UnregisterStringTable("ResponderFlow");
        SetAppCaption("");
    }
    SettingsSandbox m_home;
    std::filesystem::path m_dir;
};

TEST_F(ResponderFlow, ScriptedAnswersDriveAWholeCommand) {
    CString path = CString::FromUtf8((m_dir / "r\xC3\xA9sum\xC3\xA9.txt").string());
    ScriptedResponder script;
    FailTest(script);
    script.Answer(IDYES).ChooseFileAnswer(path).Answer(IDOK);
    ResponderScope scope(script);

    ASSERT_TRUE(SaveReport("line one\r\nline two\r\n", 2));

    std::ifstream in(path.ToUtf8(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "line one\r\nline two\r\n");
    ASSERT_EQ(script.Requests().size(), 3u);
    auto boxes = script.MessageBoxes();
    EXPECT_EQ(boxes[0].text, "Save the report?");
    EXPECT_EQ(boxes[0].caption, "Harbinlow");
    EXPECT_EQ(boxes[0].type, MB_YESNO | MB_ICONQUESTION);
    auto files = script.FileRequests();
    EXPECT_FALSE(files[0].open);
    EXPECT_EQ(files[0].defaultExtension, "txt");
    ASSERT_EQ(files[0].Filters().size(), 2u);
    EXPECT_EQ(files[0].Filters()[1].patterns, "*.*");
    EXPECT_EQ(boxes[1].text, "Saved " + path + " (2 lines).");
    EXPECT_EQ(boxes[1].type, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(script.PendingAnswers(), 0u);
    EXPECT_TRUE(script.Failures().empty());
}

TEST_F(ResponderFlow, DecliningAnyStepWritesNothing) {
    struct Case {
        const char* label;
        std::function<void(ScriptedResponder&)> answers;
        size_t questions;
    };
    const Case cases[] = {
        {"No to the question", [](ScriptedResponder& s) { s.Answer(IDNO); }, 1},
        {"cancelled file choice", [](ScriptedResponder& s) { s.Answer(IDYES).CancelFile(); }, 2},
    };
    for (const Case& c : cases) {
        ScriptedResponder script;
        FailTest(script);
        c.answers(script);
        ResponderScope scope(script);
        EXPECT_FALSE(SaveReport("x", 1)) << c.label;
        EXPECT_EQ(script.Requests().size(), c.questions) << c.label;
        EXPECT_TRUE(std::filesystem::is_empty(m_dir)) << c.label;
    }
}

TEST(ResponderScripted, UnexpectedQuestionsAreRecordedAndAnsweredByDefault) {
    ScriptedResponder script;
    std::vector<std::string> seen;
    script.SetFailureHandler([&](const std::string& m) { seen.push_back(m); });
    ResponderScope scope(script);

    // Nothing queued: the default button answers.
    EXPECT_EQ(MessageBox(nullptr, "Continue?", "T", MB_YESNO | MB_DEFBUTTON2), IDNO);
    // A file answer queued, but a message box comes first: not consumed.
    script.ChooseFileAnswer("/x/y.txt");
    EXPECT_EQ(MessageBox(nullptr, "Again?", "T", MB_OKCANCEL), IDOK);
    FileChoice choice;
    EXPECT_TRUE(ChooseFile(FileChoiceRequest{}, choice));
    EXPECT_EQ(choice.paths.at(0), "/x/y.txt");
    // An answer that is not one of the box's buttons.
    script.Answer(IDRETRY);
    MessageBox(nullptr, "Ok?", "T", MB_OK);

    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(script.Failures(), seen);
    EXPECT_NE(seen[0].find("Continue?"), std::string::npos);
    EXPECT_NE(seen[1].find("file choice"), std::string::npos);
}

TEST(ResponderScripted, SeveralFilesOnlyWhenTheRequestAllowsThem) {
    ScriptedResponder script;
    std::vector<std::string> seen;
    script.SetFailureHandler([&](const std::string& m) { seen.push_back(m); });
    ResponderScope scope(script);
    FileChoiceRequest request;
    request.flags |= OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST;
    script.ChooseFilesAnswer({"/a", "/b"}, 2);
    FileChoice choice;
    ASSERT_TRUE(ChooseFile(request, choice));
    EXPECT_EQ(choice.paths.size(), 2u);
    EXPECT_EQ(choice.filterIndex, 2);
    EXPECT_EQ(script.FileRequests()[0].flags & OFN_FILEMUSTEXIST, OFN_FILEMUSTEXIST);
    EXPECT_TRUE(seen.empty());

    script.ChooseFilesAnswer({"/a", "/b"});
    ChooseFile(FileChoiceRequest{}, choice);
    EXPECT_EQ(seen.size(), 1u);
}

TEST(ResponderScripted, FoldersAndDocuments) {
    ScriptedResponder script;
    FailTest(script);
    ResponderScope scope(script);
    script.ChooseFolderAnswer("/home/a/Returns").CancelFolder();
    CString folder = "unchanged";
    EXPECT_TRUE(ChooseFolder(FolderChoiceRequest{nullptr, "Pick", "/home/a"}, folder));
    EXPECT_EQ(folder, "/home/a/Returns");
    EXPECT_FALSE(ChooseFolder(FolderChoiceRequest{}, folder));
    EXPECT_EQ(folder, "/home/a/Returns");

    EXPECT_TRUE(OpenDocument("https://example.invalid/help"));
    script.OpenDocumentAnswer(false);
    EXPECT_FALSE(OpenDocument("/nowhere.pdf"));
    EXPECT_EQ(script.OpenedDocuments(),
              (std::vector<CString>{"https://example.invalid/help", "/nowhere.pdf"}));
}

TEST(ResponderScripted, ScopesNestAndRestore) {
    Responder& headless = GetResponder();
    ScriptedResponder outer, inner;
    {
        ResponderScope a(outer);
        EXPECT_EQ(&GetResponder(), &outer);
        {
            ResponderScope b(inner);
            EXPECT_EQ(&GetResponder(), &inner);
        }
        EXPECT_EQ(&GetResponder(), &outer);
    }
    EXPECT_EQ(&GetResponder(), &headless);
    EXPECT_EQ(SetResponder(nullptr), &headless);
}

struct DefaultCase {
    UINT type;
    int answer;
};

TEST(ResponderHeadless, AnswersTheDefaultButtonOfEverySet) {
    const DefaultCase cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_DEFBUTTON2, IDOK}, // past the last button: the first
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_ABORTRETRYIGNORE, IDABORT},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON4, IDABORT},
        {MB_YESNOCANCEL, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONQUESTION, IDCANCEL},
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING | MB_TOPMOST, IDNO},
        {MB_YESNO | MB_DEFBUTTON3, IDYES},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_RETRYCANCEL | MB_DEFBUTTON2 | MB_SYSTEMMODAL, IDCANCEL},
        {0x7, 0}, // no such set: the box cannot be shown
    };
    ASSERT_EQ(&GetResponder(), SetResponder(nullptr)); // the headless default
    for (const DefaultCase& c : cases)
        EXPECT_EQ(MessageBox(nullptr, "text", "caption", c.type), c.answer)
            << "type 0x" << std::hex << c.type;
}

TEST(ResponderHeadless, PrintsTheQuestionAndCancelsChoices) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBox(nullptr, "Disk \xE9tait full", nullptr, MB_OKCANCEL), IDOK);
    FileChoice choice;
    EXPECT_FALSE(ChooseFile(FileChoiceRequest{}, choice));
    CString folder = "kept";
    EXPECT_FALSE(ChooseFolder(FolderChoiceRequest{}, folder));
    EXPECT_EQ(folder, "kept");
    EXPECT_FALSE(OpenDocument("/x.pdf"));
    std::string err = testing::internal::GetCapturedStderr();
    // 1252 text reaches the terminal as UTF-8; a missing caption is "Error".
    EXPECT_NE(err.find("[Error] Disk \xC3\xA9tait full -> OK"), std::string::npos) << err;
    EXPECT_NE(err.find("cancelled"), std::string::npos);
}

TEST(ResponderAfx, IconFromTheButtonSetAndTextFromTheStringTable) {
    const StringTableEntry strings[] = {{64002, "From the table", 14}};
    RegisterStringTable("ResponderAfx", strings, 1);
    ScriptedResponder script;
    FailTest(script);
    script.Answer(IDOK).Answer(IDYES).Answer(IDRETRY).Answer(IDOK).Answer(IDOK);
    ResponderScope scope(script);
    AfxMessageBox("a");
    AfxMessageBox("b", MB_YESNOCANCEL);
    AfxMessageBox("c", MB_RETRYCANCEL);
    AfxMessageBox("d", MB_OK | MB_ICONSTOP);
    AfxMessageBox(64002u);
    UnregisterStringTable("ResponderAfx");
    auto boxes = script.MessageBoxes();
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(boxes[1].type, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(boxes[2].type, MB_RETRYCANCEL);
    EXPECT_EQ(boxes[3].type, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(boxes[4].text, "From the table");
    EXPECT_EQ(boxes[4].helpId, 64002u); // the string's number doubles as help id
}

TEST(ResponderFilter, ParsesTheClassLibraryForm) {
    struct Case {
        const char* filter;
        std::vector<std::pair<const char*, const char*>> expected;
    };
    const Case cases[] = {
        {"Text (*.txt)|*.txt||", {{"Text (*.txt)", "*.txt"}}},
        {"A|*.a;*.b|B|*.c||", {{"A", "*.a;*.b"}, {"B", "*.c"}}},
        {"A|*.a|B|*.b", {{"A", "*.a"}, {"B", "*.b"}}}, // without the closing bars
        {"A|*.a||B|*.b||", {{"A", "*.a"}}},            // an empty entry ends the list
        {"A|", {}},                                    // a description alone
        {"", {}},
        {nullptr, {}},
    };
    for (const Case& c : cases) {
        auto filters = FileChoiceRequest::ParseFileFilter(c.filter);
        ASSERT_EQ(filters.size(), c.expected.size()) << (c.filter ? c.filter : "null");
        for (size_t i = 0; i < filters.size(); ++i) {
            EXPECT_EQ(filters[i].description, c.expected[i].first);
            EXPECT_EQ(filters[i].patterns, c.expected[i].second);
        }
    }
}

} // namespace
