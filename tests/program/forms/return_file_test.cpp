// The return file, headless: a return of the return fixture saved and
// opened again through the reader (forms, a copy, comments, memo, entered
// values, override marks, password), the header's bytes and the reader's
// refusals, the tree block by version, saving whole or not at all with the
// check and the copy, and the client list's line.
#include "forms_test_support.h"
#include "headless_return.h"
#include "lines_test_support.h"

#include "Ledgerly/forms/DetailsBlock.h"
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/forms/SmallHelpers.h"
#include "Ledgerly/shell/AppState.h"
#include "Ledgerly/shell/ClientsList.h"
#include "Ledgerly/shell/FormsPane.h"
#include "Ledgerly/shell/FormsTree.h"
#include "Ledgerly/shell/ReturnFile.h"
#include "Ledgerly/shell/ReturnFileOpener.h"
#include "Ledgerly/shell/ReturnSaving.h"
#include "Ledgerly/shell/VexaDocCore.h"
#include "T2Data/ContractCells.h"
#include "platform/profile.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

const std::string kFileTemplates = RETURN_FIXTURE_TPL;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class FakeOpenerHost : public ReturnOpenerHost {
public:
    std::function<std::unique_ptr<FileReturn>()> make;
    std::vector<std::unique_ptr<FileReturn>> returns;
    std::vector<CString> recentFiles{"/a.t252", "/b.t252"};
    std::vector<CString> recentReturns;
    std::vector<CString> typedPasswords; // answered in turn; Cancel when none is left
    int passwordPrompts = 0, startScreenHidden = 0, activations = 0, closed = 0;

    void PrepareToOpen() override {}
    VexaDocCore* FindOpenReturn(const CString& path) override {
        for (auto& r : returns)
            if (!r->doc.GetPathName().IsEmpty() && r->doc.GetPathName() == path)
                return &r->doc;
        return nullptr;
    }
    void ActivateReturn(VexaDocCore*) override { ++activations; }
    bool AskPassword(const CString& stored) override {
        ++passwordPrompts;
        // The prompt keeps asking while the password is wrong.
        for (const CString& typed : typedPasswords)
            if (PasswordMatches(typed, stored))
                return true;
        return false;
    }
    VexaDocCore* CreateReturn(const CString& path) override {
        returns.push_back(make());
        returns.back()->doc.SetPathName(path);
        return &returns.back()->doc;
    }
    void CloseReturn(VexaDocCore* doc) override {
        ++closed;
        std::erase_if(returns, [doc](const auto& r) { return &r->doc == doc; });
    }
    std::vector<CString> RecentFiles() const override { return recentFiles; }
    void SetRecentFiles(const std::vector<CString>& files) override { recentFiles = files; }
    void AddRecentReturn(const CString& path) override { recentReturns.push_back(path); }
    void HideStartScreen() override { ++startScreenHidden; }
};

class ReturnFileTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        InstallTemplates(kFileTemplates, TemplateFolder());
        window = MakeViewStandIn(&messages);
        ASSERT_TRUE(templates.Create(CSheet_main::kClassName, "GRX", 0, RECT{}, window, 1071));
        app.started = 1;
        folder = box->Path("returns");
        std::filesystem::create_directories(folder);
        opener.make = [this] { return std::make_unique<FileReturn>(app, templates, window); };
        source = std::make_unique<FileReturn>(app, templates, window);
        ASSERT_TRUE(source->ok);
        for (FORM_TYPE form : {forms::T2, forms::INFO})
            ASSERT_TRUE(source->pane->AddForm(form, TRUE, FALSE, FALSE));
    }
    void TearDown() override {
        source.reset();
        opener.returns.clear();
        templates.Release();
        DestroyWindow(window);
        FormsTest::TearDown();
    }
    DetailsViewCore& View() { return *source->view; }
    void Type(const cells::Address& cell, const CString& text) {
        const int sheet = cell.sheet ? View().SheetIndexOf(CString(cell.sheet))
                                     : View().SheetIndexOf(cell.form, cell.page);
        ASSERT_EQ(View().EnterCellValue(sheet, cell.firstRow, cell.firstCol, text,
                                        DetailsViewCore::kEntryText),
                  0);
    }
    // The message boxes since the last ForgetBoxes.
    std::vector<CString> Boxes() const {
        std::vector<CString> texts;
        const auto all = responder.MessageBoxes();
        for (size_t i = forgotten; i < all.size(); ++i)
            texts.push_back(all[i].text);
        return texts;
    }
    void ForgetBoxes() { forgotten = responder.MessageBoxes().size(); }
    size_t forgotten = 0;
    VexaDocCore* Open(const std::string& path, bool import = false) {
        return OpenReturnFile(opener, app, CString(path.c_str()), import);
    }

    AppState app;
    std::vector<RecordedMessage> messages;
    HWND window = nullptr;
    CSheet_main templates;
    std::string folder;
    FakeOpenerHost opener;
    std::unique_ptr<FileReturn> source;
};

