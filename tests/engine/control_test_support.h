// The workbook control in the engine's tests: a container site whose user
// mode and display name a test sets, a sink that records the events the
// control fires, and a fixture that makes controls on that site.
#pragma once

#include "window_view_support.h"

#include "engine/view/automation/ole_control.h"
#include "engine/view/automation/type_library.h"
#include "engine/view/iface_cells.h"
#include "platform/control_base.h"

#include <string>
#include <vector>

class TestContainerSite : public IControlSite {
public:
    HRESULT GetAmbientProperty(DISPID id, VARIANT* value) override {
        if (id == DISPID_AMBIENT_USERMODE) {
            value->vt = VT_BOOL;
            value->boolVal = design ? 0 : -1;
            return S_OK;
        }
        if (id == DISPID_AMBIENT_DISPLAYNAME && !displayName.empty()) {
            value->vt = VT_BSTR;
            value->bstrVal =
                SysAllocStringLen(displayName.data(), static_cast<UINT>(displayName.size()));
            return S_OK;
        }
        return E_FAIL;
    }
    bool RequestExtent(LONG, LONG) override { return grantExtent; }
    void OnPropertyChanged(DISPID id) override { changed.push_back(id); }

    bool design = false;
    bool grantExtent = true;
    std::u16string displayName;
    std::vector<DISPID> changed;
};

// One fired event: its DISPID and its arguments as numbers or texts, in
// the event's order.
struct FiredEvent {
    DISPID id;
    std::vector<LONG> numbers;
    std::u16string text;
};

class EventRecorder final : public IDispatch {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                   UINT*) override {
        FiredEvent event{id, {}, {}};
        for (UINT i = params->cArgs; i-- > 0;) {
            VARIANT& v = params->rgvarg[i];
            switch (v.vt) {
            case VT_I2:
                event.numbers.push_back(v.iVal);
                break;
            case VT_I4:
                event.numbers.push_back(v.lVal);
                break;
            case VT_BYREF | VT_I2:
                event.numbers.push_back(*v.piVal);
                if (onShortRef)
                    onShortRef(v.piVal);
                break;
            case VT_BYREF | VT_BSTR:
                event.text.assign(*v.pbstrVal, SysStringLen(*v.pbstrVal));
                break;
            default:
                ADD_FAILURE() << "argument type " << v.vt;
            }
        }
        events.push_back(event);
        return S_OK;
    }
    std::vector<DISPID> Ids() const {
        std::vector<DISPID> ids;
        for (const FiredEvent& e : events)
            ids.push_back(e.id);
        return ids;
    }

    ULONG refs = 1;
    std::vector<FiredEvent> events;
    std::function<void(SHORT*)> onShortRef; // a handler changing a key
};

class ControlTest : public WindowViewTest {
protected:
    void TearDown() override {
        for (CWBOleControl* control : m_controls)
            control->Release();
        WindowViewTest::TearDown();
    }
    CWBOleControl* MakeControl() {
        CWBOleControl* control = nullptr;
        EXPECT_EQ(CWBOleControl::Create(kBookClassId, nullptr, &m_site, &control), S_OK);
        m_controls.push_back(control);
        return control;
    }
    static std::string CellText(CWBOleControl* control, LONG row, LONG col) {
        char text[256] = {};
        GetEditTextRC(control->View(), row, col, text, sizeof text);
        return text;
    }
    static BSTR Bstr(const std::u16string& text) {
        return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    }

    TestContainerSite m_site;
    EventRecorder m_sink; // outlives the controls connected to it
    std::vector<CWBOleControl*> m_controls;
};
