#include "platform/com_object.h"

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

ComObjectBase::ComObjectBase(IUnknown* outer) : m_outer(outer != nullptr ? outer : &m_inner) {}

ComObjectBase::~ComObjectBase() = default;

HRESULT ComObjectBase::Inner::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr)
        return E_POINTER;
    // The inner unknown answers itself for IUnknown, so the outer object
    // can hold it apart from the delegating interfaces.
    void* found = iid == IID_IUnknown ? static_cast<IUnknown*>(this) : m_owner.FindInterface(iid);
    *object = found;
    if (found == nullptr)
        return E_NOINTERFACE;
    static_cast<IUnknown*>(found)->AddRef();
    return S_OK;
}

ULONG ComObjectBase::Inner::AddRef() {
    return ++m_owner.m_refs;
}

ULONG ComObjectBase::Inner::Release() {
    ULONG left = --m_owner.m_refs;
    if (left == 0)
        delete &m_owner;
    return left;
}
