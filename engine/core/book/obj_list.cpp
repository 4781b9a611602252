/*
 * Keeps a sheet's drawing objects in a doubly linked list threaded through the objects' own m_prev
 * and m_next, so an object can be in one list at a time. Unlink only detaches an object, while
 * Delete also frees it. The methods that relink keep both end pointers and the count in step, and
 * the searches walk from the head, so the bottommost match wins.
 */
#include "engine/core/book/obj_list.h"

#include <algorithm>

// With ids 1 and 2 in use and the candidate at 1, the answer is 3. Asking again before an object
// carries 3 gives 3 again.
WORD CWBObjList::NewId() {
    for (LONG tries = 0; tries < kMaxObjects; ++tries) {
        if (FindById(m_nextId) == nullptr)
            return m_nextId;
        m_nextId = m_nextId == 0xFFFF ? WORD(1) : WORD(m_nextId + 1);
    }
    return 0;
}

void CWBObjList::AddTail(CWBDrawObj* object) {
    object->m_prev = m_tail;
    object->m_next = nullptr;
    if (m_tail != nullptr)
        m_tail->m_next = object;
    else
        m_head = object;
    m_tail = object;
    ++m_count;
}

void CWBObjList::Unlink(CWBDrawObj* object) {
    if (object->m_prev != nullptr)
        object->m_prev->m_next = object->m_next;
    else
        m_head = object->m_next;
    if (object->m_next != nullptr)
        object->m_next->m_prev = object->m_prev;
    else
        m_tail = object->m_prev;
    object->m_prev = object->m_next = nullptr;
    --m_count;
}

void CWBObjList::MoveToHead(CWBDrawObj* object) {
    if (object == m_head)
        return;
    Unlink(object);
    object->m_next = m_head;
    if (m_head != nullptr)
        m_head->m_prev = object;
    else
        m_tail = object;
    m_head = object;
    // Unlink counted the object out; MoveToTail gets this back through AddTail.
    ++m_count;
}

void CWBObjList::MoveToTail(CWBDrawObj* object) {
    if (object == m_tail)
        return;
    Unlink(object);
    AddTail(object);
}

void CWBObjList::Delete(CWBDrawObj* object) {
    // Must come first: the drag state and the watcher let go of the object while it still exists.
    ForgetDrawObject(object);
    Unlink(object);
    delete object;
}

void CWBObjList::DeleteAll() {
    while (m_head != nullptr)
        Delete(m_head);
}

void CWBObjList::CopyFrom(const CWBObjList& other) {
    // Without this check DeleteAll would destroy the source of the copy.
    if (this == &other)
        return;
    DeleteAll();
    for (const CWBDrawObj* source = other.m_head; source != nullptr; source = source->m_next) {
        CWBDrawObj* copy = source->CreateEmpty(m_owner);
        AddTail(copy);
        copy->SetId(source->GetId());
        copy->CopyFrom(*source);
    }
    SetIdCandidate(other.m_nextId);
}

CWBDrawObj* CWBObjList::FindById(WORD id) const {
    for (CWBDrawObj* object = m_head; object != nullptr; object = object->m_next)
        if (object->GetId() == id)
            return object;
    return nullptr;
}

CWBDrawObj* CWBObjList::FindByText(const char* text) const {
    if (text == nullptr)
        return nullptr;
    for (CWBDrawObj* object = m_head; object != nullptr; object = object->m_next)
        if (object->HasText() && object->GetText().CompareNoCase(text) == 0)
            return object;
    return nullptr;
}

CWBRange CWBObjList::GetExtent() const {
    // Starts inside out, so the first object replaces all four sides. If col1 still exceeds col2
    // after the loop, the list was empty.
    CWBRange extent{kWBMaxRow + 1, kWBMaxCol + 1, -1, -1};
    for (const CWBDrawObj* object = m_head; object != nullptr; object = object->m_next) {
        const CWBObjAnchor& anchor = object->GetAnchor();
        extent.row1 = std::min(extent.row1, std::min(anchor.row1, anchor.row2));
        extent.col1 = std::min(extent.col1, std::min(anchor.col1, anchor.col2));
        extent.row2 = std::max(extent.row2, std::max(anchor.row1, anchor.row2));
        extent.col2 = std::max(extent.col2, std::max(anchor.col1, anchor.col2));
    }
    if (extent.col1 > extent.col2)
        return {-1, -1, -1, -1};
    return extent;
}

void CWBObjList::ClearMarks() {
    for (CWBDrawObj* object = m_head; object != nullptr; object = object->m_next)
        object->SetFlag(CWBDrawObj::kFlagZOrderMark, false);
}

bool CWBObjList::MoveAnchorsWithBlock(const CWBRange& block, LONG rows, LONG cols) {
    bool moved = false;
    // The call stands left of ||, so it runs for every object even after one has moved.
    for (CWBDrawObj* object = m_head; object != nullptr; object = object->m_next)
        moved = object->MoveAnchorWithBlock(block, rows, cols) || moved;
    return moved;
}
