#include "engine/core/automation/prop_bag.h"

#include "engine/core/automation/prop_bag_codec.h"

#include <string>
#include <vector>

namespace {
std::u16string ChunkName(LONG index) {
    std::string name = "_" + std::to_string(index) + "i";
    return std::u16string(name.begin(), name.end());
}

HRESULT WriteLong(IPropertyBag* bag, const char16_t* name, LONG value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return bag->Write(name, &v);
}

// Reads a property and converts it to the type asked for.
HRESULT ReadAs(IPropertyBag* bag, const char16_t* name, VARTYPE type, VARIANT& value) {
    VariantInit(&value);
    value.vt = type;
    HRESULT hr = bag->Read(name, &value, nullptr);
    if (SUCCEEDED(hr) && value.vt != type)
        hr = VariantChangeType(&value, &value, 0, type);
    if (FAILED(hr))
        VariantClear(&value);
    return hr;
}

HRESULT ReadLong(IPropertyBag* bag, const char16_t* name, LONG& out) {
    VARIANT value;
    HRESULT hr = ReadAs(bag, name, VT_I4, value);
    if (SUCCEEDED(hr))
        out = value.lVal;
    return hr;
}

// The block's bytes while it is locked.
class LockedBlock {
public:
    explicit LockedBlock(HGLOBAL block)
        : m_block(block), m_bytes(static_cast<const BYTE*>(GlobalLock(block))) {}
    ~LockedBlock() {
        if (m_bytes != nullptr)
            GlobalUnlock(m_block);
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;
    const BYTE* Bytes() const { return m_bytes; }

private:
    HGLOBAL m_block;
    const BYTE* m_bytes;
};

HRESULT WriteChunks(IPropertyBag* bag, const BYTE* next, const BYTE* end, LONG& count) {
    std::u16string text;
    for (count = 0; next < end; ++count) {
        next = EncodePropBagChunk(next, end, text);
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        if (v.bstrVal == nullptr)
            return E_OUTOFMEMORY;
        HRESULT hr = bag->Write(ChunkName(count).c_str(), &v);
        VariantClear(&v);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}
} // namespace

HRESULT SaveToPropertyBag(IPropertyBag* bag, HGlobalStream* stream) {
    if (bag == nullptr || stream == nullptr)
        return E_INVALIDARG;
    HGLOBAL block = nullptr;
    HRESULT hr = GetHGlobalFromStream(stream, &block);
    if (FAILED(hr))
        return hr;
    ULONGLONG size = 0;
    if (FAILED(hr = stream->Seek(0, STREAM_SEEK_END, &size)))
        return hr;
    if (FAILED(hr = stream->Seek(0, STREAM_SEEK_SET, nullptr)))
        return hr;
    LONG count = 0;
    {
        LockedBlock locked(block);
        if (locked.Bytes() == nullptr && size > 0)
            return E_UNEXPECTED;
        hr = WriteChunks(bag, locked.Bytes(), locked.Bytes() + size, count);
        if (FAILED(hr))
            return hr;
    }
    if (FAILED(hr = WriteLong(bag, u"_count", count)))
        return hr;
    return WriteLong(bag, u"_ver", kPropBagVersion);
}

HRESULT LoadFromPropertyBag(IPropertyBag* bag, std::unique_ptr<HGlobalStream>& out) {
    if (bag == nullptr)
        return E_INVALIDARG;
    std::unique_ptr<HGlobalStream> stream;
    HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, stream);
    if (FAILED(hr))
        return hr;
    LONG version = 0, count = 0;
    if (FAILED(hr = ReadLong(bag, u"_ver", version)))
        return hr;
    if (version > kPropBagVersion)
        return STG_E_OLDFORMAT;
    if (FAILED(hr = ReadLong(bag, u"_count", count)))
        return hr;
    std::vector<BYTE> bytes;
    for (LONG i = 0; i < count; ++i) {
        VARIANT chunk;
        if (FAILED(hr = ReadAs(bag, ChunkName(i).c_str(), VT_BSTR, chunk)))
            return hr;
        std::u16string text(chunk.bstrVal, SysStringLen(chunk.bstrVal));
        VariantClear(&chunk);
        if (FAILED(hr = DecodePropBagChunk(text, version, bytes)))
            return hr;
        ULONG written = 0;
        hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
        if (FAILED(hr) || written != bytes.size())
            return E_OUTOFMEMORY;
    }
    if (FAILED(hr = stream->Seek(0, STREAM_SEEK_SET, nullptr)))
        return hr;
    out = std::move(stream);
    return S_OK;
}
