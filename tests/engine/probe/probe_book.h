// The engine as the cell probes start it: strings, locale, start-up list,
// the book's and sheet's seams, and a set-up book of one sheet.
#pragma once

#include "engine/core/book/book.h"
#include "engine/core/book/book_seams.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/sheet_seams.h"
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/locale.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/framework/startup_list.h"

#include <memory>

inline std::unique_ptr<CWBBook> StartProbeBook() {
    String::Init(nullptr, "GRX", false);
    TheLocale().Init();
    RunStartupInits();
    InstallBookSeams();
    InstallSheetSeams();
    std::unique_ptr<CWBBook> book(new CWBBook);
    book->Reset(0);
    book->InitDefaults();
    return book;
}
