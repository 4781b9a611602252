// The engine's process-wide allocators, each tuned to one kind of object.
// They are made on first use and never destroyed, so a block freed late in
// the process still finds its heap; the library's end releases their empty
// chunks (ReleaseAllocatorsAtUnload).
#pragma once

#include "engine/core/framework/arena.h"
#include "engine/core/framework/heap.h"
#include "engine/core/framework/pool.h"

CWSHeap& BlockHeap();       // formula work buffers, range lists, page data
CWSHeap& FormulaCellHeap(); // formula cells
CWSHeap& ObjectHeap();      // books, sheets, rows, names, table elements
CWSHeap& ArrayHeap();       // item arrays of dynamic arrays and tables
CWSHeap& StringHeap();      // texts
CWSPool& CellPool();        // value cells (model/cell.cpp: sized by the cell)
CWSPool& MergedAreaPool();  // merged areas of sheets
CWSArena& TextArena();      // texts that live until the engine unloads

// Returns the empty chunks of the heaps and the cell pool, then asks the C
// run-time heap to give free memory back to the system.
void CompactHeaps();

// At the library's end: every heap and pool releases its empty chunks (those
// still holding blocks stay and keep taking frees); the arena is emptied.
void ReleaseAllocatorsAtUnload();
