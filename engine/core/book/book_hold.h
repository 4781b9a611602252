// Keeps a book alive while work that may call a host runs: a handler that
// releases the last reference meanwhile only marks the book, and the book
// goes when the outermost hold ends.
#pragma once

#include "engine/core/book/book.h"

class CWBBook::Hold {
public:
    explicit Hold(CWBBook* book) : m_book(book) { ++book->m_holds; }
    ~Hold() {
        if (m_book != nullptr)
            Drop();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    // True when the book is gone.
    bool Drop() {
        CWBBook* book = m_book;
        m_book = nullptr;
        if (--book->m_holds > 0 || !book->m_releasePending)
            return false;
        delete book;
        return true;
    }

private:
    CWBBook* m_book;
};
