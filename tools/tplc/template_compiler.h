// The form template compiler: reads the text sources of T2Data/src (one per
// form, "ref.tpl", "barcode.tpl", the shared "styles.tpl" and the forms list
// "forms.tsv"), checks them and builds each into a workbook through the
// engine; tpl_file.h turns a book into the file the program loads. Run it
// inside an EngineSession (tpl_engine.h).
#pragma once

#include "tools/tplc/tpl_build.h"
#include "tools/tplc/tpl_diag.h"
#include "tools/tplc/tpl_engine.h"
#include "tools/tplc/tpl_facts.h"
#include "tools/tplc/tpl_manifest.h"
#include "tools/tplc/tpl_parser.h"
#include "tools/tplc/tpl_styles.h"

#include <map>
#include <string>
#include <string_view>

namespace tpl {

// The source folder.
class SourceTree {
public:
    explicit SourceTree(std::string root) : m_root(std::move(root)) {}
    // A folder held in memory (path to UTF-8 text), for fuzzing.
    explicit SourceTree(std::map<std::string, std::string> files)
        : m_files(std::move(files)), m_inMemory(true) {}
    // A file by its path relative to the folder; false when it cannot be read.
    bool Read(const std::string& path, std::string& text) const;
    bool Exists(const std::string& path) const;
    SourceLoader Loader() const;
    const std::string& Root() const { return m_root; }

    static constexpr const char* kManifest = "forms.tsv";
    static constexpr const char* kRefSource = "ref.tpl";
    static constexpr const char* kBarcodeSource = "barcode.tpl";
    static std::string FormSource(const std::string& code) { return "forms/" + code + ".tpl"; }

private:
    std::string m_root;
    std::map<std::string, std::string> m_files;
    bool m_inMemory = false;
};

// The hidden name that keeps a template's "source" line in its book.
inline constexpr const char16_t* kSourceName = u"TemplateSource";

class TemplateCompiler {
public:
    explicit TemplateCompiler(const SourceTree& tree) : m_tree(tree) {}

    // Reads the forms list; false (with its errors) when it is bad.
    bool Open(Diagnostics& diag);
    const Manifest& GetManifest() const { return m_manifest; }
    // The tax facts (read by tools/mkdata from facts/): every template then
    // knows their names and refuses their numbers typed into a formula, and
    // "main" holds them in the facts block of "Ref". Kept by reference.
    void SetFacts(const FactTable* facts) { m_facts = facts; }

    // One source ("forms/CODE.tpl" or "barcode.tpl") into a new book; an
    // empty reference after errors.
    BookRef Compile(const std::string& path, Diagnostics& diag);
    // The same with the source's text given.
    BookRef CompileText(const std::string& path, std::string_view text, Diagnostics& diag);
    // "main": "Ref", then every page of every listed form in order; S5, S7
    // and S53 from their sources when present, the rest empty.
    BookRef CompileMain(Diagnostics& diag);

private:
    // A source read and checked against its file and the forms list.
    struct Source {
        Template tpl;
        std::vector<std::string> sheets;
        StyleTable styles;
        bool stylesOk = false;
    };
    bool ReadSource(const std::string& path, std::string_view text, const std::string& expected,
                    Source& source, Diagnostics& diag);
    // What a form's pages may name and take.
    BuildScope FormScope(const Source& source);
    std::string CheckApplied(const std::string& sheet, int row, int col,
                             const std::string& formula);

    const SourceTree& m_tree;
    Manifest m_manifest;
    const FactTable* m_facts = nullptr;
    BookRef m_scratch; // every sheet of "main", for the formulas the program sets
    std::vector<std::string> m_scratchNames;
};

} // namespace tpl
