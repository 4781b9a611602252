#include "template_test_support.h"

#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace template_test {

SourceFolder::SourceFolder() {
    const char* base = std::getenv("HARBINLOW_TEST_TMP");
    const std::filesystem::path root =
        base != nullptr ? base : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(root);
    std::string pattern = (root / "tplsrc-XXXXXX").string();
    m_root = mkdtemp(pattern.data());
    std::filesystem::create_directories(m_root + "/forms");
    std::filesystem::copy_file(HARBINLOW_SOURCE_DIR "/T2Data/src/styles.tpl",
                               m_root + "/styles.tpl");
    std::filesystem::copy_file(HARBINLOW_SOURCE_DIR "/tests/program/data/tpl_src/forms.tsv",
                               m_root + "/forms.tsv");
    Write("ref.tpl", "tpl 1\nform Ref\ninclude styles\npage 1 \"Ref\"\nB2 input\n");
}

SourceFolder::~SourceFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

void SourceFolder::Write(const std::string& path, const std::string& text) const {
    std::ofstream(Path(path), std::ios::binary | std::ios::trunc) << text;
}

Compiled CompileFile(const SourceFolder& folder, const std::string& path,
                     const tpl::FactTable* facts) {
    Compiled result;
    const tpl::SourceTree tree(folder.Root());
    tpl::TemplateCompiler compiler(tree);
    compiler.SetFacts(facts);
    if (compiler.Open(result.diag))
        result.book = compiler.Compile(path, result.diag);
    return result;
}

Compiled CompileText(const SourceFolder& folder, const std::string& path, const std::string& text,
                     const tpl::FactTable* facts) {
    folder.Write(path, text);
    return CompileFile(folder, path, facts);
}

tpl::BookRef LoadedCopy(CWBBook& book) {
    std::vector<unsigned char> bytes;
    std::string error;
    EXPECT_TRUE(tpl::EncodeTemplate(book, bytes, &error)) << error;
    tpl::BookRef loaded = tpl::BookRef::Empty();
    EXPECT_TRUE(tpl::DecodeTemplate(bytes, *loaded, &error)) << error;
    return loaded;
}

std::string OnePageSource(const std::string& form, const std::string& body) {
    return "tpl 1\nform " + form + "\ninclude styles\npage 1\n" + body;
}

const CWBCellFormat& FormatAt(CWBBook& book, int sheet, int row, int col) {
    return *book.GetCellFormat(book.GetSheet(sheet)->GetCell(row - 1, col - 1));
}

} // namespace template_test
