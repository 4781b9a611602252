// The program's form and cell names, generated from the forms list and the
// contract (tools/contract): what a name becomes, and every refusal as a
// table, each naming its row; the tool itself fails and writes nothing.
#include "check_test_support.h"

#include "tools/contract/code_headers.h"
#include "tools/tplc/tpl_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using cell_contract::CodeHeaders;
using cell_contract::Contract;
using cell_contract::MakeCodeHeaders;

const std::string kForms = std::string(tpl::Manifest::kHeader) +
                           "\n26\tT2\t9\t3\tno\t\t\n78\tS100\t5\t4\tno\t\t\n294\tt217\t1\t3\tno\t\t\n";

std::string Row(const std::string& id, const std::string& form, const std::string& page,
                const std::string& place, const std::string& kind, const std::string& status,
                const std::string& name, const std::string& note = "") {
    return id + "\t" + form + "\t" + page + "\t" + place + "\t" + kind + "\tread\tuse\t" + status +
           "\t" + note + "\t" + name + "\n";
}

struct Outcome {
    bool ok = false;
    std::vector<std::string> errors;
    CodeHeaders headers;
};

Outcome Generate(const std::string& forms, const std::string& rows) {
    Outcome outcome;
    tpl::Manifest manifest;
    tpl::Diagnostics diag;
    if (!manifest.Load("forms.tsv", forms, diag)) {
        for (const tpl::Diagnostic& d : diag.Items())
            outcome.errors.push_back(tpl::Describe(d));
        return outcome;
    }
    Contract contract;
    const bool loaded =
        contract.Load(std::string(Contract::kHeader) + "\n" + rows, &outcome.errors);
    EXPECT_TRUE(loaded) << (outcome.errors.empty() ? "" : outcome.errors.front());
    outcome.ok = MakeCodeHeaders(manifest, contract, &outcome.headers, &outcome.errors);
    return outcome;
}

TEST(CodeHeaders, ANamedPlaceBecomesAConstantWithItsCoordinates) {
    const Outcome out = Generate(
        kForms, Row("C0001", "Ref", "", "H32:I259", "table", "stated", "RefRequiredForms") +
                    Row("C0002", "Ref", "", "H32:I259", "table", "inferred", "") +
                    Row("C0003", "T2", "9", "O70", "value", "confirmed", "T2TaxPayable") +
                    Row("C0004", "T2", "9", "O70", "value", "stated", "T2TaxPayable") +
                    Row("C0005", "S100", "", "line 100", "line", "stated", ""));
    ASSERT_TRUE(out.ok) << out.errors.front();
    const std::string& cells = out.headers.contractCells;
    EXPECT_NE(cells.find("inline constexpr Address RefRequiredForms{sundry::FORM_TYPE{-1}, "
                         "\"Ref\", kNoPage, \"H32:I259\", 32, 8, 259, 9};"),
              std::string::npos)
        << cells;
    EXPECT_NE(cells.find("inline constexpr Address T2TaxPayable{forms::T2, nullptr, 9, \"O70\", "
                         "70, 15, 70, 15};"),
              std::string::npos)
        << cells;
    // One constant per place, however many rows name it.
    EXPECT_EQ(cells.find("T2TaxPayable{", cells.find("T2TaxPayable{") + 1), std::string::npos);
    const std::string& codes = out.headers.formCodeTable;
    EXPECT_NE(codes.find("inline constexpr sundry::FORM_TYPE T2{26};"), std::string::npos);
    EXPECT_NE(codes.find("inline constexpr sundry::FORM_TYPE t217{294};"), std::string::npos);
    EXPECT_NE(codes.find("{78, \"S100\"},"), std::string::npos);
    EXPECT_NE(codes.find("kHighestFormNumber = 294;"), std::string::npos);
}

