// The template loader on a headless worksheet window: where a template is
// found, what a missing, unreadable or damaged file gives, and which
// template a form takes.
#include "forms_test_support.h"

#include "Ledgerly/forms/FormTemplates.h"
#include "Ledgerly/forms/Sheet_main.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::vector<char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

class FormTemplatesTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        parent = MakeFrameWindow();
        ASSERT_TRUE(sheet.Create(CSheet_main::kClassName, "GRX", WS_VISIBLE | WS_BORDER,
                                 RECT{0, 0, 400, 300}, parent, 1875));
    }
    void TearDown() override {
        sheet.Release();
        DestroyWindow(parent);
        FormsTest::TearDown();
    }
    std::string PathOf(const std::string& file) const { return TemplateFolder() + "/" + file; }
    // The texts of the message boxes shown so far.
    std::vector<CString> Messages() const {
        std::vector<CString> texts;
        for (const MessageBoxRequest& box : responder.MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }
    std::vector<CString> SheetNames() const {
        std::vector<CString> names;
        for (long i = 1; i <= sheet.GetCount(); ++i)
            names.push_back(sheet.GetWSName(static_cast<int>(i)));
        return names;
    }

    HWND parent = nullptr;
    CSheet_main sheet;
};

TEST_F(FormTemplatesTest, AMissingMainSaysSoWithTheFullPath) {
    responder.Answer(IDOK);
    EXPECT_FALSE(LoadFormTemplate("main", &sheet));
    EXPECT_EQ(Messages(),
              std::vector<CString>{CString("'" + PathOf("main.t") + "' does not exist.")});
}

TEST_F(FormTemplatesTest, AnotherMissingTemplateIsFalseWithoutAWord) {
    EXPECT_FALSE(LoadFormTemplate("S8", &sheet));
    EXPECT_TRUE(responder.Requests().empty());
}

TEST_F(FormTemplatesTest, TemplatesAreFoundWithoutRegardToCase) {
    InstallFixtureTemplates();
    std::filesystem::rename(TemplateFolder(), box->Install() + "/T2Data/TPL");
    EXPECT_TRUE(LoadFormTemplate("s8", &sheet));
    EXPECT_EQ(SheetNames(), (std::vector<CString>{"S8_1", "S8_2"}));
    EXPECT_TRUE(LoadFormTemplate("T217", &sheet));
    EXPECT_EQ(SheetNames(), std::vector<CString>{"t217"});
    EXPECT_TRUE(LoadFormTemplate("main", &sheet));
    ASSERT_FALSE(SheetNames().empty());
    EXPECT_EQ(SheetNames().front(), "Ref");
    EXPECT_TRUE(LoadFormTemplate("barcode", &sheet));
    EXPECT_EQ(SheetNames(), (std::vector<CString>{"Pictures", "Summary"}));
    EXPECT_TRUE(responder.Requests().empty());
}

TEST_F(FormTemplatesTest, FilesThatGiveNoTemplateAreFailedReads) {
    InstallFixtureTemplates();
    const std::vector<char> good = ReadFile(PathOf("S8.t"));
    ASSERT_GT(good.size(), 200u);
    std::vector<char> damaged = good;
    for (std::size_t i = 1; i < 3; ++i)
        damaged[i] = static_cast<char>(~damaged[i]);
    struct Case {
        const char* what;
        std::vector<char> bytes;
        bool folder;
    };
    const Case cases[] = {
        {"a folder in the file's place", {}, true},
        {"an empty file", {}, false},
        {"four bytes", {'\x01', '\x02', '\x03', '\x04'}, false},
        {"too short for its fillers", std::vector<char>(good.begin(), good.begin() + 20), false},
        {"cut in half", std::vector<char>(good.begin(), good.begin() + good.size() / 2), false},
        {"a damaged length", damaged, false},
        {"another form's template", ReadFile(PathOf("S50.t")), false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(PathOf("S8.t"));
        if (c.folder)
            std::filesystem::create_directory(PathOf("S8.t"));
        else
            WriteFile(PathOf("S8.t"), c.bytes);
        responder.Answer(IDOK);
        EXPECT_FALSE(LoadFormTemplate("S8", &sheet)) << c.what;
        ASSERT_FALSE(Messages().empty()) << c.what;
        EXPECT_EQ(Messages().back(), CString("Failed to read file '" + PathOf("S8.t") + "'."))
            << c.what;
    }
    EXPECT_EQ(Messages().size(), std::size(cases));
}

TEST_F(FormTemplatesTest, ADamagedMainOrBarcodeIsAFailedReadToo) {
    InstallFixtureTemplates();
    std::filesystem::copy_file(PathOf("S50.t"), PathOf("main.t"),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(PathOf("S50.t"), PathOf("barcode.t"),
                               std::filesystem::copy_options::overwrite_existing);
    responder.Answer(IDOK).Answer(IDOK);
    EXPECT_FALSE(LoadFormTemplate("main", &sheet));
    EXPECT_FALSE(LoadFormTemplate("barcode", &sheet));
    EXPECT_EQ(Messages(), (std::vector<CString>{
                              CString("Failed to read file '" + PathOf("main.t") + "'."),
                              CString("Failed to read file '" + PathOf("barcode.t") + "'.")}));
}

TEST_F(FormTemplatesTest, FormsTakeTheirTemplates) {
    InstallFixtureTemplates();
    EXPECT_EQ(GetFormTemplatePath(forms::S101), CString(PathOf("S100.t")));
    EXPECT_EQ(GetFormTemplatePath(MakeFormCopy(forms::S50, 2)), CString(PathOf("S50.t")));
    EXPECT_EQ(GetFormTemplatePath(forms::S1), CString(PathOf("S1.t")));
    EXPECT_TRUE(LoadFormTemplate(GetFormTemplateName(forms::S101), &sheet));
    EXPECT_EQ(SheetNames(), (std::vector<CString>{"S100_1", "S100_2", "S100_3"}));
    EXPECT_TRUE(LoadFormTemplate(GetFormTemplateName(MakeFormCopy(forms::S50, 3)), &sheet));
    EXPECT_EQ(SheetNames(), std::vector<CString>{"S50"});
}

} // namespace
