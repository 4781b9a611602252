// The client list file and the Clients List dialog's rules: reading the
// file line by line, notes that follow the selection, Copy, Delete, OK and
// the comma-separated export.
#include "shell_test_support.h"

#include "Ledgerly/shell/ClientsList.h"
#include "platform/profile.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

class ClientsListTest : public ShellTest {
protected:
    std::string WriteClients(const std::string& text) {
        return box->Write("home/.local/share/BRIMWELL/t2clients.dat", text);
    }
    std::string Note(const std::string& path, const char* name) {
        char buffer[600] = {};
        GetPrivateProfileString("info", name, "<none>", buffer, sizeof buffer, path.c_str());
        return buffer;
    }
};

TEST_F(ClientsListTest, TheFileLivesInTheMakersFolder) {
    EXPECT_EQ(ClientsFilePath(),
              CString::FromUtf8(box->Path("home/.local/share/BRIMWELL/t2clients.dat")));
}

TEST_F(ClientsListTest, AMissingFileGivesAnEmptyListSilently) {
    ClientsListCore list(ClientsFilePath());
    list.Load();
    EXPECT_TRUE(list.Rows().empty());
    EXPECT_TRUE(responder.Requests().empty());
}

TEST_F(ClientsListTest, AnUnreadableFileSaysSoWithItsPath) {
    // A folder where the file should be cannot be read as a file.
    std::filesystem::create_directories(box->Path("home/.local/share/BRIMWELL/t2clients.dat"));
    responder.Answer(IDOK);
    ClientsListCore list(ClientsFilePath());
    list.Load();
    EXPECT_TRUE(list.Rows().empty());
    ASSERT_EQ(responder.Requests().size(), 1u);
    EXPECT_EQ(responder.Requests()[0].messageBox.text,
              "Failed to open file " + ClientsFilePath() + ".");
}

TEST_F(ClientsListTest, LinesAreReadUpToTheInfoSection) {
    const std::string path = WriteClients("[clients]\r\n"
                                          "Zeta Corp=Ann Lee\x01(403)555-0100\r\n"
                                          "alpha Ltd=Bob Roy\x01;\r\n"
                                          "Phone Only Inc=(780)555-0199\r\n"
                                          "Nothing Inc=;\r\n"
                                          "Deleted Ltd=\r\n"
                                          "no equals sign\r\n"
                                          "Blank Sign Co=\x01(306)555-0142\r\n"
                                          "[info]\r\n"
                                          "Zeta Corp=Call after 10\r\n"
                                          "Hidden Ltd=after the section\r\n");
    ClientsListCore list(CString::FromUtf8(path));
    list.Load();
    const auto& rows = list.Rows();
    ASSERT_EQ(rows.size(), 5u);
    // Sorted by name without regard to case.
    EXPECT_EQ(rows[0].name, "alpha Ltd");
    EXPECT_EQ(rows[0].signName, "Bob Roy");
    EXPECT_EQ(rows[0].telephone, "") << "\";\" is no telephone";
    EXPECT_EQ(rows[1].name, "Blank Sign Co");
    EXPECT_EQ(rows[1].signName, "");
    EXPECT_EQ(rows[1].telephone, "(306)555-0142");
    EXPECT_EQ(rows[2].name, "Nothing Inc");
    EXPECT_EQ(rows[2].telephone, "");
    EXPECT_EQ(rows[3].name, "Phone Only Inc");
    EXPECT_EQ(rows[3].signName, "");
    EXPECT_EQ(rows[3].telephone, "(780)555-0199");
    EXPECT_EQ(rows[4].name, "Zeta Corp");
    EXPECT_EQ(rows[4].signName, "Ann Lee");
    EXPECT_EQ(rows[4].telephone, "(403)555-0100");
    EXPECT_EQ(rows[4].note, "Call after 10");
    EXPECT_EQ(rows[0].note, "");
}

TEST_F(ClientsListTest, AnEmptyLineEndsTheList) {
    const std::string path = WriteClients("[clients]\nA Ltd=x\x01;\n\nB Ltd=y\x01;\n");
    ClientsListCore list(CString::FromUtf8(path));
    list.Load();
    ASSERT_EQ(list.Rows().size(), 1u);
    EXPECT_EQ(list.Rows()[0].name, "A Ltd");
}

TEST_F(ClientsListTest, ANoteIsReadBackTo511Characters) {
    const std::string path = WriteClients(
        "[clients]\r\nA Ltd=x\x01;\r\n[info]\r\nA Ltd=" + std::string(600, 'n') + "\r\n");
    ClientsListCore list(CString::FromUtf8(path));
    list.Load();
    ASSERT_EQ(list.Rows().size(), 1u);
    EXPECT_EQ(list.Rows()[0].note.GetLength(), 511);
}

