// What a control embedded in a container stands on: the container's site
// (its ambient properties, the extent it grants, the notifications it
// hears), the dirty flag, and the event sinks that scripts connect. The
// control is handed its site and window by the container directly; there
// is no in-place activation, registration or class factory here.
#pragma once

#include "platform/com_object.h"
#include "platform/export.h"

#include <vector>

constexpr DISPID DISPID_AMBIENT_DISPLAYNAME = -702;
constexpr DISPID DISPID_AMBIENT_USERMODE = -709;

constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
constexpr HRESULT OLEOBJ_S_INVALIDVERB = static_cast<HRESULT>(0x00040180u);
constexpr HRESULT CTL_E_FILEALREADYEXISTS = static_cast<HRESULT>(0x800A003Au);
constexpr HRESULT CTL_E_BADFILENAME = static_cast<HRESULT>(0x800A0040u);

// The container's side of one embedded control.
class IControlSite {
public:
    // The ambient property's value (a failure when the container has none).
    virtual HRESULT GetAmbientProperty(DISPID id, VARIANT* value) = 0;
    // The control asks for a new extent in pixels; false refuses it.
    virtual bool RequestExtent(LONG width, LONG height) = 0;
    // A property of the control changed (DISPID_UNKNOWN: all of them).
    virtual void OnPropertyChanged(DISPID id) = 0;

protected:
    ~IControlSite() = default;
};

// One event: its DISPID and the types of its arguments in order.
struct EventDescriptor {
    DISPID id;
    UINT count;
    const VARTYPE* types;
};

class PLATFORM_API ControlBase {
public:
    ControlBase() = default;
    ControlBase(const ControlBase&) = delete;
    ControlBase& operator=(const ControlBase&) = delete;

    void SetClientSite(IControlSite* site);
    IControlSite* ClientSite() const { return m_site; }
    // The container's ambient property; E_FAIL without a site.
    HRESULT GetAmbient(DISPID id, VARIANT* value);
    // The container's user mode, read once and kept until RereadUserMode;
    // a failed read counts as user mode.
    bool IsDesignMode();
    void RereadUserMode();

    // The extent in pixels, when the site grants it (without a site it is
    // kept as asked).
    bool SetControlSize(LONG width, LONG height);
    SIZE ControlSize() const { return m_extent; }
    void SendPropertyChanged(DISPID id);
    void SetDirty(bool dirty) { m_dirty = dirty; }
    bool IsDirty() const { return m_dirty; }

    // The event sinks: a cookie (never 0) for each one connected, which
    // holds a reference until it is disconnected.
    DWORD ConnectSink(IDispatch* sink);
    bool DisconnectSink(DWORD cookie);
    // Calls every connected sink's Invoke with the event's DISPID and
    // arguments, given in the descriptor's order and types.
    void FireEvent(const EventDescriptor& event, VARIANT* args);

protected:
    ~ControlBase();

private:
    struct Connection {
        DWORD cookie;
        IDispatch* sink;
    };
    IControlSite* m_site = nullptr;
    int m_userMode = -1; // -1 until read
    SIZE m_extent{0, 0};
    bool m_dirty = false;
    std::vector<Connection> m_sinks;
    DWORD m_nextCookie = 1;
};
