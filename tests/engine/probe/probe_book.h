// The engine as the cell probes start it, as the library does (strings,
// locale, start-up list), and a set-up book of one sheet.
#pragma once

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/locale.h"
#include "engine/core/framework/res_string.h"
#include "engine/view/startup_list.h"

#include <memory>

inline std::unique_ptr<CWBBook> StartProbeBook() {
    String::Init(nullptr, "GRX", false);
    TheLocale().Init();
    RunStartupInits();
    std::unique_ptr<CWBBook> book(new CWBBook);
    book->Reset(0);
    book->InitDefaults();
    return book;
}

// A book held the way the library's callers hold one: referenced and reset,
// set up as a new book when `defaults` says so, released with the holder.
class ProbeBookRef {
public:
    explicit ProbeBookRef(bool defaults) : m_book(new CWBBook) {
        m_book->AddRef();
        m_book->Reset(0);
        if (defaults)
            m_book->InitDefaults();
    }
    ~ProbeBookRef() { m_book->Release(0); }
    ProbeBookRef(const ProbeBookRef&) = delete;
    ProbeBookRef& operator=(const ProbeBookRef&) = delete;

    CWBBook& operator*() const { return *m_book; }
    CWBBook* operator->() const { return m_book; }

private:
    CWBBook* m_book;
};
