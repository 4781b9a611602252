// Bad reference data fails the build: each fault of the fixture sources
// gives its one message with file, line and column, and the tool writes
// nothing then.
#include "reference_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace reference_test;

struct FaultCase {
    const char* what;
    const char* file; // relative to the source folder
    const char* find; // replaced once; must occur
    const char* replace;
    const char* message; // the first error, whole
};

const char* const kRelationship2 = "RELATIONSHIP_CODE\t2\tSubsidiary\tunread\tunconfirmed\n";

const FaultCase kFaults[] = {
    // U+20AC is in the code page, U+0100 is not.
    {"character outside Windows-1252", "lists/gifi.tsv", "\tCash\t",
     "\tCash \xE2\x82\xAC \xC4\x80\t",
     "lists/gifi.tsv:2:20: character U+0100 is not in Windows-1252"},
    {"control character", "lists/codes.tsv", "\tParent\t",
     "\tPar\xC2\x85"
     "ent\t",
     "lists/codes.tsv:6:24: control character U+0085 in a field"},
    {"duplicate key", "lists/codes.tsv",
     "EDOC_ERROR\t201\tA test return code\tunread\tunconfirmed\n",
     "EDOC_ERROR\t201\tA test return code\tunread\tunconfirmed\n"
     "EDOC_ERROR\t201\tAnother text\tunread\tunconfirmed\n",
     "lists/codes.tsv:19:12: the code 201 of EDOC_ERROR is listed on line 18 already"},
    {"gap in a list", "lists/codes.tsv", kRelationship2,
     "RELATIONSHIP_CODE\t2\tSubsidiary\tunread\tunconfirmed\nRELATIONSHIP_"
     "CODE\t\t\tunread\tunconfirmed\n",
     "lists/codes.tsv:8:19: a row without a code in RELATIONSHIP_CODE, which has rows: the list "
     "would end here, at key 2"},
    {"value over 511 bytes", "lists/codes.tsv", "\tSubsidiary\t",
     "\tSubsidiary that has a description of more than five hundred and eleven bytes, "
     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\t",
     "lists/codes.tsv:7:19: Vexa.dat: [RELATIONSHIP_CODE] 1: the value is 522 bytes; the readers "
     "take at most 511"},
    {"title with a comma", "forms.tsv", "\tS50\tShareholder", "\tS,50\tShareholder",
     "forms.tsv:4:15: the title \"S,50\" holds \",\", which starts the subtitle"},
    {"title with a dash", "forms.tsv", "\tS50\tShareholder", "\tS50-A\tShareholder",
     "forms.tsv:4:15: the title \"S50-A\" holds \"-\", where the tree's tooltip key ends (copies "
     "append -#n)"},
    {"filed form whose title gives another code", "forms.tsv", "\tS50\tShareholder",
     "\tS49\tShareholder",
     "forms.tsv:4:43: S50 is filed as form 050, yet its title \"S49\" gives the code 049; a filed "
     "form is titled S and its schedule number"},
    {"fixed-code form without its code", "forms.tsv", "\t032\tunread", "\t\tunread",
     "forms.tsv:5:47: T661 is filed with the fixed code 032; efile must say so"},
    {"two forms with one title", "forms.tsv", "\tCorp Info\t", "\ts8\t",
     "forms.tsv:6:17: the title \"s8\" is the title of S8 on line 3 too; the tree's tooltip "
     "lookup finds only the first"},
    {"row without src", "lists/gifi.tsv", "\tAccounts receivable\tread\t",
     "\tAccounts receivable\t\t",
     "lists/gifi.tsv:3:33: the row names no source: src needs an id of lists/sources.tsv"},
    {"row with an unknown src", "lists/gifi.tsv", "\tAccounts receivable\tread\t",
     "\tAccounts receivable\tnosuch\t",
     "lists/gifi.tsv:3:33: src nosuch names no row of lists/sources.tsv"},
    {"confirmed on a source never read", "lists/gifi.tsv", "\tread\tconfirmed\n1060",
     "\tunread\tconfirmed\n1060",
     "lists/gifi.tsv:2:25: a confirmed row was read on its source, yet lists/sources.tsv gives "
     "unread no date read"},
    {"our own wording for a fact", "lists/gifi.tsv", "\tread\tconfirmed\n1060",
     "\tours\tours\n1060",
     "lists/gifi.tsv:2:23: \"ours\" is refused here: the row states a fact, which needs a public "
     "source"},
    {"GIFI code in the wrong section", "lists/gifi.tsv", "2620\tLIBILITIES", "2620\tASSETS",
     "lists/gifi.tsv:5:6: the code 2620 is outside ASSETS (1000 to 2599); RC4088 places it in "
     "LIBILITIES"},
    {"GIFI code the dialog inserts", "lists/gifi.tsv", "8020\tREVENUE\tSales",
     "8089\tREVENUE\tSales",
     "lists/gifi.tsv:6:1: the GIFI code dialog inserts 8089 itself; leave it out of the list"},
    {"GIFI code listed twice", "lists/gifi.tsv", "1060\tASSETS", "1001\tASSETS",
     "lists/gifi.tsv:3:1: the code 1001 is listed on line 2 already"},
    {"NAICS code with a letter", "lists/naics.tsv", "\n1111\t", "\n111A\t",
     "lists/naics.tsv:4:1: a NAICS code is 2 to 6 digits (or a sector range 31-33, 44-45, "
     "48-49), not \"111A\""},
    {"NAICS code without its parent", "lists/naics.tsv",
     "1111\tOilseed and grain farming\t\tunread\tunconfirmed\n", "",
     "lists/naics.tsv:4:1: the code 11111 has no parent: 1111 is not listed"},
    {"NAICS codes out of order", "lists/naics.tsv", "\n311\t", "\n211\t",
     "lists/naics.tsv:8:1: the code 211 comes after 31; keep Statistics Canada's order"},
    {"description line starting with a code", "lists/naics.tsv", "\tCrop production\t\t",
     "\tCrop production\tGrowing crops.\\n123456, the next line\t",
     "lists/naics.tsv:3:21: a line of the text begins with digits and a comma; the NAICS code "
     "check would take it for a code"},
    {"a list section missing", "lists/codes.tsv", "SCIENCECODE\t\t\tunread\tunconfirmed\n", "",
     "lists/codes.tsv: the list SCIENCECODE has no row; give it one without code and "
     "description that names the source it awaits"},
    {"SIC catalogs out of order", "lists/sic.tsv", "\tFarming\t", "\tFishing\t",
     "lists/sic.tsv:3:10: the catalogs are, in order, headings beginning [Business, [Farming and "
     "[Fishing"},
};