TEST_F(ReturnFileTest, ASavedReturnOpensAgainWithEverythingItHeld) {
    const FORM_TYPE copy = MakeFormCopy(forms::S24, 2);
    ASSERT_TRUE(source->pane->AddForm(forms::S24, TRUE, FALSE, FALSE));
    ASSERT_TRUE(source->pane->AddForm(copy, TRUE, FALSE, FALSE));
    source->doc.SetMaxCopyNumber(2);
    Type(cells::RefBusinessName, "Maple Ltd.");
    Type(cells::RefMemo, "Call the client in May");
    source->pane->tree.Comments()[static_cast<DWORD>(forms::S24)] = "See the minutes";
    {
        // A cell comment and an override mark, as the details block brings them.
        CArchive marks;
        WriteDetailsBlock(marks, {}, {{"S=T2_1,R=5,C=3", "A cell comment"}},
                          {{"S=T2_1,R=6,C=3", "1"}});
        CArchive in(marks.GetBuffer());
        View().SerializeData(in, TRUE);
    }
    source->doc.m_strPassword = "Secret 1";
    source->doc.m_nFirstReturnInt = -1;
    source->doc.SetModifiedFlag(TRUE);

    const std::string path = folder + "/Maple.t252";
    ASSERT_TRUE(source->doc.OnSaveDocument(path.c_str()));
    EXPECT_FALSE(source->doc.IsModified());

    opener.typedPasswords = {"secret 1", "Secret 1"};
    VexaDocCore* opened = Open(path);
    ASSERT_NE(opened, nullptr) << (Boxes().empty() ? "" : Boxes().front().GetString());
    auto& back = *opener.returns.back();
    EXPECT_EQ(back.pane->tree.LeafEntries(), source->pane->tree.LeafEntries());
    EXPECT_TRUE(back.pane->HasForm(copy));
    EXPECT_EQ(back.doc.GetMaxCopyNumber(), 2);
    EXPECT_EQ(back.pane->tree.Comments(), source->pane->tree.Comments());
    EXPECT_EQ(back.view->Entries(), View().Entries());
    EXPECT_EQ(back.view->Comments(), View().Comments());
    EXPECT_EQ(back.view->Overrides(), View().Overrides());
    EXPECT_EQ(back.view->GetCellText(CString(cells::RefMemo.sheet), CString(cells::RefMemo.a1)),
              "Call the client in May");
    EXPECT_EQ(back.doc.m_strPassword, "Secret 1");
    EXPECT_EQ(back.doc.m_nFirstReturnInt, -1);
    EXPECT_EQ(back.doc.GetPathName(), CString(path.c_str()));
    EXPECT_FALSE(back.doc.IsModified());
    EXPECT_EQ(back.doc.openingShown, 1);
    EXPECT_TRUE(back.doc.HasOpeningDialog());
    EXPECT_EQ(opener.passwordPrompts, 1);
    EXPECT_EQ(opener.recentReturns, std::vector<CString>{CString(path.c_str())});
    EXPECT_EQ(opener.startScreenHidden, 1);
    EXPECT_TRUE(Boxes().empty());

    // Opened again: only activated.
    EXPECT_EQ(Open(path), opened);
    EXPECT_EQ(opener.activations, 1);
    EXPECT_EQ(opener.returns.size(), 1u);
}

TEST_F(ReturnFileTest, ANewReturnsFileBeginsWithItsCodeAndVersionAndNoPassword) {
    const std::string path = folder + "/New.t252";
    ASSERT_TRUE(source->doc.OnSaveDocument(path.c_str()));
    const std::string bytes = ReadBytes(path);
    const std::string start("\x04HL25\x2c\x01\x00\x00\x06"
                            "2025.2\x08\x00\x00\x00\x00",
                            21);
    EXPECT_EQ(bytes.substr(0, start.size()), start);
    // Then both return ints.
    EXPECT_EQ(bytes.substr(21, 8), std::string("\x01\0\0\0\x01\0\0\0", 8));
}

