// The workbook control's dispatch in the engine's tests: an owner that a
// test sets into design mode or safe for scripting and that records the
// notifications, and a fixture that calls members by DISPID with
// arguments given in parameter order.
#pragma once

#include "dispatch_owner_stub.h"
#include "window_view_support.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/view/automation/wb_dispatch.h"
#include "engine/view/window_view.h"

#include <cstring>
#include <fenv.h>
#include <string>
#include <vector>

// The stub owner, also noting the floating-point exceptions unmasked
// while Invoke asks for the container's mode.
class TestOwner : public StubDispatchOwner {
public:
    bool IsDesignMode() override {
        exceptionsSeen = fegetexcept();
        return StubDispatchOwner::IsDesignMode();
    }
    int exceptionsSeen = -1;
};

// Argument values; texts are freed by the fixture.
inline VARIANT Long(LONG value) {
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}
inline VARIANT Short(SHORT value) {
    VARIANT v{};
    v.vt = VT_I2;
    v.iVal = value;
    return v;
}
inline VARIANT Bool(bool value) {
    VARIANT v{};
    v.vt = VT_BOOL;
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}
inline VARIANT Double(double value) {
    VARIANT v{};
    v.vt = VT_R8;
    v.dblVal = value;
    return v;
}
inline VARIANT Float(float value) {
    VARIANT v{};
    v.vt = VT_R4;
    v.fltVal = value;
    return v;
}
inline VARIANT Text(const std::u16string& text) {
    VARIANT v{};
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return v;
}
template <class T> VARIANT Ref(VARTYPE type, T* place) {
    VARIANT v{};
    v.vt = static_cast<VARTYPE>(VT_BYREF | type);
    v.byref = place;
    return v;
}
inline std::u16string TextOf(const VARIANT& v) {
    return v.vt == VT_BSTR ? std::u16string(v.bstrVal, SysStringLen(v.bstrVal)) : u"<not text>";
}

class DispatchTest : public WindowViewTest {
protected:
    void SetUp() override {
        WindowViewTest::SetUp();
        m_dispatch = CWBDispatch::Create(m_owner);
        ASSERT_NE(View(), nullptr);
    }
    void TearDown() override {
        m_dispatch->Release();
        VariantClear(&m_result);
        FreeException();
        WindowViewTest::TearDown();
    }

    // Invoke with args in parameter order (the put's value last, passed
    // as the named argument); the answer lands in m_result.
    HRESULT Call(DISPID id, WORD flags, std::vector<VARIANT> args = {}) {
        VariantClear(&m_result);
        FreeException();
        std::vector<VARIANT> reversed(args.rbegin(), args.rend());
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params{reversed.data(), &named, static_cast<UINT>(reversed.size()),
                          (flags & DISPATCH_PROPERTYPUT) != 0 ? 1u : 0u};
        m_argError = 0xFFFF;
        HRESULT hr = m_dispatch->Invoke(id, IID_NULL, 0, flags, &params, &m_result, &m_exception,
                                        &m_argError);
        for (VARIANT& v : args)
            VariantClear(&v);
        return hr;
    }
    HRESULT Get(DISPID id, std::vector<VARIANT> indexes = {}) {
        return Call(id, DISPATCH_PROPERTYGET, std::move(indexes));
    }
    HRESULT Put(DISPID id, std::vector<VARIANT> indexesAndValue) {
        return Call(id, DISPATCH_PROPERTYPUT, std::move(indexesAndValue));
    }
    HRESULT Method(DISPID id, std::vector<VARIANT> args = {}) {
        return Call(id, DISPATCH_METHOD, std::move(args));
    }
    void FreeException() {
        SysFreeString(m_exception.bstrSource);
        SysFreeString(m_exception.bstrDescription);
        std::memset(&m_exception, 0, sizeof m_exception);
    }

    CWBWindowView* View() { return m_dispatch->Control().View(); }
    CWBSheet& Sheet(int index = 0) { return *View()->GetBook()->GetSheet(index); }

    TestOwner m_owner;
    CWBDispatch* m_dispatch = nullptr;
    VARIANT m_result{};
    EXCEPINFO m_exception{};
    UINT m_argError = 0;
};
