// CWBTable: a growable table of owned records that interns them: equal
// records share one index. A book keeps its fonts, cell formats, number
// formats, rules, names and external entries in such tables. A table of
// maximum index N holds N + 1 entries.
#pragma once

#include "engine/core/framework/ptr_array.h"
#include "engine/core/model/table_element.h"

class CWBTable : public CWBPtrArray {
public:
    enum Scope : int { kBookScope = 0, kSheetScope = 1 };
    static constexpr int kFreeMark = -1;
    static constexpr int kInUseMark = -3;

    CWBTable(int maxIndex, int scope) : m_maxIndex(maxIndex), m_scope(scope) {}
    ~CWBTable() override;

    int MaxIndex() const override { return m_maxIndex; }
    int GetScope() const { return m_scope; }
    CWBTableElement* Get(int index) const { return static_cast<CWBTableElement*>(GetAt(index)); }
    // Replaces an entry, deleting the record that was there.
    void Put(int index, CWBTableElement* record);

    // Appends an empty slot; the answer is its index (-1 from the no-throw
    // form when the table cannot grow).
    int AppendSlot();
    int AppendSlotNoThrow();

    // The index of an equal record, else of a clone of record appended.
    // A full table throws CWSMemoryException.
    int AddUnique(const CWBTableElement& record);
    // The same, taking ownership of a new record: it is deleted when an
    // equal one is present or the table is full.
    int AddUniqueOwned(CWBTableElement* record);
    // The index in this table of source's entry `index` for the copy under
    // way (copy_context.h): unchanged within one book (one sheet for a
    // sheet-scoped table) unless forced; else mapped once per copy.
    int MapIndexFrom(const CWBTable& source, int index, bool force = false);

    // Compaction. Marks live beside the entries until RemoveFree.
    void MarkFree(int from); // entries from `from` on get the free mark
    void SetMark(int index, int mark);
    int GetMark(int index) const;
    // Entries from `start` on that are not free get their new index as
    // mark; true when any was free.
    bool Renumber(int start);
    void RemoveFree();
    void DeleteAt(int index, int count);
    // Empty entries at index (appended when index is the count).
    void InsertAt(int index, int count);
    // Moves count entries from `from` to `to` (the others shift).
    void MoveEntries(int from, int to, int count);
    void TrimTrailingEmpty();
    void Clear() { SetSize(0, kExact); }
    bool IsEmpty() const { return GetSize() == 0; }
    // Each record compacts itself; empty records are deleted.
    void Compact();
    // The same count; each entry cloned and assigned.
    void CopyFrom(const CWBTable& other);

protected:
    void DeleteItem(void* item) override;

private:
    void FreeMarks();
    int FindEqual(const CWBTableElement& record) const;

    int m_maxIndex;
    int m_scope;
    int* m_marks = nullptr;
    int m_markCount = 0;
};
