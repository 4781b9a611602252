// A host's property bag kept in memory, for the control's persistence tests.
#pragma once

#include "platform/automation.h"

#include <map>
#include <string>

// The map owns its VARIANTs: values are copied in and out, and the destructor frees them, so no
// string is shared with the caller.
class MemoryPropertyBag : public IPropertyBag {
public:
    ~MemoryPropertyBag() override {
        for (auto& [name, value] : m_values)
            VariantClear(&value);
    }
    HRESULT Read(LPCOLESTR name, VARIANT* value, void*) override {
        auto it = m_values.find(name);
        if (it == m_values.end())
            return E_INVALIDARG;
        // VariantCopy clears its target first, so a caller's uninitialized VARIANT has to be made
        // empty before the copy.
        VariantInit(value);
        return VariantCopy(value, &it->second);
    }
    HRESULT Write(LPCOLESTR name, VARIANT* value) override {
        // The check comes before the map is touched, so a failed write adds no entry. PutText and
        // PutLong go through here and use up writes too.
        if (writesLeft == 0)
            return E_FAIL;
        --writesLeft;
        VARIANT& slot = m_values[name];
        return VariantCopy(&slot, value);
    }
    void PutText(const std::u16string& name, const std::u16string& text) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        Write(name.c_str(), &v);
        VariantClear(&v);
    }
    void PutLong(const std::u16string& name, LONG value) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_I4;
        v.lVal = value;
        Write(name.c_str(), &v);
    }
    std::u16string Text(const std::u16string& name) const {
        // A missing name throws, and the value must have been stored as a string.
        const VARIANT& v = m_values.at(name);
        return std::u16string(v.bstrVal, SysStringLen(v.bstrVal));
    }
    LONG Long(const std::u16string& name) const { return m_values.at(name).lVal; }

    int writesLeft = 1 << 30; // a host that fails after this many writes

private:
    std::map<std::u16string, VARIANT> m_values;
};
