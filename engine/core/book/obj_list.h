// CWBObjList: a sheet's drawing objects in drawing order. The head is drawn
// first (bottom), the tail last (top). The list owns its objects.
#pragma once

#include "engine/core/book/draw_objects.h"
#include "engine/core/model/ranges.h"
#include "platform/types.h"

class CWBSheet;

class CWBObjList {
public:
    // The sheet refuses a new object once the list holds this many.
    static constexpr LONG kMaxObjects = 0xFFFF;

    explicit CWBObjList(CWBSheet* owner) : m_owner(owner) {}
    ~CWBObjList() { DeleteAll(); }
    CWBObjList(const CWBObjList&) = delete;
    CWBObjList& operator=(const CWBObjList&) = delete;

    // The first id from the candidate on that no object carries; the
    // candidate moves past ids in use, wrapping from 65535 to 1, but not
    // past the id answered. 0 only when every id is taken.
    WORD NewId();
    void AddTail(CWBDrawObj* object);
    void Unlink(CWBDrawObj* object);
    void MoveToHead(CWBDrawObj* object);
    void MoveToTail(CWBDrawObj* object);
    void Delete(CWBDrawObj* object);
    void DeleteAll();
    // Clones of the other list's objects with their ids, and its candidate.
    void CopyFrom(const CWBObjList& other);

    CWBDrawObj* FindById(WORD id) const;
    // Case-insensitive; objects without text never match.
    CWBDrawObj* FindByText(const char* text) const;
    // The cells that hold every object's anchor; (-1, -1, -1, -1) when empty.
    CWBRange GetExtent() const;
    void ClearMarks();
    // Moves the anchors of the objects inside a block that moves by
    // (rows, cols); true when any moved.
    bool MoveAnchorsWithBlock(const CWBRange& block, LONG rows, LONG cols);

    CWBSheet* GetOwner() const { return m_owner; }
    CWBDrawObj* GetHead() const { return m_head; }
    CWBDrawObj* GetTail() const { return m_tail; }
    LONG GetCount() const { return m_count; }
    bool IsFull() const { return m_count >= kMaxObjects; }
    WORD GetIdCandidate() const { return m_nextId; }
    // Where the next id search starts (0 counts as 1).
    void SetIdCandidate(WORD id) { m_nextId = id != 0 ? id : WORD(1); }

private:
    CWBSheet* m_owner;
    CWBDrawObj* m_head = nullptr;
    CWBDrawObj* m_tail = nullptr;
    LONG m_count = 0;
    WORD m_nextId = 1;
};
