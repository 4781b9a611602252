// Reference-counted objects with interfaces found by GUID, and the dispatch
// interface through which scripts call members by number. HRESULT values
// are the ones hosts know. An object may be aggregated: it then answers
// QueryInterface, AddRef and Release of its interfaces through the
// controlling (outer) object, and only its inner unknown counts its own
// life.
#pragma once

#include "platform/automation.h"
#include "platform/export.h"
#include "platform/guid.h"

using LCID = DWORD;
using REFIID = const IID&;

PLATFORM_API extern const IID IID_IUnknown;  // {00000000-0000-0000-C000-000000000046}
PLATFORM_API extern const IID IID_IDispatch; // {00020400-0000-0000-C000-000000000046}
PLATFORM_API extern const IID IID_NULL;

class IUnknown {
public:
    // *object gets the interface with one more reference, or null and
    // E_NOINTERFACE.
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

class ITypeInfo;

class IDispatch : public IUnknown {
public:
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) = 0;
    virtual HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                  DISPID* ids) = 0;
    virtual HRESULT Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                           VARIANT* result, EXCEPINFO* exception, UINT* argError) = 0;

protected:
    ~IDispatch() = default;
};

// The base of every object with interfaces: the reference count, the inner
// unknown and the controlling unknown. A derived class lists its
// interfaces in FindInterface and forwards its IUnknown methods to
// OuterQueryInterface, OuterAddRef and OuterRelease. It starts with one
// reference, held by its maker (through InnerUnknown when aggregated).
class PLATFORM_API ComObjectBase {
public:
    ComObjectBase(const ComObjectBase&) = delete;
    ComObjectBase& operator=(const ComObjectBase&) = delete;

    // The non-delegating unknown: the outer object keeps this one.
    IUnknown* InnerUnknown() { return &m_inner; }
    // The outer object, or the inner unknown when not aggregated.
    IUnknown* ControllingUnknown() const { return m_outer; }
    // A later aggregation, or its end (null: the inner unknown again). The
    // references held on the old controlling unknown are the caller's to
    // settle.
    void SetControllingUnknown(IUnknown* outer) { m_outer = outer != nullptr ? outer : &m_inner; }

    HRESULT OuterQueryInterface(REFIID iid, void** object) {
        return m_outer->QueryInterface(iid, object);
    }
    ULONG OuterAddRef() { return m_outer->AddRef(); }
    ULONG OuterRelease() { return m_outer->Release(); }

protected:
    // outer: the controlling unknown of an aggregate, or null.
    explicit ComObjectBase(IUnknown* outer = nullptr);
    virtual ~ComObjectBase();
    // The interface pointer for iid (IUnknown is answered already), not
    // counted; null when the object has none.
    virtual void* FindInterface(REFIID iid) = 0;

private:
    class Inner final : public IUnknown {
    public:
        explicit Inner(ComObjectBase& owner) : m_owner(owner) {}
        HRESULT QueryInterface(REFIID iid, void** object) override;
        ULONG AddRef() override;
        ULONG Release() override;

    private:
        ComObjectBase& m_owner;
    };

    Inner m_inner{*this};
    IUnknown* m_outer;
    ULONG m_refs = 1;
};
