// A seekable byte stream over a movable memory block, the way a control
// hands its persisted bytes to a host and back. The stream's size is its
// own; the block grows as writes need and may be larger.
#pragma once

#include "platform/export.h"
#include "platform/globalmem.h"
#include "platform/storage.h"
#include "platform/syserr.h"
#include "platform/types.h"

#include <memory>

class PLATFORM_API HGlobalStream {
public:
    ~HGlobalStream();
    HGlobalStream(const HGlobalStream&) = delete;
    HGlobalStream& operator=(const HGlobalStream&) = delete;

    // Up to count bytes from the position; fewer at the end.
    HRESULT Read(void* buffer, ULONG count, ULONG* read);
    // At the position, growing the stream; E_OUTOFMEMORY when the block
    // cannot grow (nothing is written then).
    HRESULT Write(const void* data, ULONG count, ULONG* written);
    // Origins STREAM_SEEK_SET, _CUR, _END; a position before the start is
    // refused.
    HRESULT Seek(LONGLONG offset, DWORD origin, ULONGLONG* newPosition);
    HRESULT SetSize(ULONGLONG size);
    ULONGLONG GetSize() const { return m_size; }
    HGLOBAL GetHGlobal() const { return m_block; }

private:
    friend HRESULT CreateStreamOnHGlobal(HGLOBAL, BOOL, std::unique_ptr<HGlobalStream>&);
    HGlobalStream(HGLOBAL block, bool ownsBlock, ULONGLONG size);

    HGLOBAL m_block;
    bool m_ownsBlock;
    ULONGLONG m_size;
    ULONGLONG m_position = 0;
};

// block null: a new empty block the stream owns. Otherwise the stream reads
// the block's bytes and frees it at the end only when deleteOnRelease.
PLATFORM_API HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease,
                                           std::unique_ptr<HGlobalStream>& stream);
PLATFORM_API HRESULT GetHGlobalFromStream(const HGlobalStream* stream, HGLOBAL* block);
