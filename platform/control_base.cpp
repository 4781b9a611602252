#include "platform/control_base.h"

#include <algorithm>
#include <cassert>

ControlBase::~ControlBase() {
    for (Connection& c : m_sinks)
        c.sink->Release();
}

void ControlBase::SetClientSite(IControlSite* site) {
    m_site = site;
    m_userMode = -1;
}

HRESULT ControlBase::GetAmbient(DISPID id, VARIANT* value) {
    VariantInit(value);
    return m_site != nullptr ? m_site->GetAmbientProperty(id, value) : E_FAIL;
}

bool ControlBase::IsDesignMode() {
    if (m_userMode < 0)
        RereadUserMode();
    return m_userMode == 0;
}

void ControlBase::RereadUserMode() {
    VARIANT value;
    m_userMode = 1;
    if (SUCCEEDED(GetAmbient(DISPID_AMBIENT_USERMODE, &value)) &&
        SUCCEEDED(VariantChangeType(&value, &value, 0, VT_BOOL)))
        m_userMode = value.boolVal != 0 ? 1 : 0;
    VariantClear(&value);
}

bool ControlBase::SetControlSize(LONG width, LONG height) {
    if (m_site != nullptr && !m_site->RequestExtent(width, height))
        return false;
    m_extent = SIZE{width, height};
    return true;
}

void ControlBase::SendPropertyChanged(DISPID id) {
    if (m_site != nullptr)
        m_site->OnPropertyChanged(id);
}

DWORD ControlBase::ConnectSink(IDispatch* sink) {
    if (sink == nullptr)
        return 0;
    sink->AddRef();
    m_sinks.push_back({m_nextCookie, sink});
    return m_nextCookie++;
}

bool ControlBase::DisconnectSink(DWORD cookie) {
    auto it = std::find_if(m_sinks.begin(), m_sinks.end(),
                           [&](const Connection& c) { return c.cookie == cookie; });
    if (it == m_sinks.end())
        return false;
    IDispatch* sink = it->sink;
    m_sinks.erase(it);
    sink->Release();
    return true;
}

void ControlBase::FireEvent(const EventDescriptor& event, VARIANT* args) {
    // Invoke takes the arguments last first.
    std::vector<VARIANT> reversed(args, args + event.count);
    std::reverse(reversed.begin(), reversed.end());
    for (UINT i = 0; i < event.count; ++i)
        assert(args[i].vt == event.types[i]);
    DISPPARAMS params{reversed.data(), nullptr, event.count, 0};
    // A handler may disconnect sinks: walk a counted copy of the list.
    std::vector<IDispatch*> sinks;
    for (Connection& c : m_sinks) {
        c.sink->AddRef();
        sinks.push_back(c.sink);
    }
    for (IDispatch* sink : sinks) {
        sink->Invoke(event.id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
        sink->Release();
    }
}
