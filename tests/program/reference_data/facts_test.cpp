// The tax facts tables: bad facts fail the build, each at its file, line
// and column (as the reader gives them, and as the tools stop on them);
// every shipped fact names a source with an address, and one read there
// with its date; the counts are printed, and the README states how many
// facts remain unconfirmed.
#include "reference_test_support.h"

#include "tools/mkdata/facts_table.h"
#include "tools/tplc/tpl_manifest.h"

#include "platform/cp1252.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

using namespace reference_test;

const char* const kForms = "number\tcode\tpages\tdigits\ttemplate\ttitle\tsubtitle\n"
                           "26\tT2\t9\t3\ttoy\t\t\n"
                           "71\tS50\t1\t3\tcomplete\t\t\n"
                           "78\tS100\t5\t4\ttoy\t\t\n";
const char* const kSources = "id\tpublication\taddress\tretrieved\tlicence\n"
                             "read\tA page read\thttps://example.invalid/read\t2026-12-17\t\n"
                             "unread\tA page to read\thttps://example.invalid/unread\t\t\n"
                             "nowhere\tA publication without an address\t\t\t\n";
const char* const kHeader = "name\tvalue\tfrom\tto\tsrc\tstatus\tnote\n";

struct Loaded {
    bool ok = false;
    std::string errors;
    tpl::FactTable table;
    mkdata::FactCounts counts;
};

Loaded Read(const std::vector<std::pair<std::string, std::string>>& files) {
    tpl::Diagnostics diag;
    tpl::Manifest forms;
    EXPECT_TRUE(forms.Load("forms.tsv", kForms, diag));
    mkdata::SourceList sources;
    EXPECT_TRUE(sources.Load(kSources, diag));
    mkdata::FactsReader reader(forms, sources);
    for (const auto& [file, text] : files)
        reader.Read(file, text, diag);
    Loaded loaded;
    loaded.ok = reader.Finish(diag) && !diag.HasErrors();
    loaded.errors = cp1252::ToUtf8(diag.Text());
    loaded.table = reader.Table();
    loaded.counts = reader.Counts();
    return loaded;
}

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

TEST(FactsTables, BadFactsFailAtTheirFileAndLine) {
    struct Case {
        const char* what;
        const char* rows; // after the header of facts/a.tsv
        const char* message;
    };
    const Case cases[] = {
        {"overlapping periods",
         "RATE\t0.1\t\t2024-06-30\tread\tconfirmed\t\nRATE\t0.2\t2024-06-30\t\tread\tconfirmed\t\n",
         "facts/a.tsv:3:1: this period of RATE overlaps the one of line 2"},
        {"two open starts", "RATE\t0.1\t\t\tread\tconfirmed\t\nRATE\t0.2\t\t\tread\tconfirmed\t\n",
         "facts/a.tsv:3:1: this period of RATE overlaps the one of line 2"},
        {"a gap in the supported years",
         "RATE\t0.1\t\t2024-06-30\tread\tconfirmed\t\nRATE\t0.2\t2024-07-02\t\tread\tconfirmed\t\n",
         "facts/a.tsv:3:1: no period of RATE covers 2024-07-01 to 2024-07-01, inside the "
         "supported tax years (2023-01-01 to 2026-05-31)"},
        {"no period reaches the end", "RATE\t0.1\t\t2026-05-30\tread\tconfirmed\t\n",
         "facts/a.tsv:2:1: no period of RATE covers 2026-05-31 to 2026-05-31, inside the "
         "supported tax years"},
        {"a period starting inside", "RATE\t0.1\t2023-01-02\t\tread\tconfirmed\t\n",
         "facts/a.tsv:2:1: no period of RATE covers 2023-01-01 to 2023-01-01, inside the "
         "supported tax years (2023-01-01 to 2026-05-31)"},
        {"a value that is no number", "RATE\t19%\t\t\tread\tconfirmed\t\n",
         "facts/a.tsv:2:6: the value \"19%\" is not a number: write a decimal (0.19) or N/D "
         "(100/28)"},
        {"a fraction dividing by 0", "RATE\t100/0\t\t\tread\tconfirmed\t\n",
         "facts/a.tsv:2:6: the value \"100/0\" is not a number: write a decimal (0.19) or N/D "
         "(100/28)"},
        {"a cell-like name", "ON1\t0.115\t\t\tread\tconfirmed\t\n",
         "facts/a.tsv:2:1: ON1 reads as a cell reference (a spreadsheet with more columns takes "
         "it for one); a fact's name is no cell"},
        {"an R1C1 name", "R2C3\t0.115\t\t\tread\tconfirmed\t\n",
         "facts/a.tsv:2:1: R2C3 reads as a cell reference (a spreadsheet with more columns takes "
         "it for one); a fact's name is no cell"},
        {"a name holding a form code", "RATE_S100\t0.1\t\t\tread\tconfirmed\t\n",
         "facts/a.tsv:2:1: RATE_S100 holds the form code S100: the program re-targets a copy's "
         "formulas by replacing the code inside them"},
        {"a name in small letters", "rate\t0.1\t\t\tread\tconfirmed\t\n",
         "facts/a.tsv:2:1: a fact's name is capital letters, digits and \"_\", beginning with a "
         "letter"},
        {"a date that is no day", "RATE\t0.1\t2025-02-30\t\tread\tconfirmed\t\n",
         "facts/a.tsv:2:10: the date \"2025-02-30\" is no day: write YYYY-MM-DD, or leave it "
         "empty for an open end"},
        {"a period ending before it begins",
         "RATE\t0.1\t2025-02-01\t2025-01-31\tread\tconfirmed\t\n",
         "facts/a.tsv:2:21: the period ends before it begins"},
        {"a row without src", "RATE\t0.1\t\t\t\tconfirmed\t\n",
         "facts/a.tsv:2:12: the row names no source: src needs an id of lists/sources.tsv"},
        {"a src not in sources.tsv", "RATE\t0.1\t\t\telsewhere\tconfirmed\t\n",
         "facts/a.tsv:2:12: src elsewhere names no row of lists/sources.tsv"},
        {"confirmed on a source never read", "RATE\t0.1\t\t\tunread\tconfirmed\t\n",
         "facts/a.tsv:2:19: a confirmed row was read on its source, yet lists/sources.tsv gives "
         "unread no date read"},
        {"a source without an address", "RATE\t0.1\t\t\tnowhere\tunconfirmed\t\n",
         "facts/a.tsv:2:12: the source nowhere gives no address; a fact's source says where it "
         "can be read"},
        {"the program's own wording", "RATE\t0.1\t\t\tread\tours\t\n",
         "facts/a.tsv:2:17: \"ours\" is refused here: the row states a fact, which needs a public "
         "source"},
    };
    for (const Case& c : cases) {
        const Loaded loaded = Read({{"facts/a.tsv", std::string(kHeader) + c.rows}});
        EXPECT_FALSE(loaded.ok) << c.what;
        EXPECT_EQ(FirstLine(loaded.errors), c.message) << c.what;
    }
    const Loaded twice =
        Read({{"facts/a.tsv", std::string(kHeader) + "RATE\t0.1\t\t\tread\tconfirmed\t\n"},
              {"facts/b.tsv", std::string(kHeader) + "RATE\t0.1\t\t\tread\tconfirmed\t\n"}});
    EXPECT_EQ(FirstLine(twice.errors), "facts/b.tsv:2:1: RATE is a fact of facts/a.tsv already");
}

