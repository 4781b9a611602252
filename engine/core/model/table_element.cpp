#include "engine/core/model/table_element.h"

#include "engine/core/framework/allocators.h"

void* CWBTableElement::operator new(std::size_t size) {
    return ObjectHeap().Alloc(size);
}

void CWBTableElement::operator delete(void* block) {
    ObjectHeap().Free(block);
}
