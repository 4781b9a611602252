// The reference data the build made, as the program reads it: the four
// files in the build tree match what the shipped sources give, none of them
// is committed, every form has a title, every pick-list format of the
// shared styles names a list that exists, and the landed readers
// (GetFileString, FillComboBoxFromFile, VerifyNAICS) find what the sources
// say with the build tree as the installation. The counts of confirmed,
// unconfirmed and empty rows are printed.
#include "reference_test_support.h"

#include "tools/mkdata/data_sections.h"
#include "tools/tplc/tpl_file.h"
#include "tools/tplc/tpl_manifest.h"

#include "Sundry/FieldValidation.h"
#include "Sundry/ReferenceLists.h"
#include "Sundry/Sundry.h"
#include "platform/cp1252.h"
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

namespace {

using namespace reference_test;

class ListBox : public CComboBox {
public:
    void ResetContent() override { items.clear(); }
    int AddString(LPCSTR text) override {
        items.push_back({text, 0});
        return static_cast<int>(items.size()) - 1;
    }
    int SetItemData(int index, DWORD_PTR data) override {
        if (index < 0 || index >= GetCount())
            return CB_ERR;
        items[static_cast<std::size_t>(index)].second = data;
        return 0;
    }
    DWORD_PTR GetItemData(int index) const override {
        return index >= 0 && index < GetCount() ? items[static_cast<std::size_t>(index)].second
                                                : static_cast<DWORD_PTR>(CB_ERR);
    }
    int GetCount() const override { return static_cast<int>(items.size()); }
    std::vector<std::pair<std::string, DWORD_PTR>> items;
};

tpl::Manifest ShippedForms() {
    std::string text;
    EXPECT_TRUE(tpl::ReadWholeFile(kShippedSrc + "/forms.tsv", text));
    tpl::Manifest manifest;
    tpl::Diagnostics diag;
    EXPECT_TRUE(manifest.Load("forms.tsv", text, diag)) << diag.Text();
    return manifest;
}

std::string Profile(const std::string& file, const std::string& section, const std::string& key) {
    char value[512] = {};
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value, sizeof value, file.c_str());
    return value;
}

bool HasSection(const std::string& bytes, const std::string& section) {
    return bytes.rfind("[" + section + "]\r\n", 0) == 0 ||
           bytes.find("\r\n[" + section + "]\r\n") != std::string::npos;
}

TEST(ReferenceDataFiles, NoGeneratedFileIsCommitted) {
    std::vector<std::string> found;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(HARBINLOW_SOURCE_DIR "/T2Data")) {
        std::string name = entry.path().filename().string();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        for (const char* generated : {"vexa.dat", "vexa1.dat", "industrycode.dat", "sic.dat"})
            if (name == generated)
                found.push_back(entry.path().string());
    }
    EXPECT_EQ(found, std::vector<std::string>{})
        << "generated data is never committed: the build makes it from T2Data/src/lists";
}

TEST(ReferenceDataFiles, TheBuildTreeHoldsWhatTheSourcesGiveAndTheCountsArePrinted) {
    const Result result = GenerateFrom(kShippedSrc);
    ASSERT_TRUE(result.ok) << result.errors;
    EXPECT_EQ(ReadText(kBuildData + "/Vexa.dat"), result.data.vexa);
    EXPECT_EQ(ReadText(kBuildData + "/Vexa1.dat"), result.data.vexa1);
    EXPECT_EQ(ReadText(kBuildData + "/IndustryCode.dat"), result.data.industryCodes);
    EXPECT_EQ(ReadText(kBuildData + "/SIC.dat"), result.data.sic);
    std::printf("%-18s %-30s %9s %11s %5s %8s %18s %11s\n", "file", "part", "confirmed",
                "unconfirmed", "ours", "built-in", "empty descriptions", "empty lists");
    for (const mkdata::PartCounts& c : result.data.counts)
        std::printf("%-18s %-30s %9d %11d %5d %8d %18d %11d\n", c.file.c_str(), c.part.c_str(),
                    c.confirmed, c.unconfirmed, c.ours, c.builtIn, c.emptyDescriptions,
                    c.emptyLists);
    for (const std::string& note : result.data.notes)
        std::printf("note: %s\n", cp1252::ToUtf8(note).c_str());
}

TEST(ReferenceDataFiles, EveryFormHasATitle) {
    const tpl::Manifest forms = ShippedForms();
    EXPECT_EQ(forms.Forms().size(), 281u);
    const std::string file = kBuildData + "/Vexa.dat";
    for (const tpl::FormEntry& form : forms.Forms()) {
        EXPECT_FALSE(form.title.empty()) << form.code;
        const std::string value = Profile(file, "TITLES", form.code);
        EXPECT_EQ(value, form.subtitle.empty() ? form.title : form.title + "," + form.subtitle)
            << form.code;
    }
}

