// Runs the template checker once and writes its reports into a folder:
// template-contract.tsv, template-contract-rows.tsv and the assembled
// return as assembled-return.xls. The peers judge that return again.
//   usage: template_contract_probe SOURCE_DIR TEMPLATE_DIR OUT_DIR
// Exit status 0 when it ran (whatever the verdict), 1 when it could not.
#include "template_check.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: template_contract_probe SOURCE_DIR TEMPLATE_DIR OUT_DIR\n", stderr);
        return 2;
    }
    tpl::EngineSession engine;
    if (!engine.Ok())
        return 1;
    template_check::TemplateCheck check;
    std::vector<std::string> errors;
    if (!check.Open({argv[1], argv[2], {}}, &errors)) {
        for (const std::string& error : errors)
            std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    check.Run();
    std::error_code ignored;
    std::filesystem::create_directories(argv[3], ignored);
    std::string error;
    if (!template_check::WriteReports(check, argv[3], true, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::fputs(check.ReportText().c_str(), stdout);
    for (const std::string& failure : check.Failures())
        std::printf("failure: %s\n", failure.c_str());
    return 0;
}
