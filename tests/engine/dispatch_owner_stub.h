// An owner of the control's dispatch for tests and fuzzing: its states are
// plain fields, and it counts what it is told.
#pragma once

#include "engine/view/automation/dispatch_owner.h"

#include <string>
#include <vector>

// Tests set the fields directly to choose what the control sees, and read them back afterwards.
// Property ids and verbs are kept in the order they arrived, so repeats and order can be checked.
class StubDispatchOwner : public CWBDispatchOwner {
public:
    bool IsDesignMode() override { return design; }
    bool IsSafeForScripting() override { return safe; }
    void OnPropertyChanged(DISPID id) override { changed.push_back(id); }
    void RefreshDisplay() override { ++refreshes; }
    HWND ControlWindow() override { return window; }
    bool IsEnabled() override { return enabled; }
    void SetEnabled(bool on) override { enabled = on; }
    LONG BorderStyle() override { return borderStyle; }
    void SetBorderStyle(LONG style) override { borderStyle = style; }
    BSTR FileName() override { return Copy(fileName); }
    HRESULT SetFileName(BSTR name) override { return Store(fileName, name); }
    BSTR ShareName() override { return Copy(shareName); }
    HRESULT SetShareName(BSTR name) override { return Store(shareName, name); }
    HRESULT RunVerb(LONG verb) override {
        // Each verb is accepted, whatever its number.
        verbs.push_back(verb);
        return S_OK;
    }
    void RereadUserMode() override { ++userModeReads; }

    bool design = false;
    bool safe = false;
    HWND window = nullptr;
    bool enabled = true;
    LONG borderStyle = 1;
    std::u16string fileName;
    std::u16string shareName;
    std::vector<DISPID> changed;
    std::vector<LONG> verbs;
    int refreshes = 0;
    int userModeReads = 0;

private:
    // Hands out a fresh string that the caller must free, so the field is untouched by it. Empty
    // text becomes a null BSTR, which by convention means the same.
    static BSTR Copy(const std::u16string& text) {
        return text.empty() ? nullptr
                            : SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    }
    // SysStringLen answers 0 for null, so a null name empties the field. Copying by length keeps
    // embedded zero characters.
    static HRESULT Store(std::u16string& place, BSTR text) {
        place.assign(text != nullptr ? text : u"", SysStringLen(text));
        return S_OK;
    }
};
