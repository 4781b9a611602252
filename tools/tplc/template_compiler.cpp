#include "tools/tplc/template_compiler.h"

#include "tools/tplc/tpl_build.h"
#include "tools/tplc/tpl_file.h"
#include "tools/tplc/tpl_refs.h"
#include "tools/tplc/tpl_styles.h"

#include "engine/core/book/book.h"
#include "engine/core/book/name.h"
#include "engine/core/book/sheet.h"

#include <algorithm>
#include <set>
#include <sys/stat.h>

namespace tpl {
namespace {

std::string Join(const std::string& root, const std::string& path) {
    return root.empty() || root.back() == '/' ? root + path : root + "/" + path;
}

// The form a source path stands for: forms/CODE.tpl, barcode.tpl or ref.tpl.
std::string ExpectedForm(const std::string& path) {
    if (path == SourceTree::kRefSource)
        return kRefForm;
    if (path == SourceTree::kBarcodeSource)
        return kBarcodeForm;
    const std::string prefix = "forms/";
    if (path.size() > prefix.size() + 4 && path.compare(0, prefix.size(), prefix) == 0 &&
        path.compare(path.size() - 4, 4, ".tpl") == 0)
        return path.substr(prefix.size(), path.size() - prefix.size() - 4);
    return "";
}

bool NameSheets(CWBBook& book, const std::vector<std::string>& names) {
    if (names.size() > static_cast<std::size_t>(CWBBook::kMaxSheets) ||
        book.SetSheetCount(static_cast<int>(names.size())) != WBERR_NONE)
        return false;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (book.GetSheet(static_cast<int>(i))->SetName(names[i].c_str(), false, false) !=
            WBERR_NONE)
            return false;
    return true;
}

} // namespace

bool SourceTree::Read(const std::string& path, std::string& text) const {
    if (m_inMemory) {
        auto it = m_files.find(path);
        if (it == m_files.end())
            return false;
        text = it->second;
        return true;
    }
    return ReadWholeFile(Join(m_root, path), text);
}

bool SourceTree::Exists(const std::string& path) const {
    if (m_inMemory)
        return m_files.count(path) != 0;
    struct stat st {};
    return ::stat(Join(m_root, path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

SourceLoader SourceTree::Loader() const {
    return [this](const std::string& path, std::string& text) { return Read(path, text); };
}

bool TemplateCompiler::Open(Diagnostics& diag) {
    std::string text;
    if (!m_tree.Read(SourceTree::kManifest, text)) {
        diag.Error({SourceTree::kManifest, 0, 0}, "cannot read the forms list in " + m_tree.Root());
        return false;
    }
    return m_manifest.Load(SourceTree::kManifest, text, diag);
}

BookRef TemplateCompiler::Compile(const std::string& path, Diagnostics& diag) {
    std::string text;
    if (!m_tree.Read(path, text)) {
        diag.Error({path, 0, 0}, "cannot read the source");
        return {};
    }
    return CompileText(path, text, diag);
}

namespace {

// The header against the file and the forms list; the page names.
bool CheckHeader(const Template& tpl, const std::string& expected, const Manifest& manifest,
                 std::vector<std::string>& sheets, Diagnostics& diag) {
    const std::size_t errors = diag.Items().size();
    if (tpl.form != expected) {
        diag.Error(tpl.formPos,
                   "the file " + tpl.file + " holds the form " + expected + ", not " + tpl.form);
        return false;
    }
    const SourcePos end{tpl.file, 0, 0};
    if (tpl.pages.empty()) {
        diag.Error(end, "the source has no page");
        return false;
    }
    const FormEntry* entry = manifest.Find(tpl.form);
    if (expected == kRefForm || expected == kBarcodeForm) {
        for (const Page& page : tpl.pages) {
            if (page.name.empty())
                diag.Error(page.pos, "a page of " + expected + " is named: page N \"NAME\"");
            else if (std::count(sheets.begin(), sheets.end(), page.name) != 0)
                diag.Error(page.pos, "two pages are named " + page.name);
            sheets.push_back(page.name);
        }
        if (expected == kRefForm && (tpl.pages.size() != 1 || tpl.pages[0].name != kRefForm))
            diag.Error(tpl.pages.back().pos, "Ref is one page named \"Ref\"");
        return diag.Items().size() == errors;
    }
    if (entry == nullptr) {
        diag.Error(tpl.formPos, tpl.form + " is not in the forms list");
        return false;
    }
    if (entry->status == "no")
        diag.Error(tpl.formPos,
                   "the forms list says " + tpl.form + " has no template; set its template column");
    if (static_cast<int>(tpl.pages.size()) != entry->pages)
        diag.Error(tpl.pages.size() > static_cast<std::size_t>(entry->pages)
                       ? tpl.pages[entry->pages].pos
                       : end,
                   tpl.form + " has " + std::to_string(entry->pages) + " page" +
                       (entry->pages == 1 ? "" : "s") + " in the forms list; the source has " +
                       std::to_string(tpl.pages.size()));
    for (const Page& page : tpl.pages) {
        if (!page.name.empty())
            diag.Error(page.pos, "a form's pages are named by the forms list, not in the source");
        sheets.push_back(Manifest::SheetName(*entry, page.number));
    }
    return diag.Items().size() == errors;
}

} // namespace

bool TemplateCompiler::ReadSource(const std::string& path, std::string_view text,
                                  const std::string& expected, Source& source, Diagnostics& diag) {
    // A statement with a bad character is still read, so the author learns
    // of the other mistakes too.
    if (!ParseTemplate(path, text, m_tree.Loader(), source.tpl, diag) &&
        (source.tpl.form.empty() || source.tpl.pages.empty()))
        return false;
    if (!CheckHeader(source.tpl, expected, m_manifest, source.sheets, diag))
        return false;
    source.stylesOk = source.styles.Build(source.tpl.styles, diag);
    return true;
}

BuildScope TemplateCompiler::FormScope(const Source& source) {
    const FormEntry* entry = m_manifest.Find(source.tpl.form);
    BuildScope scope;
    scope.digits = entry != nullptr ? entry->digits : 3;
    scope.sheets = source.sheets;
    scope.formulaSheets = std::set<std::string>(source.sheets.begin(), source.sheets.end());
    scope.itemSheets = scope.formulaSheets;
    scope.flagged = IsFlaggedForm(source.tpl.form);
    scope.appliedAllowed = entry != nullptr;
    scope.facts = m_facts;
    scope.checkApplied = [this](const std::string& sheet, int row, int col,
                                const std::string& formula) {
        return CheckApplied(sheet, row, col, formula);
    };
    return scope;
}

BookRef TemplateCompiler::CompileText(const std::string& path, std::string_view text,
                                      Diagnostics& diag) {
    const std::string expected = ExpectedForm(path);
    if (expected.empty() || expected == kRefForm) {
        diag.Error({path, 0, 0}, expected.empty() ? "a source is forms/CODE.tpl or barcode.tpl"
                                                  : "ref.tpl is built into main (mkmain)");
        return {};
    }
    Source source;
    if (!ReadSource(path, text, expected, source, diag))
        return {};
    BookRef book = BookRef::New();
    if (!NameSheets(*book, source.sheets)) {
        diag.Error({path, 0, 0}, "the engine refused the sheets");
        return {};
    }
    std::string error;
    if (m_facts != nullptr && !m_facts->DefineInTemplate(*book, &error)) {
        diag.Error({path, 0, 0}, error);
        return {};
    }
    const bool built = BuildPages(source.tpl, source.styles, FormScope(source), *book, diag);
    if (!source.tpl.source.empty()) {
        CWBNameContext context{book->GetSheet(0), 0, 0};
        std::string quoted = "\"";
        for (char c : source.tpl.source)
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        quoted += "\"";
        if (book->DefineName(context, kHiddenNameFlag, kSourceName, quoted.c_str(), 0, true) !=
            WBERR_NONE)
            diag.Error({path, 0, 0}, "the engine refused the source line as a name");
    }
    if (!source.stylesOk || !built || diag.HasErrors())
        return {};
    return book;
}

std::string TemplateCompiler::CheckApplied(const std::string& sheet, int row, int col,
                                           const std::string& formula) {
    if (!m_scratch) {
        m_scratch = BookRef::New();
        m_scratchNames = m_manifest.MainSheetNames();
        if (!NameSheets(*m_scratch, m_scratchNames))
            return "the engine refused the sheets of main";
        std::string error;
        if (m_facts != nullptr && !m_facts->DefineOverRef(*m_scratch, &error))
            return error;
    }
    const std::set<std::string> all(m_scratchNames.begin(), m_scratchNames.end());
    std::string error = CheckFormulaSheets(formula, all, "no page of any form");
    if (!error.empty())
        return error;
    CWBSheet* target = m_scratch->FindSheetByName(sheet.c_str());
    if (target == nullptr)
        return "the page " + sheet + " is not in main";
    error = CompileFormula(*target, row, col, formula);
    target->ClearRange(row - 1, col - 1, row - 1, col - 1, false, false, CWBSheet::kClearWholeCells,
                       false);
    return error;
}

BookRef TemplateCompiler::CompileMain(Diagnostics& diag) {
    const std::vector<std::string> names = m_manifest.MainSheetNames();
    BookRef book = BookRef::New();
    if (!NameSheets(*book, names)) {
        diag.Error({SourceTree::kManifest, 0, 0},
                   "main would hold " + std::to_string(names.size()) +
                       " sheets; the engine takes " + std::to_string(CWBBook::kMaxSheets));
        return {};
    }
    bool ok = true;
    std::string text;
    Source ref;
    if (!m_tree.Read(SourceTree::kRefSource, text)) {
        diag.Error({SourceTree::kRefSource, 0, 0}, "cannot read the source");
        return {};
    }
    if (!ReadSource(SourceTree::kRefSource, text, kRefForm, ref, diag))
        return {};
    // "Ref" may name every sheet of main, and takes no formula from the
    // program. Its facts block is the compiler's: the names first, so that
    // every formula of main may use them.
    BuildScope scope;
    scope.sheets = ref.sheets;
    scope.formulaSheets = std::set<std::string>(names.begin(), names.end());
    scope.foreignSheet = "no sheet of main";
    scope.itemSheets = {kRefForm};
    scope.appliedAllowed = false;
    scope.facts = m_facts;
    std::string error;
    if (m_facts != nullptr && !m_facts->DefineOverRef(*book, &error)) {
        diag.Error({SourceTree::kRefSource, 0, 0}, error);
        return {};
    }
    for (const CellStmt& stmt : ref.tpl.pages.front().cells)
        if (stmt.range.col2 >= FactTable::kNameColumn)
            diag.Error(stmt.pos, RangeName(stmt.range) + " lies in the facts block (columns " +
                                     ColumnName(FactTable::kNameColumn) +
                                     " onwards), which the "
                                     "compiler writes from the facts tables");
    if (!BuildPages(ref.tpl, ref.styles, scope, *book, diag))
        ok = false;
    if (m_facts != nullptr && !m_facts->WriteBlock(*book->FindSheetByName(kRefForm), &error)) {
        diag.Error({SourceTree::kRefSource, 0, 0}, error);
        ok = false;
    }
    for (const FormEntry& form : m_manifest.Forms()) {
        if (!IsFlaggedForm(form.code))
            continue;
        const std::string path = SourceTree::FormSource(form.code);
        if (!m_tree.Exists(path)) {
            // The form is absent until the program sets the flag.
            book->FindSheetByName(Manifest::SheetName(form, 1).c_str())->SetCellNumber(0, 0, 0);
            continue;
        }
        Source source;
        if (!m_tree.Read(path, text) || !ReadSource(path, text, form.code, source, diag) ||
            !BuildPages(source.tpl, source.styles, FormScope(source), *book, diag))
            ok = false;
    }
    if (!ok || diag.HasErrors())
        return {};
    return book;
}

} // namespace tpl