TEST(ReferenceDataFiles, EveryPickListFormatOfTheStylesNamesAList) {
    const std::string styles = ReadText(kShippedSrc + "/styles.tpl");
    const std::regex format(R"re(^style (list|dialog)-\S+ format "([^"]*)")re");
    int seen = 0;
    std::istringstream lines(styles);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, format))
            continue;
        ++seen;
        const std::string text = m[2];
        const mkdata::PickListFormat* list = mkdata::FindPickListFormat(text);
        ASSERT_NE(list, nullptr) << text << " is in no pick-list table";
        switch (list->source) {
        case mkdata::ListSource::kDataFile:
        case mkdata::ListSource::kGifiDescriptions:
            EXPECT_TRUE(HasSection(ReadText(kBuildData + "/" + list->file), list->section))
                << text << ": " << list->file << " has no [" << list->section << "]";
            break;
        case mkdata::ListSource::kBuiltIn:
            if (*list->section != '\0') {
                ListBox box;
                EXPECT_GT(sundry::FillComboBox(list->section, &box), 0) << text;
            }
            break;
        case mkdata::ListSource::kDialog:
            EXPECT_TRUE(std::filesystem::is_regular_file(kBuildData + "/" + list->file)) << text;
            break;
        default:
            break;
        }
    }
    EXPECT_EQ(seen, 54);
}

// The build tree as the installation.
class InstalledReferenceData : public ::testing::Test {
protected:
    void SetUp() override { UseInstallation(HARBINLOW_BINARY_DIR, m_registry.Path() + "/reg"); }
    TempFolder m_registry;
};

TEST_F(InstalledReferenceData, GetFileStringGivesTheListsTitle) {
    const tpl::Manifest forms = ShippedForms();
    const tpl::FormEntry* s50 = forms.Find("S50");
    ASSERT_NE(s50, nullptr);
    EXPECT_EQ(sundry::GetFileString("TITLES", "S50").str(), s50->title + "," + s50->subtitle);
    EXPECT_EQ(sundry::GetFileString("TITLES", "s50").str(), s50->title + "," + s50->subtitle);
    EXPECT_EQ(sundry::GetFileString("TITLES", "S999").str(), "");
}

TEST_F(InstalledReferenceData, FillComboBoxFromFileGivesAGifiSectionInOrder) {
    // ASSETS as the sources list it: gifi.tsv's rows of the section, by code.
    std::vector<std::string> expected;
    std::istringstream rows(ReadText(kShippedSrc + "/lists/gifi.tsv"));
    std::string row;
    std::getline(rows, row);
    while (std::getline(rows, row)) {
        std::istringstream fields(row);
        std::string code, section, description;
        std::getline(fields, code, '\t');
        std::getline(fields, section, '\t');
        std::getline(fields, description, '\t');
        if (section == "ASSETS")
            expected.push_back(cp1252::FromUtf8(code + ": " + description));
    }
    std::sort(expected.begin(), expected.end());
    ASSERT_FALSE(expected.empty());
    ListBox box;
    box.AddString("left over");
    sundry::FillComboBoxFromFile("ASSETS", &box);
    ASSERT_EQ(box.items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(box.items[i].first, expected[i]);
        EXPECT_EQ(box.items[i].second, i);
    }
}

TEST_F(InstalledReferenceData, VerifyNaicsAcceptsTheFilesSixDigitCodesOnly) {
    std::vector<std::string> six;
    std::istringstream rows(ReadText(kShippedSrc + "/lists/naics.tsv"));
    std::string row;
    while (std::getline(rows, row)) {
        const std::string code = row.substr(0, row.find('\t'));
        if (code.size() == 6)
            six.push_back(code);
    }
    ASSERT_FALSE(six.empty()) << "the shipped list has no six-digit code yet";
    EXPECT_EQ(sundry::VerifyNAICS(six.front().c_str()), 1) << six.front();
    EXPECT_EQ(sundry::VerifyNAICS(six.back().c_str()), 1) << six.back();
    EXPECT_EQ(sundry::VerifyNAICS(six.front().substr(0, 5).c_str()), 0);
    EXPECT_EQ(sundry::VerifyNAICS("999999"), 0);
}

// A code written inside a description is no code of the file.
TEST(ReferenceDataReaders, VerifyNaicsRefusesACodeTakenFromADescription) {
    TempFolder folder;
    const Result result = GenerateFrom(kFixtureSrc);
    ASSERT_TRUE(result.ok) << result.errors;
    std::filesystem::create_directories(folder.Path() + "/install/T2Data");
    WriteText(folder.Path() + "/install/T2Data/IndustryCode.dat", result.data.industryCodes);
    ASSERT_NE(result.data.industryCodes.find("123456,"), std::string::npos);
    UseInstallation(folder.Path() + "/install", folder.Path() + "/reg");
    EXPECT_EQ(sundry::VerifyNAICS("111110"), 1);
    EXPECT_EQ(sundry::VerifyNAICS("11111"), 0);
    EXPECT_EQ(sundry::VerifyNAICS("123456"), 0);
    EXPECT_EQ(sundry::VerifyNAICS("311"), 0);
}

} // namespace
