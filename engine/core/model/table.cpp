#include "engine/core/model/table.h"

#include "engine/core/framework/allocators.h"
#include "engine/core/framework/errors.h"
#include "engine/core/model/copy_context.h"

#include <algorithm>
#include <memory>

CWBTable::~CWBTable() {
    SetSize(0, kExact);
    FreeMarks();
}

void CWBTable::DeleteItem(void* item) {
    delete static_cast<CWBTableElement*>(item);
}

void CWBTable::Put(int index, CWBTableElement* record) {
    CWBTableElement* old = Get(index);
    if (old != record)
        delete old;
    SetAt(index, record);
}

int CWBTable::AppendSlot() {
    int index = GetSize();
    SetSize(index + 1);
    return index;
}

int CWBTable::AppendSlotNoThrow() {
    int index = GetSize();
    return SetSize(index + 1, kNoThrow) ? index : -1;
}

int CWBTable::FindEqual(const CWBTableElement& record) const {
    for (int i = 0; i < GetSize(); ++i) {
        CWBTableElement* entry = Get(i);
        if (entry != nullptr && entry->Compare(record) == 0)
            return i;
    }
    return -1;
}

int CWBTable::AddUnique(const CWBTableElement& record) {
    int found = FindEqual(record);
    if (found >= 0)
        return found;
    if (GetSize() > m_maxIndex)
        ThrowMemoryException();
    std::unique_ptr<CWBTableElement> clone(record.Clone());
    if (!clone)
        ThrowNotSupportedException();
    clone->Assign(record);
    int index = AppendSlot();
    SetAt(index, clone.release());
    return index;
}

int CWBTable::AddUniqueOwned(CWBTableElement* record) {
    std::unique_ptr<CWBTableElement> owned(record);
    int found = FindEqual(*record);
    if (found >= 0)
        return found;
    if (GetSize() > m_maxIndex)
        ThrowMemoryException();
    int index = AppendSlot();
    SetAt(index, owned.release());
    return index;
}

int CWBTable::MapIndexFrom(const CWBTable& source, int index, bool force) {
    const CWBCopyContext& context = CopyContext();
    bool local = m_scope == kSheetScope ? context.IsSameSheet() : context.IsSameBook();
    if ((local && !force) || &source == this)
        return index;
    if (index < 0 || index >= source.GetSize() || source.Get(index) == nullptr)
        return index;
    int mapped = context.FindMapped(&source, this, index);
    if (mapped >= 0)
        return mapped;
    mapped = AddUnique(*source.Get(index));
    CopyContext().RememberMapped(&source, this, index, mapped);
    return mapped;
}

void CWBTable::FreeMarks() {
    ArrayHeap().Free(m_marks);
    m_marks = nullptr;
    m_markCount = 0;
}

void CWBTable::MarkFree(int from) {
    int count = GetSize();
    if (m_markCount < count) {
        auto* marks =
            static_cast<int*>(ArrayHeap().Alloc(sizeof(int) * static_cast<std::size_t>(count)));
        std::copy(m_marks, m_marks + m_markCount, marks);
        std::fill(marks + m_markCount, marks + count, 0);
        ArrayHeap().Free(m_marks);
        m_marks = marks;
        m_markCount = count;
    }
    std::fill(m_marks + std::max(from, 0), m_marks + count, kFreeMark);
}

void CWBTable::SetMark(int index, int mark) {
    if (index >= 0 && index < m_markCount)
        m_marks[index] = mark;
}

int CWBTable::GetMark(int index) const {
    return index >= 0 && index < m_markCount ? m_marks[index] : index;
}

bool CWBTable::Renumber(int start) {
    bool anyFree = false;
    int next = start;
    for (int i = std::max(start, 0); i < std::min(GetSize(), m_markCount); ++i) {
        if (m_marks[i] == kFreeMark)
            anyFree = true;
        else
            m_marks[i] = next++;
    }
    return anyFree;
}

void CWBTable::RemoveFree() {
    int kept = 0;
    for (int i = 0; i < GetSize(); ++i) {
        bool free = i < m_markCount && m_marks[i] == kFreeMark;
        void* item = GetAt(i);
        if (free) {
            if (item != nullptr)
                DeleteItem(item);
        } else {
            SetAt(kept++, item);
        }
        if (i >= kept)
            SetAt(i, nullptr);
    }
    SetSize(kept, kExact);
    FreeMarks();
}

void CWBTable::DeleteAt(int index, int count) {
    int size = GetSize();
    if (index < 0 || count <= 0 || index >= size)
        return;
    count = std::min(count, size - index);
    for (int i = index; i < index + count; ++i) {
        if (GetAt(i) != nullptr)
            DeleteItem(GetAt(i));
    }
    std::copy(GetData() + index + count, GetData() + size, GetData() + index);
    std::fill(GetData() + size - count, GetData() + size, nullptr);
    SetSize(size - count);
}

void CWBTable::InsertAt(int index, int count) {
    int size = GetSize();
    if (count <= 0 || index < 0 || index > size)
        return;
    SetSize(size + count);
    std::copy_backward(GetData() + index, GetData() + size, GetData() + size + count);
    std::fill(GetData() + index, GetData() + index + count, nullptr);
}

void CWBTable::MoveEntries(int from, int to, int count) {
    int size = GetSize();
    if (count <= 0 || from < 0 || to < 0 || from + count > size || to + count > size || from == to)
        return;
    void** data = GetData();
    if (from < to)
        std::rotate(data + from, data + from + count, data + to + count);
    else
        std::rotate(data + to, data + from, data + from + count);
}

void CWBTable::TrimTrailingEmpty() {
    int size = GetSize();
    while (size > 0 && GetAt(size - 1) == nullptr)
        --size;
    if (size != GetSize())
        SetSize(size, kExact);
}

void CWBTable::Compact() {
    for (int i = 0; i < GetSize(); ++i) {
        CWBTableElement* entry = Get(i);
        if (entry == nullptr)
            continue;
        entry->Compact();
        if (entry->IsEmpty()) {
            delete entry;
            SetAt(i, nullptr);
        }
    }
}

void CWBTable::CopyFrom(const CWBTable& other) {
    if (&other == this)
        return;
    SetSize(other.GetSize(), kExact);
    for (int i = 0; i < other.GetSize(); ++i) {
        CWBTableElement* source = other.Get(i);
        CWBTableElement* target = Get(i);
        if (source == nullptr) {
            Put(i, nullptr);
            continue;
        }
        if (target == nullptr) {
            std::unique_ptr<CWBTableElement> clone(source->Clone());
            if (!clone)
                ThrowNotSupportedException();
            clone->Assign(*source);
            SetAt(i, clone.release());
        } else {
            target->Assign(*source);
        }
    }
}
