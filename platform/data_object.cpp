#include "platform/data_object.h"

#include <algorithm>

const IID IID_IDataObject = {
    0x0000010E, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IEnumFORMATETC = {
    0x00000103, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

void ReleaseStgMedium(STGMEDIUM* medium) {
    if (medium == nullptr)
        return;
    if (medium->pUnkForRelease != nullptr) {
        medium->pUnkForRelease->Release();
    } else if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal != nullptr) {
        GlobalFree(medium->hGlobal);
    } else if (medium->tymed == TYMED_ISTREAM) {
        delete medium->pstm;
    }
    medium->tymed = TYMED_NULL;
    medium->hGlobal = nullptr;
    medium->pUnkForRelease = nullptr;
}

DataAdviseHolder::~DataAdviseHolder() {
    for (Connection& c : m_connections)
        c.sink->Release();
}

HRESULT DataAdviseHolder::Advise(IDataObject*, FORMATETC* format, DWORD, IAdviseSink* sink,
                                 DWORD* connection) {
    if (connection != nullptr)
        *connection = 0;
    if (sink == nullptr || format == nullptr || connection == nullptr)
        return E_INVALIDARG;
    sink->AddRef();
    m_connections.push_back({m_next, *format, sink});
    *connection = m_next++;
    return S_OK;
}

HRESULT DataAdviseHolder::Unadvise(DWORD connection) {
    auto it = std::find_if(m_connections.begin(), m_connections.end(),
                           [&](const Connection& c) { return c.id == connection; });
    if (it == m_connections.end())
        return OLE_E_NOCONNECTION;
    IAdviseSink* sink = it->sink;
    m_connections.erase(it);
    sink->Release();
    return S_OK;
}

void DataAdviseHolder::SendOnDataChange(IDataObject*) {
    for (Connection& c : m_connections)
        c.sink->OnDataChange(&c.format, nullptr);
}
