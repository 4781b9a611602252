#include "platform/picture.h"

#include "platform/byte_order.h"

#include <new>
#include <string>
#include <string_view>
#include <vector>

const IID IID_IPicture = {
    0x7BF80980, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};

namespace {

// Icons above this size are not read from a stream.
constexpr DWORD kMaxIconFileBytes = 4u << 20;

class PictureObject final : public IPicture, public ComObjectBase {
public:
    PictureObject(HICON icon, bool own) : m_icon(icon), m_own(own) {}

    HRESULT QueryInterface(REFIID iid, void** object) override {
        return OuterQueryInterface(iid, object);
    }
    ULONG AddRef() override { return OuterAddRef(); }
    ULONG Release() override { return OuterRelease(); }
    HRESULT GetTypeInfoCount(UINT* count) override {
        if (count == nullptr)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT get_Handle(HICON* icon) override {
        if (icon == nullptr)
            return E_POINTER;
        *icon = m_icon;
        return S_OK;
    }
    HRESULT get_Type(SHORT* type) override {
        if (type == nullptr)
            return E_POINTER;
        *type = m_icon != nullptr ? PICTYPE_ICON : PICTYPE_NONE;
        return S_OK;
    }
    HRESULT Save(HGlobalStream* stream) override {
        std::vector<BYTE> file = m_icon != nullptr ? SaveIconFile(m_icon) : std::vector<BYTE>();
        std::string length;
        byte_order::PutLE32(length, static_cast<uint32_t>(file.size()));
        ULONG written = 0;
        if (FAILED(stream->Write(length.data(), 4, &written)) || written != 4)
            return STG_E_CANTSAVE;
        if (!file.empty() &&
            (FAILED(stream->Write(file.data(), static_cast<ULONG>(file.size()), &written)) ||
             written != file.size()))
            return STG_E_CANTSAVE;
        return S_OK;
    }

private:
    ~PictureObject() override {
        if (m_own && m_icon != nullptr)
            DestroyIcon(m_icon);
    }
    void* FindInterface(REFIID iid) override {
        return iid == IID_IPicture || iid == IID_IDispatch ? static_cast<IPicture*>(this) : nullptr;
    }

    HICON m_icon;
    bool m_own;
};

HRESULT Hand(PictureObject* picture, REFIID iid, void** out) {
    HRESULT hr = picture->QueryInterface(iid, out);
    picture->Release();
    return hr;
}

} // namespace

HRESULT OleCreatePictureIndirect(const PICTDESC* desc, REFIID iid, BOOL own, void** picture) {
    if (picture == nullptr)
        return E_POINTER;
    *picture = nullptr;
    HICON icon = nullptr;
    if (desc != nullptr) {
        if (desc->picType == static_cast<UINT>(PICTYPE_ICON))
            icon = desc->hicon;
        else if (desc->picType != static_cast<UINT>(PICTYPE_NONE))
            return E_INVALIDARG;
    }
    auto* object = new (std::nothrow) PictureObject(icon, own != FALSE);
    return object != nullptr ? Hand(object, iid, picture) : E_OUTOFMEMORY;
}

HRESULT OleLoadPicture(HGlobalStream* stream, LONG, BOOL, REFIID iid, void** picture) {
    if (picture == nullptr)
        return E_POINTER;
    *picture = nullptr;
    char length[4];
    ULONG read = 0;
    if (stream == nullptr || FAILED(stream->Read(length, 4, &read)) || read != 4)
        return E_FAIL;
    const DWORD size = byte_order::GetLE32(std::string_view(length, 4), 0);
    ULONGLONG position = 0;
    stream->Seek(0, STREAM_SEEK_CUR, &position);
    if (size > kMaxIconFileBytes || size > stream->GetSize() - position)
        return E_FAIL;
    HICON icon = nullptr;
    if (size > 0) {
        std::vector<BYTE> file(size);
        if (FAILED(stream->Read(file.data(), size, &read)) || read != size)
            return E_FAIL;
        icon = LoadIconFile(file.data(), file.size());
        if (icon == nullptr)
            return E_FAIL;
    }
    auto* object = new (std::nothrow) PictureObject(icon, true);
    if (object == nullptr) {
        if (icon != nullptr)
            DestroyIcon(icon);
        return E_OUTOFMEMORY;
    }
    return Hand(object, iid, picture);
}
