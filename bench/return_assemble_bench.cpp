// A return as the program assembles it: main.t loaded as the loader loads
// it, every form whose template ships added from that template (its pages
// copied across books, the R column's formulas set, the marked formulas
// re-targeted) and the whole book recalculated. The templates are read
// once; each iteration loads main and adds the forms again. The counter
// gives the forms added per return.
//   usage: return_assemble_bench [TEMPLATE_DIR] [benchmark options]
// Without a folder it uses the build's T2Data/tpl with the shipped forms
// list.
#include "return_model.h"

#include "tools/tplc/tpl_file.h"
#include "tools/tplc/tpl_manifest.h"

#include "template_bench_main.h"

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>

namespace {

std::string g_templates = HARBINLOW_BINARY_DIR "/T2Data/tpl";
const std::string kManifest = HARBINLOW_SOURCE_DIR "/T2Data/src/forms.tsv";

struct Form {
    std::string code;
    std::string from; // the template's form (S100 for S101)
};

void BM_AssembleReturn(benchmark::State& state, bool recalculate) {
    std::string text;
    tpl::Manifest manifest;
    tpl::Diagnostics diag;
    if (!tpl::ReadWholeFile(kManifest, text) || !manifest.Load("forms.tsv", text, diag)) {
        state.SkipWithError("cannot read the forms list");
        return;
    }
    std::map<std::string, tpl::BookRef> templates;
    std::vector<Form> forms;
    for (const tpl::FormEntry& entry : manifest.Forms()) {
        const std::string from =
            entry.code == template_check::kS101 ? template_check::kS100 : entry.code;
        const tpl::FormEntry* source = manifest.Find(from);
        if (source == nullptr || source->status == "no")
            continue;
        std::string error;
        if (templates.count(from) == 0 &&
            !template_check::LoadTemplate(g_templates + "/" + from + ".t", &templates[from],
                                          &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        forms.push_back({entry.code, from});
    }
    for (auto _ : state) {
        tpl::BookRef main;
        std::string error;
        if (!template_check::LoadTemplate(g_templates + "/main.t", &main, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::optional<template_check::ReturnModel> model(std::in_place, std::move(main));
        std::vector<std::string> problems;
        for (const Form& form : forms)
            if (!model->AddForm(form.code, form.from, *templates[form.from], &problems, &error))
                state.SkipWithError(error.c_str());
        if (recalculate)
            model->Recalculate();
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.counters["forms"] = static_cast<double>(forms.size());
}

BENCHMARK_CAPTURE(BM_AssembleReturn, AddFormsAndRecalculate, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AssembleReturn, AddFormsOnly, false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunTemplateBenchmarks(argc, argv, g_templates);
}
