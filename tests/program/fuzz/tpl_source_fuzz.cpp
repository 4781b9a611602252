// Template sources are outside bytes: through the lexer, the parser, the
// checks and the build into a book. The first byte chooses what the rest
// is: a form's source, the bar-code pages, "Ref" (built into main) or a
// shared style file. The compiler knows two tax facts, so every formula's
// numbers are held against them. Every run ends with a book and no error,
// or with errors and no book; a book's template file reads back.
#include "tools/tplc/template_compiler.h"
#include "tools/tplc/tpl_file.h"
#include "tools/tplc/tpl_parser.h"

#include "engine/core/book/book.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

const char* const kFormsList = "number\tcode\tpages\tdigits\ttemplate\ttitle\tsubtitle\n"
                               "34\tS5\t2\t3\ttoy\t\t\n"
                               "36\tS7\t1\t3\ttoy\t\t\n"
                               "37\tS8\t2\t3\tdraft\t\t\n"
                               "71\tS50\t1\t3\tcomplete\t\t\n"
                               "78\tS100\t1\t4\tdraft\t\t\n";

const char* const kStyles = "tpl 1\nstyle input fill=white borders=bottom:thin locked=no\n"
                            "style calc color=bgr:0xFF0000\nstyle amount format \"#,##0\"\n";

// A rate that changes in the supported years, and an amount.
const tpl::FactTable& Facts() {
    static const tpl::FactTable facts = [] {
        tpl::FactTable table;
        auto period = [](const char* value, const char* from, const char* to) {
            tpl::FactPeriod p;
            p.valueText = value;
            p.value = std::atof(value);
            p.from = *from != '\0' ? tpl::DayNumber(from) : 0;
            p.to = *to != '\0' ? tpl::DayNumber(to) : 0;
            return p;
        };
        table.Add("STEP_RATE", period("0.1", "", "2024-06-30"));
        table.Add("STEP_RATE", period("0.2", "2024-07-01", ""));
        table.Add("LIMIT", period("500000", "", ""));
        table.SortPeriods();
        return table;
    }();
    return facts;
}

void CheckOutcome(tpl::BookRef& book, const tpl::Diagnostics& diag) {
    Check(static_cast<bool>(book) != diag.HasErrors());
    for (const tpl::Diagnostic& d : diag.Items())
        Check(d.pos.line >= 0 && d.pos.column >= 0 && !d.message.empty());
    if (!book)
        return;
    std::vector<unsigned char> file;
    std::string error;
    Check(tpl::EncodeTemplate(*book, file, &error));
    tpl::BookRef loaded = tpl::BookRef::Empty();
    Check(tpl::DecodeTemplate(file, *loaded, &error));
    Check(loaded->GetSheetCount() == book->GetSheetCount());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Detached at exit: the engine's heaps go back before the leak check.
    static tpl::EngineSession engine;
    Check(engine.Ok());
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    static const char* const kPaths[] = {"forms/S50.tpl", "forms/S8.tpl", "forms/S7.tpl",
                                         "barcode.tpl",   "ref.tpl",      "styles.tpl"};
    const std::string path = kPaths[data[0] % 6];
    tpl::Diagnostics diag;
    if (path == "styles.tpl") {
        std::vector<tpl::StyleDef> styles;
        Check(tpl::ParseStyleFile(path, text, styles, diag) != diag.HasErrors());
        return 0;
    }
    std::map<std::string, std::string> files = {{"forms.tsv", kFormsList}, {"styles.tpl", kStyles}};
    files["ref.tpl"] = "tpl 1\nform Ref\npage 1 \"Ref\"\n";
    files[path] = text;
    const tpl::SourceTree tree(std::move(files));
    tpl::TemplateCompiler compiler(tree);
    compiler.SetFacts(&Facts());
    Check(compiler.Open(diag));
    tpl::BookRef book =
        path == "ref.tpl" ? compiler.CompileMain(diag) : compiler.CompileText(path, text, diag);
    CheckOutcome(book, diag);
    return 0;
}
