// tplc: the form template compiler.
//   tplc --src DIR [--out FILE.t] [--xls FILE.xls] SOURCE
//       compiles SOURCE (forms/CODE.tpl or barcode.tpl, relative to DIR,
//       the T2Data/src folder) into the file the program loads; --xls also
//       saves it as an Excel 97 workbook for reviewers and peers. The tax
//       facts of DIR/facts/ are read first: their names are known to every
//       formula and their numbers refused in one.
//   tplc --src DIR --dump FILE.t [--form CODE] [--out FILE.tpl]
//       writes a compiled template back as normalised source.
//   tplc --src DIR --import FILE.xls --form CODE [--out FILE.tpl]
//       turns an Excel 97 draft into source.
//   tplc --each
//       runs the commands above, one a line on standard input with their
//       arguments separated by tabs, in one process (the engine starts
//       once); each answer is a line "--- STATUS SIZE" and then the SIZE
//       bytes the run wrote to its standard output and error. The peer
//       checks and tests run the tool this way, case after case.
// Errors go to the standard error with file, line and column, and nothing
// is written then.
#include "tools/mkdata/facts_table.h"
#include "tools/tplc/template_compiler.h"
#include "tools/tplc/tpl_dump.h"
#include "tools/tplc/tpl_file.h"
#include "tools/each_request.h"

#include "engine/core/book/book.h"
#include "platform/cp1252.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Where one run writes: the standard streams, or one buffer a run of --each.
struct Streams {
    FILE* out;
    FILE* err;
};

int Usage(const Streams& io) {
    std::fputs("usage: tplc --src DIR [--out FILE.t] [--xls FILE.xls] SOURCE\n"
               "       tplc --src DIR --dump FILE.t [--form CODE] [--out FILE.tpl]\n"
               "       tplc --src DIR --import FILE.xls --form CODE [--out FILE.tpl]\n"
               "       tplc --each\n",
               io.err);
    return 2;
}

int Fail(const Streams& io, const std::string& message) {
    std::fprintf(io.err, "tplc: %s\n", message.c_str());
    return 1;
}

// Source text to a file (whole) or to the standard output.
int Emit(const Streams& io, const std::string& text, const std::string& out) {
    if (out.empty()) {
        std::fwrite(text.data(), 1, text.size(), io.out);
        return 0;
    }
    std::string error;
    if (!tpl::WriteWholeFile(out, std::vector<unsigned char>(text.begin(), text.end()), &error))
        return Fail(io, error);
    return 0;
}

std::string BaseName(const std::string& path) {
    std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    return name.substr(0, name.rfind('.'));
}

int Write(const Streams& io, CWBBook& book, const tpl::SourceTree& tree, const std::string& form,
          const std::string& out) {
    tpl::Diagnostics diag;
    std::string text;
    std::vector<tpl::StyleDef> defs;
    tpl::StyleTable styles;
    if (!tree.Read("styles.tpl", text) || !tpl::ParseStyleFile("styles.tpl", text, defs, diag) ||
        !styles.Build(defs, diag)) {
        std::fputs(diag.Text().c_str(), io.err);
        return Fail(io, "cannot read the shared styles in " + tree.Root());
    }
    tpl::DumpOptions options;
    options.form = form;
    tpl::Manifest manifest;
    if (tree.Read(tpl::SourceTree::kManifest, text) && manifest.Load("forms.tsv", text, diag))
        if (const tpl::FormEntry* entry = manifest.Find(form))
            options.digits = entry->digits;
    options.styles = &styles;
    options.includes = {"styles"};
    options.namedPages = form == tpl::kBarcodeForm || form == tpl::kRefForm;
    std::vector<std::string> warnings;
    const std::string source = tpl::DumpSource(book, options, &warnings);
    for (const std::string& warning : warnings)
        std::fprintf(io.err, "tplc: %s\n", warning.c_str());
    return Emit(io, source, out);
}

// One run of the tool on its arguments (without the program's name).
int Run(const Streams& io, const std::vector<std::string>& argv) {
    const int argc = static_cast<int>(argv.size());
    std::string src, out, xls, source, dump, import, form;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc)
                return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (arg == "--src")
            ok = value(src);
        else if (arg == "--out")
            ok = value(out);
        else if (arg == "--xls")
            ok = value(xls);
        else if (arg == "--dump")
            ok = value(dump);
        else if (arg == "--import")
            ok = value(import);
        else if (arg == "--form")
            ok = value(form);
        else if (!arg.empty() && arg[0] != '-' && source.empty())
            source = arg;
        else
            ok = false;
        if (!ok)
            return Usage(io);
    }
    const int modes = !source.empty() + !dump.empty() + !import.empty();
    if (src.empty() || modes != 1 || (!import.empty() && form.empty()))
        return Usage(io);
    const tpl::SourceTree tree(src);

    if (!dump.empty() || !import.empty()) {
        tpl::BookRef book = tpl::BookRef::Empty();
        std::string error;
        if (!dump.empty()) {
            std::vector<unsigned char> bytes;
            if (!tpl::ReadWholeFile(dump, bytes))
                return Fail(io, "cannot read " + dump);
            if (!tpl::DecodeTemplate(bytes, *book, &error))
                return Fail(io, dump + ": " + error);
            if (form.empty())
                form = BaseName(dump);
        } else {
            int type = 0;
            if (book->ReadFile(cp1252::FromUtf8(import).c_str(), &type) != WBERR_NONE ||
                type != CWBBook::kFileTypeExcel97)
                return Fail(io, "cannot read " + import + " as an Excel 97 workbook");
        }
        return Write(io, *book, tree, form, out);
    }

    tpl::TemplateCompiler compiler(tree);
    tpl::Diagnostics diag;
    tpl::BookRef book;
    tpl::FactTable facts;
    if (compiler.Open(diag) &&
        mkdata::LoadFacts(src, compiler.GetManifest(), &facts, nullptr, diag)) {
        compiler.SetFacts(&facts);
        book = compiler.Compile(source, diag);
    }
    if (!book) {
        std::fputs(diag.Text().c_str(), io.err);
        return 1;
    }
    std::string error;
    std::vector<unsigned char> bytes;
    if (!out.empty() &&
        (!tpl::EncodeTemplate(*book, bytes, &error) || !tpl::WriteWholeFile(out, bytes, &error)))
        return Fail(io, error);
    if (!xls.empty() && book->SaveFile(nullptr, nullptr, cp1252::FromUtf8(xls).c_str(),
                                       CWBBook::kFileTypeExcel97) != WBERR_NONE)
        return Fail(io, "cannot write " + xls);
    return 0;
}

// The runs of --each, one compile a request.
int RunEach() {
    return ServeEachRequest([](const std::vector<std::string>& words, FILE* out) {
        return Run({out, out}, words);
    });
}

} // namespace

int main(int argc, char** argv) {
    const Streams io{stdout, stderr};
    const bool each = argc == 2 && std::string(argv[1]) == "--each";
    tpl::EngineSession engine;
    if (!engine.Ok())
        return Fail(io, "the engine did not start");
    return each ? RunEach() : Run(io, std::vector<std::string>(argv + 1, argv + argc));
}
