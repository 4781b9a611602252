// A set-up book for the engine benchmarks. The engine is started once, as
// the library starts it: strings, locale and start-up tables.
#pragma once

#include "engine/core/book/book.h"
#include "engine/core/calc/chain.h"
#include "engine/core/calc/evaluator.h"
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/locale.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/framework/startup_list.h"

#include <memory>

inline std::unique_ptr<CWBBook> NewBenchBook() {
    static const bool ready = [] {
        String::Init(nullptr, "GRX", false);
        TheLocale().Init();
        RunStartupInits();
        return true;
    }();
    (void)ready;
    std::unique_ptr<CWBBook> book(new CWBBook);
    book->Reset(0);
    book->InitDefaults();
    return book;
}
