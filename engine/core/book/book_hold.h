// A reference held on a book while work that may call a host runs, so a
// handler that releases the book cannot free it underneath. A book nobody
// counted (count 0) is only borrowed: dropping never deletes it.
#pragma once

#include "engine/core/book/book.h"

class CWBBook::Hold {
public:
    explicit Hold(CWBBook* book) : m_book(book), m_counted(book->m_refCount > 0) { ++book->m_refCount; }
    ~Hold() {
        if (m_book != nullptr) Drop();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    // True when this was the last reference and the book is gone.
    bool Drop() {
        CWBBook* book = m_book;
        m_book = nullptr;
        if (--book->m_refCount > 0 || !m_counted) return false;
        delete book;
        return true;
    }

private:
    CWBBook* m_book;
    bool m_counted;
};
