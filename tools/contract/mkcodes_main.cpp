// mkcodes: writes the program's form and cell names (code_headers.h) into
// the build tree.
//   mkcodes --forms forms.tsv --contract cell-contract.tsv --out DIR
// DIR receives FormCodeTable.h and ContractCells.h; a file whose text is
// unchanged is left alone, so that nothing rebuilds for nothing. Errors go
// to the standard error, one per faulty row, and nothing is written then.
#include "tools/contract/code_headers.h"
#include "tools/tplc/tpl_file.h"

#include <cstdio>
#include <string>

namespace {

bool WriteIfChanged(const std::string& path, const std::string& text) {
    std::string old;
    if (tpl::ReadWholeFile(path, old) && old == text)
        return true;
    std::string error;
    if (tpl::WriteWholeFile(path, std::vector<unsigned char>(text.begin(), text.end()), &error))
        return true;
    std::fprintf(stderr, "mkcodes: %s\n", error.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    std::string formsPath, contractPath, out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--forms")
            formsPath = argv[i + 1];
        else if (arg == "--contract")
            contractPath = argv[i + 1];
        else if (arg == "--out")
            out = argv[i + 1];
        else
            out.clear();
    }
    if (formsPath.empty() || contractPath.empty() || out.empty() || argc % 2 == 0) {
        std::fputs("usage: mkcodes --forms forms.tsv --contract cell-contract.tsv --out DIR\n",
                   stderr);
        return 2;
    }
    std::string formsText, contractText;
    if (!tpl::ReadWholeFile(formsPath, formsText) ||
        !tpl::ReadWholeFile(contractPath, contractText)) {
        std::fprintf(stderr, "mkcodes: cannot read %s or %s\n", formsPath.c_str(),
                     contractPath.c_str());
        return 1;
    }
    tpl::Manifest forms;
    tpl::Diagnostics diag;
    if (!forms.Load("forms.tsv", formsText, diag)) {
        std::fputs(diag.Text().c_str(), stderr);
        return 1;
    }
    cell_contract::Contract contract;
    std::vector<std::string> errors;
    cell_contract::CodeHeaders headers;
    if (!contract.Load(contractText, &errors) ||
        !cell_contract::MakeCodeHeaders(forms, contract, &headers, &errors)) {
        for (const std::string& error : errors)
            std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return WriteIfChanged(out + "/FormCodeTable.h", headers.formCodeTable) &&
                   WriteIfChanged(out + "/ContractCells.h", headers.contractCells)
               ? 0
               : 1;
}