TEST_F(ReturnFileTest, TheReaderRefusesWhatIsNoReturnOfThisProgramWithOneMessage) {
    auto header = [](const char* code, int version, bool text = true) {
        CArchive ar;
        if (code)
            ar << CString(code);
        ar << int32_t(version);
        if (text)
            ar << CString("2025.2");
        ar << int32_t(8) << CString() << int32_t(1) << int32_t(1);
        WriteTreeBlock(ar, {}, {});
        ar << int32_t(0) << int32_t(0) << int32_t(0);
        return ar.GetBuffer();
    };
    const std::string cor("200\x1d"
                          "1\nBODY OF A COR FILE",
                          24);
    const struct {
        const char* name;
        std::string bytes;
        bool import;
        std::string message; // the start of the one message
    } cases[] = {
        {"nine", std::string(9, 'x'), false, "The file size is too small"},
        {"ten", std::string("\x04HL25\x2c\x01\0\0\x06", 10), false,
         "The return file is not a valid Harbinlow Format"},
        {"cor", cor, false, "The file is a .COR file format"},
        {"cor-import",
         "200\x1D"
         "1\n" +
             std::string(20, 'x'),
         true, "The file is a .COR file"},
        {"last-year", header("HL24", 280), false, "Note: \""},
        {"newer", header("HL25", 301), false, "The software version is old"},
        {"newer-import", header("HL26", 301), true, "The software version is old"},
        {"corrupted", header("HL25", 10001), false, "The return file is not a valid"},
        {"too-old", header(nullptr, 11, false), true, "The file is not a valid Harbinlow file"},
    };
    for (const auto& c : cases) {
        responder.Answer(IDOK);
        const std::string path = folder + "/" + c.name + ".t252";
        WriteBytes(path, c.bytes);
        EXPECT_EQ(Open(path, c.import), nullptr) << c.name;
        ASSERT_EQ(Boxes().size(), 1u) << c.name;
        EXPECT_EQ(Boxes().front().Left(static_cast<int>(c.message.size())), c.message.c_str())
            << c.name << ": " << Boxes().front().GetString();
        ForgetBoxes();
    }
    // 768 names the file and this version.
    responder.Answer(IDOK);
    const std::string lastYear = folder + "/last-year.t252";
    Open(lastYear);
    EXPECT_NE(Boxes().front().Find(lastYear.c_str()), -1);
    EXPECT_NE(Boxes().front().Find("Harbinlow T2 2025.2."), -1);
    EXPECT_TRUE(opener.returns.empty());
}

TEST_F(ReturnFileTest, ImportingLastYearsReturnGivesANewChangedReturnWithoutPath) {
    CArchive ar;
    ar << CString("HL24") << int32_t(280) << CString("2024.2") << int32_t(8) << CString()
       << int32_t(1) << int32_t(1);
    WriteTreeBlock(ar, {static_cast<uint32_t>(forms::T2)}, {{forms::T2, "Jacket"}});
    ar << int32_t(0) << int32_t(0) << int32_t(0);
    const std::string path = folder + "/last.t242";
    WriteBytes(path, ar.GetBuffer());
    responder.Answer(IDOK);
    const std::vector<CString> recent = opener.recentFiles;
    VexaDocCore* doc = Open(path, true);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().front().Left(9), "**Note:**");
    EXPECT_NE(Boxes().front().Find("2024.2"), -1);
    EXPECT_TRUE(doc->GetPathName().IsEmpty());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->HasForm(forms::INFO));
    EXPECT_EQ(opener.recentFiles, recent);
    EXPECT_TRUE(opener.recentReturns.empty());
    EXPECT_EQ(opener.returns.back()->pane->tree.Comments().at(static_cast<DWORD>(forms::T2)),
              "Jacket");
}