TEST(FactsTables, GoodFactsAreCountedInTheTablesOrder) {
    const Loaded loaded = Read(
        {{"facts/a.tsv", std::string(kHeader) + "STEP\t0.2\t2024-07-01\t\tread\tconfirmed\t\n"
                                                "FACTOR\t100/28\t\t\tunread\tunconfirmed\t\n"
                                                "STEP\t0.1\t\t2024-06-30\tunread\tunconfirmed\t\n"},
         {"facts/b.tsv",
          std::string(kHeader) + "ON_RATE\t0.032\t2020-01-01\t\tread\tconfirmed\t\n"}});
    ASSERT_TRUE(loaded.ok) << loaded.errors;
    const std::vector<tpl::Fact>& facts = loaded.table.Facts();
    ASSERT_EQ(facts.size(), 3u);
    EXPECT_EQ(facts[0].name, "STEP");
    EXPECT_EQ(facts[1].name, "FACTOR");
    EXPECT_EQ(facts[2].name, "ON_RATE");
    ASSERT_EQ(facts[0].periods.size(), 2u);
    EXPECT_EQ(facts[0].periods[0].valueText, "0.1"); // by their first day
    EXPECT_DOUBLE_EQ(facts[1].periods[0].value, 100.0 / 28);
    EXPECT_EQ(loaded.counts.facts, 3);
    EXPECT_EQ(loaded.counts.rows, 4);
    EXPECT_EQ(loaded.counts.confirmed, 2);
    EXPECT_EQ(loaded.counts.unconfirmed, 2);
    EXPECT_EQ(loaded.counts.unconfirmedFacts, 2);
}