TEST_F(ClientsListTest, NotesFollowTheSelectionAndOkWritesThem) {
    const std::string path = WriteClients("[clients]\r\nA Ltd=x\x01;\r\nB Ltd=y\x01;\r\n");
    ClientsListCore list(CString::FromUtf8(path));
    list.Load();
    // Row 0 selected, the edit changed, then row 1 selected.
    EXPECT_EQ(list.RowGainedSelection(0), "");
    list.RowLostSelection(0, "first note", true);
    EXPECT_EQ(list.RowGainedSelection(1), "");
    // An unchanged edit leaves the note alone.
    list.RowLostSelection(1, "ignored", false);
    EXPECT_EQ(list.RowGainedSelection(0), "first note");

    list.SaveNotes(1, "second \"note\"", true);
    EXPECT_EQ(Note(path, "A Ltd"), "first note");
    EXPECT_EQ(Note(path, "B Ltd"), "second \"note\"");
}

TEST_F(ClientsListTest, CopyPutsEachSelectedClientOnItsOwnLines) {
    const std::string path =
        WriteClients("[clients]\r\nA Ltd=Ann\x01(403)555-0100\r\nB Ltd=(780)555-0199\r\n"
                     "[info]\r\nA Ltd=note A\r\n");
    ClientsListCore list(CString::FromUtf8(path));
    list.Load();
    EXPECT_EQ(list.CopyText({0, 1}).str(), "A Ltd\r\nAnn\r\n(403)555-0100\r\nnote A\r\n\r\n"
                                           "B Ltd\r\n(780)555-0199\r\n\r\n");

    responder.Answer(IDOK);
    EXPECT_EQ(list.CopyText({}), "");
    ASSERT_EQ(responder.Requests().size(), 1u);
    EXPECT_EQ(responder.Requests()[0].messageBox.text, "Please select an item.");
}

TEST_F(ClientsListTest, DeleteEmptiesBothValuesAndTheClientStaysAway) {
    const std::string path =
        WriteClients("[clients]\r\nA Ltd=x\x01;\r\nB Ltd=y\x01;\r\n[info]\r\nA Ltd=keep?\r\n");
    ClientsListCore list(CString::FromUtf8(path));
    list.Load();
    ASSERT_TRUE(list.Delete({0}));
    ASSERT_EQ(list.Rows().size(), 1u);
    EXPECT_EQ(list.Rows()[0].name, "B Ltd");
    const std::string text = SettingsSandbox::Read(path);
    EXPECT_NE(text.find("A Ltd=\r\n"), std::string::npos) << text;
    EXPECT_EQ(Note(path, "A Ltd"), "");

    ClientsListCore again(CString::FromUtf8(path));
    again.Load();
    ASSERT_EQ(again.Rows().size(), 1u);
    EXPECT_EQ(again.Rows()[0].name, "B Ltd");

    responder.Answer(IDOK);
    EXPECT_FALSE(list.Delete({}));
    EXPECT_EQ(responder.Requests().back().messageBox.text, "Please select an item.");
}

TEST_F(ClientsListTest, TheExportQuotesEveryFieldAndEndsRowsWithCrLf) {
    const std::string path =
        WriteClients("[clients]\r\nA \"Quoted\" Ltd=Ann\x01;\r\nB Ltd=(780)555-0199\r\n"
                     "[info]\r\nA \"Quoted\" Ltd=say \"hi\"\r\n");
    ClientsListCore list(CString::FromUtf8(path));
    list.Load();
    EXPECT_EQ(list.ExportText().str(),
              "\"A \"\"Quoted\"\" Ltd\",\"Ann\",\"\",\"\",\"say \"\"hi\"\"\"\r\n"
              "\"B Ltd\",\"\",\"(780)555-0199\",\"\",\"\"\r\n");
    const std::string target = box->Path("export/clients.csv");
    std::filesystem::create_directories(box->Path("export"));
    ASSERT_TRUE(list.Export(CString::FromUtf8(target)));
    EXPECT_EQ(SettingsSandbox::Read(target), list.ExportText().str());
}

TEST_F(ClientsListTest, AFailedExportNamesTheFile) {
    const std::string path = WriteClients("[clients]\r\nA Ltd=x\x01;\r\n");
    ClientsListCore list(CString::FromUtf8(path));
    list.Load();
    const std::string target = box->Path("missing-folder/clients.csv");
    responder.Answer(IDOK);
    EXPECT_FALSE(list.Export(CString::FromUtf8(target)));
    ASSERT_EQ(responder.Requests().size(), 1u);
    EXPECT_EQ(responder.Requests()[0].messageBox.text,
              CString::FromUtf8("Failed to open file " + target + "."));
    EXPECT_FALSE(std::filesystem::exists(target));
}

} // namespace
