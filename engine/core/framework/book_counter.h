// The application object's count of books: each book raises it once, at
// its first reset, and nothing lowers it. The application object (CWSApp)
// is one; books count while one is attached (TheBookCounter).
#pragma once

class CWSBookCounter {
public:
    int IncBookCount() { return ++m_bookCount; }
    int GetBookCount() const { return m_bookCount; }

private:
    int m_bookCount = 0;
};

// The attached application object's counter; null while none is attached.
CWSBookCounter* TheBookCounter();
void SetTheBookCounter(CWSBookCounter* counter);
