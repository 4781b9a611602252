// The engine as the template tools run it: headless, on a fixed clock and
// in UTC, so the same sources always give the same bytes (TODAY, NOW and
// RAND included). The clock reads SOURCE_DATE_EPOCH when it is set.
#pragma once

#include "platform/clock.h"

class CWBBook;

namespace tpl {

// 2025-01-01 00:00:00 UTC: the build's date when SOURCE_DATE_EPOCH is unset.
inline constexpr long long kDefaultSourceEpoch = 1'735'689'600;

class EngineSession {
public:
    EngineSession();
    ~EngineSession();
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;
    // False when the engine did not start.
    bool Ok() const { return m_ok; }

private:
    FixedClock m_clock;
    bool m_ok = false;
};

// A book held by one reference: new, reset and set up with the engine's
// defaults, released with the holder.
class BookRef {
public:
    BookRef() = default;
    static BookRef New();
    // An empty book for a reader to fill.
    static BookRef Empty();
    ~BookRef();
    BookRef(BookRef&& other) noexcept : m_book(other.m_book) { other.m_book = nullptr; }
    BookRef& operator=(BookRef&& other) noexcept;
    BookRef(const BookRef&) = delete;
    BookRef& operator=(const BookRef&) = delete;

    CWBBook* get() const { return m_book; }
    CWBBook& operator*() const { return *m_book; }
    CWBBook* operator->() const { return m_book; }
    explicit operator bool() const { return m_book != nullptr; }

private:
    explicit BookRef(CWBBook* book) : m_book(book) {}
    CWBBook* m_book = nullptr;
};

} // namespace tpl
