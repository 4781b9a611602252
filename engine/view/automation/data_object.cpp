#include "engine/view/automation/data_object.h"

#include "engine/core/book/sheet.h"
#include "engine/core/window/print_dc.h"
#include "engine/view/automation/ole_control.h"
#include "engine/view/live_objects.h"
#include "engine/view/window_view.h"
#include "platform/clipboard.h"
#include "platform/globalmem.h"

#include <algorithm>
#include <cstring>
#include <new>

const IID IID_IWBBookWindowOption = {
    0x7F7670A4, 0x6C64, 0x4C78, {0xA4, 0x0F, 0xE5, 0x6D, 0x86, 0x52, 0xE4, 0x30}};

namespace {

// The class whose text names the private format.
const GUID kPrivateFormatClass = {
    0xFB8F0821, 0x0164, 0x101B, {0x84, 0xED, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};
constexpr CLIPFORMAT kOfferedFormats[] = {CF_TEXT};
constexpr WORD kBookWindowOptionBit = 0x80;

bool IsOffered(CLIPFORMAT format) {
    return std::find(std::begin(kOfferedFormats), std::end(kOfferedFormats), format) !=
           std::end(kOfferedFormats);
}

DWORD MediumOf(CLIPFORMAT format) {
    switch (format) {
    case CF_BITMAP:
    case CF_PALETTE:
        return TYMED_GDI;
    case CF_METAFILEPICT:
        return TYMED_MFPICT;
    case CF_ENHMETAFILE:
        return TYMED_ENHMF;
    default:
        return TYMED_HGLOBAL;
    }
}

} // namespace

// ---- The data object

CWBDataObject* CWBDataObject::Create(CWBWindowView* view) {
    return new (std::nothrow) CWBDataObject(view);
}

CWBDataObject::CWBDataObject(CWBWindowView* view) : m_view(view) {
    CWBLockModule();
}

CWBDataObject::~CWBDataObject() {
    delete m_advise;
    CWBUnlockModule();
}

void CWBDataObject::ViewGone() {
    SetControllingUnknown(nullptr);
    m_view = nullptr;
    InnerUnknown()->Release();
}

void* CWBDataObject::FindInterface(REFIID iid) {
    if (iid == IID_IDataObject)
        return static_cast<IDataObject*>(this);
    if (iid == IID_IWBBookWindowOption)
        return static_cast<IWBBookWindowOption*>(this);
    return nullptr;
}

CLIPFORMAT CWBDataObject::PrivateFormat() {
    if (m_privateFormat == 0)
        m_privateFormat = static_cast<CLIPFORMAT>(
            RegisterClipboardFormatA(GuidToString(kPrivateFormatClass).GetString()));
    return m_privateFormat;
}

HRESULT CWBDataObject::QueryGetData(FORMATETC* format) {
    return format != nullptr && IsOffered(format->cfFormat) ? S_OK : DV_E_FORMATETC;
}

HRESULT CWBDataObject::RenderSelectionText(HGLOBAL* text) {
    *text = nullptr;
    if (m_view == nullptr)
        return E_FAIL;
    const CWBSelection& selection = m_view->Selection();
    if (selection.ObjectCount() > 0)
        return S_OK; // drawing objects have no text
    if (selection.Ranges().GetCount() != 1 || m_view->GetSheet() == nullptr)
        return E_NOTIMPL;
    HGLOBAL rendered = m_view->GetSheet()->ExportTextToGlobal(selection.Ranges()[0], true, false);
    if (rendered == nullptr)
        return E_OUTOFMEMORY;
    *text = CopyGlobalBlock(rendered);
    GlobalFree(rendered);
    return *text != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT CWBDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
    if (HRESULT hr = QueryGetData(format); FAILED(hr))
        return hr;
    if ((format->tymed & TYMED_HGLOBAL) == 0)
        return DV_E_FORMATETC;
    if (medium == nullptr)
        return E_POINTER;
    medium->tymed = TYMED_HGLOBAL;
    medium->pUnkForRelease = nullptr;
    return RenderSelectionText(&medium->hGlobal);
}

HRESULT CWBDataObject::GetDataHere(FORMATETC* format, STGMEDIUM* medium) {
    if (m_view == nullptr || format == nullptr || medium == nullptr ||
        format->cfFormat != PrivateFormat() || medium->tymed != TYMED_ISTREAM ||
        medium->pstm == nullptr)
        return E_FAIL;
    return MoveState(true, medium->pstm);
}

HRESULT CWBDataObject::MoveState(bool save, HGlobalStream* stream) {
    IWBPersist* persist = nullptr;
    if (FAILED(OuterQueryInterface(IID_IWBPersist, reinterpret_cast<void**>(&persist))))
        return DV_E_FORMATETC;
    HRESULT hr = save ? persist->Save(stream) : persist->Load(stream);
    persist->Release();
    return hr;
}

HRESULT CWBDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) {
    return DATA_S_SAMEFORMATETC;
}