TEST_F(ReturnFileTest, AnImportWithoutSoftwareCodeReadsTheVersionFirst) {
    // Version 210: the first return int is read, the second is not.
    CArchive ar;
    ar << int32_t(210) << CString("2010.1") << int32_t(8) << CString() << int32_t(-1);
    WriteTreeBlock(ar, {static_cast<uint32_t>(forms::T2), kSkippedTreeEntry}, {});
    ar << int32_t(0);
    const std::string path = folder + "/old.t210";
    WriteBytes(path, ar.GetBuffer());
    ASSERT_EQ(ar.GetBuffer()[0], '\xd2');
    VexaDocCore* doc = Open(path, true);
    ASSERT_NE(doc, nullptr) << (Boxes().empty() ? "" : Boxes().front().GetString());
    EXPECT_EQ(doc->m_nFileVersion, 210);
    EXPECT_EQ(doc->m_nFirstReturnInt, -1);
    EXPECT_EQ(doc->m_nSecondReturnInt, 1);
    EXPECT_TRUE(doc->HasForm(forms::INFO));
    EXPECT_TRUE(Boxes().empty());

    // A first byte of zero: no software code either.
    CArchive zero;
    zero << int32_t(256) << CString("2020.2") << int32_t(8) << CString() << int32_t(1)
         << int32_t(1);
    WriteTreeBlock(zero, {}, {});
    zero << int32_t(0) << int32_t(0) << int32_t(0);
    ASSERT_EQ(zero.GetBuffer()[0], '\0');
    WriteBytes(folder + "/zero.t", zero.GetBuffer());
    ASSERT_NE(Open(folder + "/zero.t", true), nullptr);
    EXPECT_EQ(opener.returns.back()->doc.m_nFileVersion, 256);
}

TEST_F(ReturnFileTest, ACancelledPasswordOrADamagedBodyOpensNothing) {
    source->doc.m_strPassword = "abc";
    const std::string path = folder + "/locked.t252";
    ASSERT_TRUE(source->doc.OnSaveDocument(path.c_str()));
    opener.typedPasswords = {"ABC"};
    responder.Answer(IDOK);
    EXPECT_EQ(Open(path), nullptr);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().front(), ("Failed to open file " + path + ".").c_str());
    EXPECT_TRUE(opener.returns.empty());
    // The stored password is no clear text.
    EXPECT_EQ(ReadBytes(path).find("abc"), std::string::npos);

    // A body cut short: the half-made return goes, with message 798.
    ForgetBoxes();
    std::string bytes = ReadBytes(path);
    bytes.resize(bytes.size() - 3);
    WriteBytes(path, bytes);
    opener.typedPasswords = {"abc"};
    responder.Answer(IDOK);
    EXPECT_EQ(Open(path), nullptr);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().front().Left(47), "The return file is not a valid Harbinlow Format");
    EXPECT_EQ(opener.closed, 1);
    EXPECT_TRUE(opener.returns.empty());
}

TEST_F(ReturnFileTest, TheTreeBlockReadsCommentsFromVersion280AndSkipsEmptyEntries) {
    CArchive ar;
    const std::vector<uint32_t> entries{2, static_cast<uint32_t>(MakeFormCopy(forms::S24, 3)),
                                        kSkippedTreeEntry,
                                        static_cast<uint32_t>(MakeFormCopy(forms::S24, 5))};
    WriteTreeBlock(ar, entries, {{26, "Jacket"}});
    for (int version : {279, 280}) {
        CArchive in(ar.GetBuffer());
        const TreeBlock block = ReadTreeBlock(in, version);
        EXPECT_EQ(block.entries, entries);
        EXPECT_EQ(block.comments.size(), version == 279 ? 0u : 1u);
        EXPECT_EQ(in.BytesLeft(), version == 279 ? ar.GetBuffer().size() - 20 : 0u);
    }
    EXPECT_EQ(HighestCopyNumber(entries), 5);
    // A count beyond the bytes left is refused before anything is made.
    CArchive huge(std::string("\xff\xff\xff\x7f", 4));
    EXPECT_THROW(ReadTreeBlock(huge, 300), CArchiveException);
}

TEST_F(ReturnFileTest, AFailedSaveLeavesTheOldFileAndTheCopyEqualsTheSavedFile) {
    const std::string path = folder + "/Kept.t252";
    ASSERT_TRUE(source->doc.OnSaveDocument(path.c_str()));
    const std::string old = ReadBytes(path);
    Type(cells::RefBusinessName, "Changed Ltd.");
    const bool refused = box->AsPlainUser(folder, [&] {
        ::chmod(folder.c_str(), 0555);
        responder.Answer(IDOK);
        const BOOL saved = source->doc.OnSaveDocument(path.c_str());
        ::chmod(folder.c_str(), 0755);
        return !saved && Boxes().size() == 1 &&
               Boxes()[0] == "Failed to save your tax return file. Please try to save again.";
    });
    EXPECT_TRUE(refused);
    EXPECT_EQ(ReadBytes(path), old);

    // The copy, with and without an extension.
    app.options.saveCopy = 1;
    app.options.copiesFileFolder = (box->Path("copies")).c_str();
    std::filesystem::create_directories(box->Path("copies"));
    for (const char* name : {"Maple.t252", "Maple"}) {
        const std::string saved = folder + "/" + name;
        ASSERT_TRUE(source->doc.OnSaveDocument(saved.c_str()));
        const std::string copy = box->Path("copies") + "/" +
                                 (std::string(name) == "Maple" ? "Maple" : "Maple-copy.t252");
        EXPECT_EQ(ReadBytes(copy), ReadBytes(saved)) << name;
    }
}