TEST(FactsTables, TheShippedFactsNameTheirSourcesAndTheCountIsStated) {
    tpl::Manifest forms;
    tpl::Diagnostics diag;
    ASSERT_TRUE(forms.Load("forms.tsv", ReadText(kShippedSrc + "/forms.tsv"), diag));
    tpl::FactTable table;
    mkdata::FactCounts counts;
    ASSERT_TRUE(mkdata::LoadFacts(kShippedSrc, forms, &table, &counts, diag)) << diag.Text();
    std::printf("tax facts: %d facts in %d rows; %d rows confirmed, %d unconfirmed; %d of the %d "
                "facts are unconfirmed\n",
                counts.facts, counts.rows, counts.confirmed, counts.unconfirmed,
                counts.unconfirmedFacts, counts.facts);
    // Every confirmed row was read on a source with an address and a date;
    // the reader refuses anything else, so here each row's source is known.
    mkdata::SourceList sources;
    ASSERT_TRUE(sources.Load(ReadText(kShippedSrc + "/lists/sources.tsv"), diag));
    for (const tpl::Fact& fact : table.Facts())
        for (const tpl::FactPeriod& p : fact.periods) {
            const mkdata::Source* source = sources.Find(p.src);
            ASSERT_NE(source, nullptr) << fact.name;
            EXPECT_FALSE(source->address.empty()) << fact.name;
            if (p.status == "confirmed") {
                EXPECT_FALSE(source->retrieved.empty()) << fact.name;
            }
        }
    // The facts the templates compute with today are all there.
    for (const char* name : {"RATE_PART1", "RATE_ABATEMENT", "RATE_GRR", "RATE_SBD",
                             "LIMIT_BUSINESS", "ON_RATE_HIGH", "ON_RATE_LOW"})
        EXPECT_NE(table.Find(name), nullptr) << name;
    const std::string stated = std::to_string(counts.unconfirmedFacts) + " of the " +
                               std::to_string(counts.facts) + " facts are unconfirmed";
    EXPECT_NE(ReadText(kShippedSrc + "/README.md").find(stated), std::string::npos)
        << "T2Data/src/README.md states \"" << stated << "\"";
}

// The tools stop on a bad fact and on a typed rate, at file and line, and
// write nothing.
TEST(FactsTables, TheToolsFailTheBuildAtFileAndLine) {
    TempFolder folder;
    const std::string src = folder.Path() + "/src";
    std::filesystem::create_directories(src + "/forms");
    std::filesystem::create_directories(src + "/facts");
    std::filesystem::create_directories(src + "/lists");
    std::filesystem::copy_file(kShippedSrc + "/styles.tpl", src + "/styles.tpl");
    WriteText(src + "/forms.tsv", kForms);
    WriteText(src + "/lists/sources.tsv", kSources);
    WriteText(src + "/ref.tpl", "tpl 1\nform Ref\ninclude styles\npage 1 \"Ref\"\nB5 input\n"
                                "B6 input\nB9 =B5*RATE\n");
    const std::string out = folder.Path() + "/out.t";
    struct Case {
        const char* facts;
        const char* form; // S50's body
        const char* tool; // tplc or mkmain
        const char* message;
    };
    const Case cases[] = {
        {"RATE\t0.1\t\t2024-06-30\tread\tconfirmed\t\nRATE\t0.2\t2024-06-01\t\tread\tconfirmed\t\n",
         "B5 =A5*RATE\n", "tplc",
         "facts/federal.tsv:3:1: this period of RATE overlaps the one of line 2"},
        {"RATE\t0.19\t\t\tread\tconfirmed\t\n", "B5 =A5*0.19\n", "tplc",
         "forms/S50.tpl:5:4: the formula types 0.19, the value of the fact RATE: write the name "
         "RATE instead"},
        {"RATE\t0.1\t\t\tread\tconfirmed\t\n", "B5 =A5*RATES\n", "tplc",
         "forms/S50.tpl:5:4: the formula names a function or name nobody defined: RATES"},
        {"S50_RATE\t0.1\t\t\tread\tconfirmed\t\n", "B5 =A5\n", "mkmain",
         "facts/federal.tsv:2:1: S50_RATE holds the form code S50: the program re-targets a "
         "copy's formulas by replacing the code inside them"},
    };
    for (const Case& c : cases) {
        WriteText(src + "/facts/federal.tsv", std::string(kHeader) + c.facts);
        WriteText(src + "/forms/S50.tpl",
                  std::string("tpl 1\nform S50\ninclude styles\npage 1\n") + c.form);
        std::filesystem::remove(out);
        const std::string err = folder.Path() + "/err.txt";
        const std::string command =
            std::string(c.tool) == "tplc"
                ? std::string(TPLC_PATH) + " --src " + src + " --out " + out + " forms/S50.tpl"
                : std::string(MKMAIN_PATH) + " --src " + src + " --out " + out;
        const int status = std::system((command + " 2>" + err + " >/dev/null").c_str());
        EXPECT_NE(status, 0) << c.message;
        EXPECT_EQ(FirstLine(ReadText(err)), c.message);
        EXPECT_FALSE(std::filesystem::exists(out)) << c.message;
    }
    // Good facts: the form and main build, and main holds the block.
    WriteText(src + "/facts/federal.tsv",
              std::string(kHeader) + "RATE\t0.19\t\t\tread\tconfirmed\t\n");
    WriteText(src + "/forms/S50.tpl", "tpl 1\nform S50\ninclude styles\npage 1\nB5 =A5*RATE\n");
    EXPECT_EQ(std::system((std::string(TPLC_PATH) + " --src " + src + " --out " + out +
                           " forms/S50.tpl >/dev/null")
                              .c_str()),
              0);
    EXPECT_EQ(
        std::system(
            (std::string(MKMAIN_PATH) + " --src " + src + " --out " + out + " >/dev/null").c_str()),
        0);
}

} // namespace
