// The workbook control's dispatch object: members found by name through
// the type information and called by DISPID through Invoke, which checks
// and converts the arguments against the member table, runs the member on
// the control's view and raises engine errors as automation exceptions.
#pragma once

#include "engine/view/automation/dispatch_owner.h"
#include "engine/view/ctrl_wnd.h"
#include "engine/view/fpu_mask.h"
#include "platform/com_object.h"

#include <array>
#include <iterator>

class CWBDispatch final : public IDispatch, public ComObjectBase {
public:
    // A dispatch object with one reference (on its inner unknown when
    // outer aggregates it). The control makes its view, or takes view (a
    // test's headless one); the first object of the process decides
    // whether calls mask the floating-point exceptions.
    static CWBDispatch* Create(CWBDispatchOwner& owner, CWBWindowView* view = nullptr,
                               IUnknown* outer = nullptr);

    HRESULT QueryInterface(REFIID iid, void** object) override {
        return OuterQueryInterface(iid, object);
    }
    ULONG AddRef() override { return OuterAddRef(); }
    ULONG Release() override { return OuterRelease(); }

    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                          DISPID* ids) override;
    HRESULT Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* exception, UINT* argError) override;

    // The engine error code as the call's result: S_OK for 0, else the
    // exception (DISP_E_EXCEPTION) filled into the running call's
    // EXCEPINFO, or E_UNEXPECTED while another raise is reading its texts.
    HRESULT RaiseError(WBError code);

    // Whether the process's calls mask the floating-point exceptions.
    static bool FpuGuardOn();

    CWBCtrl& Control() { return m_control; }
    CWBDispatchOwner& Owner() { return m_owner; }

    // The switches that members read and write: the event switches, each
    // gating one event of the control, and the control's own (members 1,
    // 53, 54 and 1430). A new control has them all on but 1430. False, and
    // no change, for a DISPID that is no switch.
    static bool IsSwitch(DISPID member);
    bool Switch(DISPID member) const;
    void SetSwitch(DISPID member, bool on);

private:
    CWBDispatch(CWBDispatchOwner& owner, IUnknown* outer);
    ~CWBDispatch() override = default;
    void* FindInterface(REFIID iid) override;
    // A text member read through Invoke, for the exception's texts; null
    // when it fails.
    BSTR ReadTextMember(DISPID id, const VARIANT* argument);

    static constexpr DISPID kSwitchMembers[] = {1,  51, 52, 53, 54, 55,  56,  57,  71,
                                                73, 74, 76, 77, 99, 102, 103, 1430};
    static constexpr size_t SwitchIndex(DISPID member) {
        for (size_t i = 0; i < std::size(kSwitchMembers); ++i)
            if (kSwitchMembers[i] == member)
                return i;
        return std::size(kSwitchMembers);
    }

    CWBDispatchOwner& m_owner;
    CWBCtrl m_control;
    std::array<bool, std::size(kSwitchMembers)> m_switches;
    EXCEPINFO* m_exception = nullptr; // the running call's, while one runs
};

// Masks the floating-point exceptions for a call when the guard is on and
// puts the host's word back on every way out.
class FpuCallGuard {
public:
    FpuCallGuard() : m_on(CWBDispatch::FpuGuardOn()) {
        if (m_on)
            m_saved = MaskFpuExceptions();
    }
    ~FpuCallGuard() {
        if (m_on)
            RestoreFpuExceptions(m_saved);
    }
    FpuCallGuard(const FpuCallGuard&) = delete;
    FpuCallGuard& operator=(const FpuCallGuard&) = delete;

private:
    bool m_on;
    unsigned m_saved = 0;
};
