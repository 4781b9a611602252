#include "tools/tplc/tpl_engine.h"

#include "engine/GRX.h"
#include "engine/core/book/book.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace tpl {
namespace {

long long SourceEpoch() {
    const char* text = std::getenv("SOURCE_DATE_EPOCH");
    if (text == nullptr || *text == '\0')
        return kDefaultSourceEpoch;
    char* end = nullptr;
    const long long seconds = std::strtoll(text, &end, 10);
    return end != nullptr && *end == '\0' && seconds >= 0 ? seconds : kDefaultSourceEpoch;
}

} // namespace

EngineSession::EngineSession() : m_clock(SourceEpoch() * 1'000'000) {
    // The local time of TODAY and NOW is UTC's, whatever the builder's zone.
    setenv("TZ", "UTC", 1);
    tzset();
    SetClockSource(&m_clock);
    m_ok = GRXLibraryAttach() != FALSE;
}

EngineSession::~EngineSession() {
    GRXLibraryDetach();
    SetClockSource(nullptr);
}

BookRef BookRef::New() {
    BookRef ref = Empty();
    ref->InitDefaults();
    return ref;
}

BookRef BookRef::Empty() {
    auto* book = new CWBBook;
    book->AddRef();
    book->Reset(0);
    return BookRef(book);
}

BookRef::~BookRef() {
    if (m_book != nullptr)
        m_book->Release(0);
}

BookRef& BookRef::operator=(BookRef&& other) noexcept {
    if (this != &other) {
        if (m_book != nullptr)
            m_book->Release(0);
        m_book = other.m_book;
        other.m_book = nullptr;
    }
    return *this;
}

} // namespace tpl