HRESULT CWBDataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) {
    if (m_view == nullptr || format == nullptr || medium == nullptr)
        return E_FAIL;
    if (format->cfFormat == PrivateFormat() && medium->tymed == TYMED_ISTREAM)
        return MoveState(false, medium->pstm);
    if (format->cfFormat != CF_TEXT || (medium->tymed & TYMED_HGLOBAL) == 0)
        return E_FAIL;
    HRESULT hr = E_FAIL;
    CWBSheet* sheet = m_view->GetSheet();
    const CWBRangeList& ranges = m_view->Selection().Ranges();
    auto* text = static_cast<const char*>(GlobalLock(medium->hGlobal));
    if (text != nullptr && sheet != nullptr && ranges.GetCount() > 0) {
        // The text ends at its first zero byte or at the block's end.
        size_t size = GlobalSize(medium->hGlobal);
        const void* zero = std::memchr(text, '\0', size);
        size_t length =
            zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - text) : size;
        const CWBRange& range = ranges[m_view->Selection().GetCurrentIndex()];
        LONG rows = 0, cols = 0;
        WBError error = sheet->ImportTextString(text, length, range.row1, range.col1, &rows, &cols,
                                                false, kWBMaxRow, kWBMaxCol);
        hr = error == WBERR_NONE ? S_OK : E_FAIL;
    }
    if (text != nullptr)
        GlobalUnlock(medium->hGlobal);
    if (release)
        ReleaseStgMedium(medium);
    return hr;
}

HRESULT CWBDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) {
    if (formats == nullptr)
        return E_POINTER;
    *formats = nullptr;
    if (direction != DATADIR_GET)
        return E_NOTIMPL;
    *formats = CWBFormatEnum::Create(this, 0);
    return *formats != nullptr ? S_OK : E_UNEXPECTED;
}

HRESULT CWBDataObject::DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink,
                               DWORD* connection) {
    if (connection != nullptr)
        *connection = 0;
    if (m_advise == nullptr)
        m_advise = new (std::nothrow) DataAdviseHolder;
    if (m_advise == nullptr)
        return E_OUTOFMEMORY;
    return m_advise->Advise(this, format, flags, sink, connection);
}

HRESULT CWBDataObject::DUnadvise(DWORD connection) {
    return m_advise != nullptr ? m_advise->Unadvise(connection) : OLE_E_NOCONNECTION;
}

HRESULT CWBDataObject::EnumDAdvise(IEnumSTATDATA** connections) {
    if (connections != nullptr)
        *connections = nullptr;
    return m_advise != nullptr ? OLE_E_ADVISENOTSUPPORTED : S_OK;
}

HRESULT CWBDataObject::GetOption(LONG* on) {
    if (on == nullptr)
        return E_POINTER;
    *on = m_view != nullptr && (m_view->BookWindow().flags & kBookWindowOptionBit) != 0 ? 1 : 0;
    return S_OK;
}

// ---- The format enumerator

CWBFormatEnum* CWBFormatEnum::Create(CWBDataObject* data, ULONG position) {
    return new (std::nothrow) CWBFormatEnum(data, position);
}

CWBFormatEnum::CWBFormatEnum(CWBDataObject* data, ULONG position)
    : m_data(data), m_position(position) {
    m_data->AddRef();
    CWBLockModule();
}

CWBFormatEnum::~CWBFormatEnum() {
    m_data->Release();
    CWBUnlockModule();
}

void* CWBFormatEnum::FindInterface(REFIID iid) {
    return iid == IID_IEnumFORMATETC ? static_cast<IEnumFORMATETC*>(this) : nullptr;
}

HRESULT CWBFormatEnum::Next(ULONG count, FORMATETC* formats, ULONG* fetched) {
    ULONG left = static_cast<ULONG>(std::size(kOfferedFormats)) - m_position;
    ULONG filled = std::min(count, left);
    for (ULONG i = 0; i < filled && formats != nullptr; ++i) {
        CLIPFORMAT format = kOfferedFormats[m_position + i];
        formats[i] = FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, MediumOf(format)};
    }
    m_position += filled;
    if (fetched != nullptr)
        *fetched = filled;
    return filled == count ? S_OK : S_FALSE;
}

HRESULT CWBFormatEnum::Skip(ULONG count) {
    ULONG left = static_cast<ULONG>(std::size(kOfferedFormats)) - m_position;
    m_position += std::min(count, left);
    return count <= left ? S_OK : S_FALSE;
}

HRESULT CWBFormatEnum::Reset() {
    m_position = 0;
    return S_OK;
}

HRESULT CWBFormatEnum::Clone(IEnumFORMATETC** copy) {
    if (copy == nullptr)
        return E_POINTER;
    *copy = Create(m_data, m_position);
    return *copy != nullptr ? S_OK : E_UNEXPECTED;
}
