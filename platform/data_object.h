// Data exchange with a container through a data object: the format and
// medium records, the data object and format enumerator interfaces, and
// the holder of the container's advise sinks. Only memory blocks and
// streams are media here; nothing touches the system clipboard.
#pragma once

#include "platform/com_object.h"
#include "platform/export.h"
#include "platform/hglobal_stream.h"

#include <vector>

using CLIPFORMAT = WORD;
struct DVTARGETDEVICE;

constexpr DWORD TYMED_NULL = 0;
constexpr DWORD TYMED_HGLOBAL = 1;
constexpr DWORD TYMED_FILE = 2;
constexpr DWORD TYMED_ISTREAM = 4;
constexpr DWORD TYMED_ISTORAGE = 8;
constexpr DWORD TYMED_GDI = 16;
constexpr DWORD TYMED_MFPICT = 32;
constexpr DWORD TYMED_ENHMF = 64;

constexpr DWORD DVASPECT_CONTENT = 1;
constexpr DWORD DATADIR_GET = 1;
constexpr DWORD DATADIR_SET = 2;

constexpr CLIPFORMAT CF_BITMAP = 2;
constexpr CLIPFORMAT CF_METAFILEPICT = 3;
constexpr CLIPFORMAT CF_PALETTE = 9;
constexpr CLIPFORMAT CF_ENHMETAFILE = 14;

constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064u);
constexpr HRESULT OLE_E_NOCONNECTION = static_cast<HRESULT>(0x80040004u);
constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = static_cast<HRESULT>(0x80040003u);
constexpr HRESULT DATA_S_SAMEFORMATETC = static_cast<HRESULT>(0x00040130u);

PLATFORM_API extern const IID IID_IDataObject;    // {0000010E-0000-0000-C000-000000000046}
PLATFORM_API extern const IID IID_IEnumFORMATETC; // {00000103-0000-0000-C000-000000000046}

struct FORMATETC {
    CLIPFORMAT cfFormat;
    DVTARGETDEVICE* ptd;
    DWORD dwAspect;
    LONG lindex;
    DWORD tymed;
};

// The medium of one exchange: a memory block or a stream. With no release
// object the receiver owns what it holds.
struct STGMEDIUM {
    DWORD tymed;
    union {
        HGLOBAL hGlobal;
        HGlobalStream* pstm;
    };
    IUnknown* pUnkForRelease;
};

// Frees the medium's block or stream (or releases its release object) and
// leaves it empty.
PLATFORM_API void ReleaseStgMedium(STGMEDIUM* medium);

class IAdviseSink : public IUnknown {
public:
    virtual void OnDataChange(FORMATETC* format, STGMEDIUM* medium) = 0;

protected:
    ~IAdviseSink() = default;
};

class IEnumFORMATETC : public IUnknown {
public:
    virtual HRESULT Next(ULONG count, FORMATETC* formats, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumFORMATETC** copy) = 0;

protected:
    ~IEnumFORMATETC() = default;
};

// The advise connections' enumerator is not offered: EnumDAdvise answers
// null.
class IEnumSTATDATA;

class IDataObject : public IUnknown {
public:
    virtual HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) = 0;
    virtual HRESULT GetDataHere(FORMATETC* format, STGMEDIUM* medium) = 0;
    virtual HRESULT QueryGetData(FORMATETC* format) = 0;
    virtual HRESULT GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) = 0;
    virtual HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) = 0;
    virtual HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) = 0;
    virtual HRESULT DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink,
                            DWORD* connection) = 0;
    virtual HRESULT DUnadvise(DWORD connection) = 0;
    virtual HRESULT EnumDAdvise(IEnumSTATDATA** connections) = 0;

protected:
    ~IDataObject() = default;
};

// The advise sinks a data object keeps for its containers.
class PLATFORM_API DataAdviseHolder {
public:
    DataAdviseHolder() = default;
    ~DataAdviseHolder();
    DataAdviseHolder(const DataAdviseHolder&) = delete;
    DataAdviseHolder& operator=(const DataAdviseHolder&) = delete;

    // Registers the sink (with a reference); *connection never 0.
    HRESULT Advise(IDataObject* source, FORMATETC* format, DWORD flags, IAdviseSink* sink,
                   DWORD* connection);
    // OLE_E_NOCONNECTION for a connection it does not hold.
    HRESULT Unadvise(DWORD connection);
    // Tells every sink the data changed (no medium is passed).
    void SendOnDataChange(IDataObject* source);

private:
    struct Connection {
        DWORD id;
        FORMATETC format;
        IAdviseSink* sink;
    };
    std::vector<Connection> m_connections;
    DWORD m_next = 1;
};