TEST(ReferenceDataFaults, TheFixtureGenerates) {
    const Result result = GenerateFrom(kFixtureSrc);
    EXPECT_TRUE(result.ok) << result.errors;
    EXPECT_EQ(result.errors, "");
}

TEST(ReferenceDataFaults, EachFaultFailsAtItsFileAndLine) {
    for (const FaultCase& c : kFaults) {
        TempFolder folder;
        const std::string src = folder.Path() + "/src";
        CopyFixture(src);
        const std::string path = src + "/" + c.file;
        std::string text = ReadText(path);
        const std::size_t at = text.find(c.find);
        ASSERT_NE(at, std::string::npos) << c.what << ": the fixture lacks the text to change";
        text.replace(at, std::string(c.find).size(), c.replace);
        WriteText(path, text);
        const Result result = GenerateFrom(src);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_EQ(result.errors.substr(0, result.errors.find('\n')), c.message) << c.what;
    }
}

// The tool as the build runs it: a fault writes nothing, the fixture
// writes the four files.
TEST(ReferenceDataFaults, TheToolWritesNothingAfterAnError) {
    TempFolder folder;
    const std::string src = folder.Path() + "/src";
    const std::string out = folder.Path() + "/out";
    CopyFixture(src);
    std::filesystem::create_directories(out);
    const std::string run = std::string(MKDATA_PATH) + " --src '" + src + "' --out '" + out +
                            "' 2>'" + folder.Path() + "/errors'";
    WriteText(src + "/lists/naics.tsv", ReadText(src + "/lists/naics.tsv") +
                                            "99\tA sector out of order\t\tread\tconfirmed\n"
                                            "98\tAnother\t\tread\tconfirmed\n");
    EXPECT_NE(std::system(run.c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_empty(out));
    EXPECT_EQ(ReadText(folder.Path() + "/errors"),
              "lists/naics.tsv:10:1: the code 98 comes after 99; keep Statistics Canada's order\n");

    CopyFixture(folder.Path() + "/good");
    const std::string good =
        std::string(MKDATA_PATH) + " --src '" + folder.Path() + "/good' --out '" + out + "'";
    EXPECT_EQ(std::system(good.c_str()), 0);
    for (const char* name : {"Vexa.dat", "Vexa1.dat", "IndustryCode.dat", "SIC.dat"})
        EXPECT_TRUE(std::filesystem::is_regular_file(out + "/" + name)) << name;
}

} // namespace
