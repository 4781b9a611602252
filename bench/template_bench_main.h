// The shared main of the benchmarks over the form templates: an optional
// first argument (not an option) replaces the default path, and the
// benchmarks run inside one engine session, as the template tools do.
#pragma once

#include "tools/tplc/tpl_engine.h"

#include <benchmark/benchmark.h>

#include <string>

inline int RunTemplateBenchmarks(int argc, char** argv, std::string& path) {
    if (argc > 1 && argv[1][0] != '-') {
        path = argv[1];
        --argc;
        ++argv;
    }
    tpl::EngineSession engine;
    if (!engine.Ok())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
