// Movable memory blocks behind handles. Handles come from one process-wide
// table and are never reused, so a freed handle stays refused. Unlike
// Windows, a GMEM_FIXED handle is not the block's address: every block is
// reached through GlobalLock. Thread-safe.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

#include <cstddef>

using SIZE_T = std::size_t;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DDESHARE = 0x2000; // accepted, no effect
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// A new block of bytes (contents undefined unless GMEM_ZEROINIT); nullptr and
// ERROR_NOT_ENOUGH_MEMORY when it cannot be had.
PLATFORM_API HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's address, counting one more lock; nullptr (ERROR_INVALID_HANDLE)
// for a handle that is not a live block.
PLATFORM_API LPVOID GlobalLock(HGLOBAL block);
// Counts one lock off: TRUE while locks remain; FALSE when the last one went
// (last error NO_ERROR) or the block was not locked (ERROR_NOT_LOCKED).
PLATFORM_API BOOL GlobalUnlock(HGLOBAL block);
// Size in bytes; 0 for a handle that is not a live block.
PLATFORM_API SIZE_T GlobalSize(HGLOBAL block);
// Resizes keeping the contents; GMEM_ZEROINIT zeroes the growth. A locked
// block moves only when GMEM_MOVEABLE is passed, otherwise it may only
// shrink. Returns the same handle, or nullptr with the block untouched.
PLATFORM_API HGLOBAL GlobalReAlloc(HGLOBAL block, SIZE_T bytes, UINT flags);
// Frees the block, locked or not: nullptr on success, the handle itself
// (ERROR_INVALID_HANDLE) when it is not a live block.
PLATFORM_API HGLOBAL GlobalFree(HGLOBAL block);
