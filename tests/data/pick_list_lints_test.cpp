// A shipped template's pick lists must hold something: a cell formatted
// for a list awaiting its source, or for the SIC dialog while SIC.dat has no
// code line, is a finding at the cell; lists that hold rows, built-in lists
// and the NAICS dialog with six-digit codes pass.
#include "check_test_support.h"
#include "pick_list_lints.h"

#include "tools/tplc/template_compiler.h"
#include "tools/tplc/tpl_file.h"

#include "engine/core/book/book.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace template_check;

tpl::BookRef CompileLists() {
    std::string styles;
    EXPECT_TRUE(tpl::ReadWholeFile(check_test::kShippedSrc + "/styles.tpl", styles));
    const tpl::SourceTree tree(std::map<std::string, std::string>{
        {"forms.tsv", "number\tcode\tpages\tdigits\ttemplate\ttitle\tsubtitle\n"
                      "1\tLISTS\t1\t3\tdraft\t\t\n"},
        {"styles.tpl", styles},
        {"forms/LISTS.tpl", "tpl 1\nform LISTS\ninclude styles\npage 1\n"
                            "B5 input @list-association-code\nB6 input @list-relationship-code\n"
                            "B7 input @dialog-sic\nB8 input @dialog-industry-code\n"
                            "B9 input @list-provinces\nB10 input @list-assets-des\n"},
    });
    tpl::TemplateCompiler compiler(tree);
    tpl::Diagnostics diag;
    tpl::BookRef book;
    if (compiler.Open(diag))
        book = compiler.Compile("forms/LISTS.tpl", diag);
    EXPECT_TRUE(book) << diag.Text();
    return book;
}

class DataFolder {
public:
    DataFolder() {
        const char* base = std::getenv("HARBINLOW_TEST_TMP");
        std::filesystem::create_directories(base != nullptr ? base : "/tmp");
        std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/picklists-XXXXXX";
        m_path = mkdtemp(pattern.data());
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(m_path + "/" + name, std::ios::binary) << text;
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

std::vector<std::string> Lint(CWBBook& book, const DataFolder& data) {
    std::vector<Finding> findings;
    LintPickLists("LISTS.t", book, data.Path(), &findings);
    std::vector<std::string> texts;
    for (const Finding& f : findings)
        texts.push_back(f.Text());
    return texts;
}

TEST(PickListLints, EmptyListsAreFoundAtTheirCells) {
    tpl::BookRef book = CompileLists();
    ASSERT_TRUE(book);
    EXPECT_EQ(NumberFormatText(*book, *book->GetSheet(0), 5, 2), "CELL_FORMAT_ASSOCIATION_CODE");
    DataFolder data;
    data.Write("Vexa.dat", "[RELATIONSHIP_CODE]\r\n0=1: Parent\r\n[ASSOCIATION_CODE]\r\n"
                           "[ASSETS]\r\n0=1001: Cash\r\n");
    data.Write("SIC.dat", "[Business or Professions]\r\n[Farming]\r\n[Fishing]\r\n");
    data.Write("IndustryCode.dat", "Code,Title,Description\r\n11,A sector,\r\n");
    EXPECT_EQ(
        Lint(*book, data),
        (std::vector<std::string>{
            "LISTS.t: LISTS!B5: the cell's list \"CELL_FORMAT_ASSOCIATION_CODE\" is empty: its "
            "list [ASSOCIATION_CODE] of Vexa.dat has no row yet",
            "LISTS.t: LISTS!B7: the cell's list \"SIC\" is empty: SIC.dat has no code line yet",
            "LISTS.t: LISTS!B8: the cell's list \"IndustryCode\" is empty: IndustryCode.dat "
            "has no six-digit code yet",
        }));
    data.Write("Vexa.dat", "[RELATIONSHIP_CODE]\r\n0=1: Parent\r\n[ASSOCIATION_CODE]\r\n0=1: "
                           "Associated\r\n[ASSETS]\r\n0=1001: Cash\r\n");
    data.Write("SIC.dat",
               "[Business or Professions]\r\n0111\tWheat farms\r\n[Farming]\r\n[Fishing]\r\n");
    data.Write("IndustryCode.dat",
               "Code,Title,Description\r\n11,A sector,\r\n111110,Soybean farming,\r\n");
    EXPECT_EQ(Lint(*book, data), std::vector<std::string>{});
}

} // namespace