TEST_F(ReturnFileTest, SaveAsProposesANameAndEverySaveWritesTheClientList) {
    EXPECT_EQ(ProposedReturnName("Maple Ltd.", COleDateTime(2025, 12, 31, 0, 0, 0)),
              "Maple_Ltd_20251231");
    EXPECT_EQ(ProposedReturnName("A/B Co.", COleDateTime(2025, 6, 30, 0, 0, 0)), "AB_Co_20250630");
    EXPECT_EQ(BackupCopyName("/r/ABC.t252"), "ABC-copy.t252");
    EXPECT_EQ(BackupCopyName("/r.d/ABC"), "ABC");
    EXPECT_EQ(ClientListKey("[A=B"), " A B");
    const struct {
        const char *i72, *d72, *o79, *value;
    } values[] = {{"Jo", "Smith", "555-1234",
                   "Jo Smith\x01"
                   "555-1234"},
                  {"Jo", "Smith", "", "Jo Smith\x01;"},
                  {"", "", "555-1234", "555-1234"},
                  {"", "", "", ";"}};
    for (const auto& v : values)
        EXPECT_EQ(ClientListValue(v.i72, v.d72, v.o79), v.value);

    Type(cells::RefBusinessName, "Maple Ltd.");
    ASSERT_TRUE(source->doc.OnSaveDocument((folder + "/Maple.t252").c_str()));
    char value[256] = {};
    GetPrivateProfileString("clients", "Maple Ltd.", "missing", value, sizeof value,
                            ClientsFilePath());
    EXPECT_STREQ(value, ";");
}

// The files a second writer made straight from the format's tables
// (return_file_corpus.py, the fuzz corpus): every whole one that is a return
// of a year this program takes opens, with what it holds.
TEST_F(ReturnFileTest, FilesOfTheSecondWriterOpen) {
    const struct {
        const char* name;
        int version;
        size_t entries, treeComments;
        CString password;
    } files[] = {{"plain", 300, 2, 0, ""},    {"password", 300, 0, 0, "abc"},
                 {"comments", 300, 2, 2, ""},
                 // Older files are carried forward: no rule carries the two
                 // texts of "Ref" they hold.
                 {"v279", 279, 0, 0, ""},
                 {"v280", 280, 0, 1, ""},     {"v210", 210, 0, 0, ""},
                 {"long", 300, 4, 1, ""}};
    opener.typedPasswords = {"abc"};
    for (const auto& f : files) {
        const std::string blob = ReadBytes(std::string(RETURN_FILE_CORPUS) + "/" + f.name + ".bin");
        ASSERT_FALSE(blob.empty()) << f.name;
        const std::string path = folder + "/" + f.name + ".t252";
        WriteBytes(path, blob.substr(1));
        if (f.version == 280)
            responder.Answer(IDOK);
        VexaDocCore* doc = Open(path, blob[0] == 1);
        ASSERT_NE(doc, nullptr) << f.name << (Boxes().empty() ? "" : Boxes().back().GetString());
        const FileReturn& opened = *opener.returns.back();
        EXPECT_EQ(doc->m_nFileVersion, f.version) << f.name;
        EXPECT_EQ(opened.view->Entries().size(), f.entries) << f.name;
        EXPECT_EQ(opened.pane->tree.Comments().size(), f.treeComments) << f.name;
        EXPECT_EQ(doc->m_strPassword, f.password) << f.name;
        if (std::string(f.name) == "long") {
            // Strings of 254 to 65,535 characters come back whole.
            size_t longest = 0;
            for (const auto& [key, value] : opened.view->Entries())
                longest = std::max(longest, static_cast<size_t>(value.GetLength()));
            EXPECT_EQ(longest, 65535u);
            EXPECT_EQ(opened.pane->tree.Comments().begin()->second.GetLength(), 65535);
        }
        opener.returns.clear();
    }
}

} // namespace
