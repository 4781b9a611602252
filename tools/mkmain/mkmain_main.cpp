// mkmain: builds main.t, the workbook every return starts from: "Ref", then
// every page of every form of the forms list in order, named by the sheet
// rule. S5, S7 and S53 come from their sources when present (their own .t
// files are tplc's); every other page is an empty placeholder that adding
// the form fills from its template. The tax facts of facts/ fill the facts
// block of "Ref", each cell behind its workbook name.
//   mkmain --src DIR --out main.t [--xls main.xls]
// Prints the sheet count; errors go to the standard error and nothing is
// written then.
#include "tools/mkdata/facts_table.h"
#include "tools/tplc/template_compiler.h"
#include "tools/tplc/tpl_file.h"

#include "engine/core/book/book.h"
#include "platform/cp1252.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string src, out, xls;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--src")
            src = argv[i + 1];
        else if (arg == "--out")
            out = argv[i + 1];
        else if (arg == "--xls")
            xls = argv[i + 1];
        else
            src.clear();
    }
    if (src.empty() || out.empty() || argc % 2 == 0) {
        std::fputs("usage: mkmain --src DIR --out main.t [--xls main.xls]\n", stderr);
        return 2;
    }
    tpl::EngineSession engine;
    if (!engine.Ok()) {
        std::fputs("mkmain: the engine did not start\n", stderr);
        return 1;
    }
    const tpl::SourceTree tree(src);
    tpl::TemplateCompiler compiler(tree);
    tpl::Diagnostics diag;
    tpl::BookRef book;
    tpl::FactTable facts;
    if (compiler.Open(diag) &&
        mkdata::LoadFacts(src, compiler.GetManifest(), &facts, nullptr, diag)) {
        compiler.SetFacts(&facts);
        book = compiler.CompileMain(diag);
    }
    if (!book) {
        std::fputs(diag.Text().c_str(), stderr);
        return 1;
    }
    std::string error;
    std::vector<unsigned char> bytes;
    if (!tpl::EncodeTemplate(*book, bytes, &error) || !tpl::WriteWholeFile(out, bytes, &error)) {
        std::fprintf(stderr, "mkmain: %s\n", error.c_str());
        return 1;
    }
    if (!xls.empty() && book->SaveFile(nullptr, nullptr, cp1252::FromUtf8(xls).c_str(),
                                       CWBBook::kFileTypeExcel97) != WBERR_NONE) {
        std::fprintf(stderr, "mkmain: cannot write %s\n", xls.c_str());
        return 1;
    }
    std::printf("main.t: %d sheets (the engine takes %d)\n", book->GetSheetCount(),
                CWBBook::kMaxSheets);
    return 0;
}