TEST(CodeHeaders, EveryRefusalNamesItsRow) {
    struct Case {
        const char* what;
        std::string forms;
        std::string rows;
        std::string error;
    };
    const Case cases[] = {
        {"one name for two places", kForms,
         Row("C0001", "T2", "1", "B5", "value", "stated", "Amount") +
             Row("C0002", "T2", "2", "B5", "value", "stated", "Amount"),
         "cell-contract.tsv:3: C0002: the name Amount names T2 page 1 B5 on line 2 already"},
        {"two names for one place", kForms,
         Row("C0001", "T2", "1", "B5", "value", "stated", "Amount") +
             Row("C0002", "T2", "1", "B5", "input", "stated", "Total"),
         "cell-contract.tsv:3: C0002: the place is named Amount on line 2 already"},
        {"a name that is no identifier", kForms,
         Row("C0001", "T2", "1", "B5", "value", "stated", "2ndAmount"),
         "cell-contract.tsv:2: C0001: the name \"2ndAmount\" is no C++ identifier"},
        {"a keyword", kForms, Row("C0001", "T2", "1", "B5", "value", "stated", "int"),
         "cell-contract.tsv:2: C0001: the name \"int\" is no C++ identifier"},
        {"a named dropped row", kForms,
         Row("C0001", "T2", "1", "B5", "value", "dropped", "Amount", "no such cell"),
         "cell-contract.tsv:2: C0001: a dropped row names nothing the program uses, so it "
         "carries no name"},
        {"an unknown form", kForms, Row("C0001", "S999", "1", "B5", "value", "stated", ""),
         "cell-contract.tsv:2: C0001: the form \"S999\" is not in forms.tsv (nor Ref or barcode)"},
        {"a named line", kForms, Row("C0001", "T2", "", "line 300", "line", "stated", "Line300"),
         "cell-contract.tsv:2: C0001: a line has no cell of its own to name"},
        {"codes equal without regard to case",
         std::string(tpl::Manifest::kHeader) + "\n26\tT2\t9\t3\tno\t\t\n27\tt2\t1\t3\tno\t\t\n",
         "", "forms.tsv:3:4: the code t2 is listed on line 2 already"},
        {"a code that is no identifier",
         std::string(tpl::Manifest::kHeader) + "\n26\tT2\t9\t3\tno\t\t\n27\t2T\t1\t3\tno\t\t\n",
         "", "forms.tsv:3: the code \"2T\" is no C++ identifier, so it names no constant"},
    };
    for (const Case& c : cases) {
        const Outcome out = Generate(c.forms, c.rows);
        EXPECT_FALSE(out.ok) << c.what;
        EXPECT_EQ(out.errors, std::vector<std::string>{c.error}) << c.what;
    }
}

// The build runs the tool: a faulty row stops it, names the row, and the
// headers it made before stay as they were.
TEST(CodeHeaders, TheToolFailsTheBuildOnAFaultyRow) {
    const std::filesystem::path work =
        std::filesystem::path(HARBINLOW_BINARY_DIR) / "testtmp" / "mkcodes";
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work / "out");
    std::ofstream(work / "forms.tsv") << kForms;
    std::ofstream(work / "contract.tsv")
        << Contract::kHeader << "\n"
        << Row("C0001", "T2", "1", "B5", "value", "stated", "Amount")
        << Row("C0002", "T2", "1", "B6", "value", "stated", "Amount");
    const std::string command = std::string(MKCODES_PATH) + " --forms " +
                                (work / "forms.tsv").string() + " --contract " +
                                (work / "contract.tsv").string() + " --out " +
                                (work / "out").string() + " 2>" + (work / "errors.txt").string();
    EXPECT_NE(std::system(command.c_str()), 0);
    std::string errors;
    ASSERT_TRUE(tpl::ReadWholeFile((work / "errors.txt").string(), errors));
    EXPECT_NE(errors.find("cell-contract.tsv:3: C0002: the name Amount names T2 page 1 B5"),
              std::string::npos)
        << errors;
    EXPECT_TRUE(std::filesystem::is_empty(work / "out"));
}

} // namespace
