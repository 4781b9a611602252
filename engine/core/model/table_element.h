// CWBTableElement: the base of every record kept in an interning table
// (fonts, cell formats, number formats, rule texts, rows, cells, books).
// Records live in the object heap unless a class places them elsewhere.
#pragma once

#include <cstddef>

class CWBTableElement {
public:
    CWBTableElement() = default;
    virtual ~CWBTableElement() = default;
    CWBTableElement(const CWBTableElement&) = delete;
    CWBTableElement& operator=(const CWBTableElement&) = delete;

    virtual void Clear() {}
    // A new empty record of the same class; null when the class has none.
    virtual CWBTableElement* Clone() const { return nullptr; }
    virtual void Assign(const CWBTableElement& /*other*/) {}
    // 0 when equal.
    virtual int Compare(const CWBTableElement& /*other*/) const { return 0; }
    virtual bool IsEmpty() const { return false; }
    virtual void Compact() {}

    static void* operator new(std::size_t size);
    static void operator delete(void* block);
};
