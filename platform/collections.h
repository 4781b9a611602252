// Growable arrays in the shape the program's code uses them: indexes are
// int, Add answers the new element's index, InsertAt past the end grows the
// array, and RemoveAt takes a count. Thin over std::vector.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"

#include <algorithm>
#include <cassert>
#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE&> class CArray {
public:
    CArray() = default;
    CArray(const CArray&) = default;
    CArray& operator=(const CArray&) = default;
    CArray(CArray&&) noexcept = default;
    CArray& operator=(CArray&&) noexcept = default;
    virtual ~CArray() = default;

    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }

    // growBy is accepted for the callers' sake; the vector grows on its own.
    void SetSize(int newSize, int growBy = -1) {
        (void)growBy;
        m_items.resize(static_cast<size_t>(std::max(newSize, 0)));
    }

    const TYPE& GetAt(int index) const { return m_items.at(Checked(index)); }
    void SetAt(int index, ARG_TYPE element) { m_items.at(Checked(index)) = element; }
    TYPE& ElementAt(int index) { return m_items.at(Checked(index)); }
    TYPE& operator[](int index) { return ElementAt(index); }
    const TYPE& operator[](int index) const { return GetAt(index); }
    TYPE* GetData() { return m_items.empty() ? nullptr : m_items.data(); }
    const TYPE* GetData() const { return m_items.empty() ? nullptr : m_items.data(); }

    int Add(ARG_TYPE element) {
        m_items.push_back(element);
        return GetUpperBound();
    }

    // Appends a copy of the other array (which may be this one); answers
    // the index of the first appended element.
    int Append(const CArray& other) {
        int first = GetSize();
        std::vector<TYPE> copy(other.m_items);
        m_items.insert(m_items.end(), copy.begin(), copy.end());
        return first;
    }

    void Copy(const CArray& other) {
        if (&other != this)
            m_items = other.m_items;
    }

    // Inserts count copies at index; an index past the end grows the array
    // with default elements first.
    void InsertAt(int index, ARG_TYPE element, int count = 1) {
        assert(index >= 0 && count >= 0);
        if (index < 0 || count <= 0)
            return;
        TYPE value = element; // the element may live inside this array
        if (index > GetSize())
            SetSize(index);
        m_items.insert(m_items.begin() + index, static_cast<size_t>(count), value);
    }

    void InsertAt(int startIndex, const CArray* other) {
        assert(other && startIndex >= 0);
        if (!other || startIndex < 0 || other->IsEmpty())
            return;
        std::vector<TYPE> copy(other->m_items);
        if (startIndex > GetSize())
            SetSize(startIndex);
        m_items.insert(m_items.begin() + startIndex, copy.begin(), copy.end());
    }

    void RemoveAt(int index, int count = 1) {
        assert(index >= 0 && count >= 0 && index + count <= GetSize());
        index = std::clamp(index, 0, GetSize());
        count = std::clamp(count, 0, GetSize() - index);
        m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
    }

    void RemoveAll() { m_items.clear(); }

private:
    // An index out of range stops the program (std::out_of_range) rather
    // than touching memory it does not own.
    static size_t Checked(int index) { return static_cast<size_t>(index); }

    std::vector<TYPE> m_items;
};

// The named arrays are classes rather than aliases so that code may
// forward-declare them.
class CStringArray : public CArray<CString, const CString&> {
public:
    using CArray::CArray;
};
class CByteArray : public CArray<BYTE, BYTE> {
public:
    using CArray::CArray;
};
class CWordArray : public CArray<WORD, WORD> {
public:
    using CArray::CArray;
};
class CUIntArray : public CArray<UINT, UINT> {
public:
    using CArray::CArray;
};
class CDWordArray : public CArray<DWORD, DWORD> {
public:
    using CArray::CArray;
};
class CPtrArray : public CArray<void*, void*> {
public:
    using CArray::CArray;
};
