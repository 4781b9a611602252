// The objects that members of the workbook control hand out: a rectangle,
// a find-and-replace search over a cell range, and an additional view on
// the control's workbook. Each is an automation object of its own with
// the control's safety switch; none answers ISupportErrorInfo.
#pragma once

#include "engine/view/automation/ole_control.h"

#include <string>

class CWBSheet;

extern const IID IID_IVELDRect;        // {67F88140-0BC8-4041-B023-A2DA67BA72BA}
extern const IID IID_IVELDFindReplace; // {67F88147-...}
extern const IID IID_IVELDBookView;    // {67F88132-...}

// An automation object whose members are described by the type library's
// description of its interface. Invoke calls InvokeMember.
class CWBAutomationObject : public IDispatch, public IObjectSafety, public ComObjectBase {
public:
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

protected:
    explicit CWBAutomationObject(const IID& iid);
    ~CWBAutomationObject() override;
    void* FindInterface(REFIID iid) override;
    // The member's answer into result (already VT_EMPTY); DISP_E_MEMBERNOTFOUND
    // for an id the interface has not.
    virtual HRESULT InvokeMember(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result) = 0;
    // The engine error as this object's failure: the HRESULT, and the
    // thread's error information with the error's text.
    HRESULT RaiseError(WBError code);

private:
    const IID& m_iid;
};

class CWBRectResult final : public CWBAutomationObject {
public:
    // Null when it cannot be allocated.
    static CWBRectResult* Create(LONG left, LONG top, LONG width, LONG height);

    LONG Top() const { return m_top; }
    LONG Left() const { return m_left; }
    LONG Bottom() const { return m_top + m_height; }
    LONG Right() const { return m_left + m_width; }
    LONG Height() const { return m_height; }
    LONG Width() const { return m_width; }

private:
    CWBRectResult(LONG left, LONG top, LONG width, LONG height)
        : CWBAutomationObject(IID_IVELDRect), m_left(left), m_top(top), m_width(width),
          m_height(height) {}
    HRESULT InvokeMember(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result) override;

    LONG m_left, m_top, m_width, m_height;
};

class CWBFindReplace final : public CWBAutomationObject {
public:
    // A search of the 0-based range (in order) of the view's 0-based sheet;
    // null when it cannot be allocated.
    static CWBFindReplace* Create(const std::string& text, CWBWindowView* view, int sheet,
                                  LONG row1, LONG col1, LONG row2, LONG col2, WORD flags);

    HRESULT FindNext(VARIANT_BOOL* found);
    HRESULT Replace(BSTR replacement);
    HRESULT Row(LONG* row);
    HRESULT Col(LONG* col);

    // The process's latest search, which holds a reference of its own.
    static void SetLatest(CWBFindReplace* search);
    static CWBFindReplace* Latest();
    static void ReleaseLatest();

private:
    CWBFindReplace(const std::string& text, CWBWindowView* view, int sheet, LONG row1, LONG col1,
                   LONG row2, LONG col2, WORD flags);
    HRESULT InvokeMember(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result) override;
    // The sheet searched, while its view lives and still shows it.
    CWBSheet* SearchedSheet(CWBWindowView** view) const;

    std::string m_text;
    LONG m_viewId; // the view is followed by its number: it may go first
    int m_sheet;
    LONG m_row1, m_col1, m_row2, m_col2;
    WORD m_flags;
    bool m_first = true;
    LONG m_row, m_col;
};

// A second view on a control's workbook, scripted through the control's
// own members; never in design mode, without a window, and it sends no
// property notifications.
class CWBBookView final : public ComObjectBase, public CWBDispatchOwner, public IObjectSafety {
public:
    // A view on an empty workbook; null when it cannot be made.
    static CWBBookView* Create();

    HRESULT QueryInterface(REFIID iid, void** object) override {
        return OuterQueryInterface(iid, object);
    }
    ULONG AddRef() override { return OuterAddRef(); }
    ULONG Release() override { return OuterRelease(); }

    CWBDispatch& Dispatch() { return *m_dispatch; }

    bool IsDesignMode() override { return false; }
    bool IsSafeForScripting() override { return IsProcessSafeForScripting(); }
    void OnPropertyChanged(DISPID) override {}
    void RefreshDisplay() override {}
    HWND ControlWindow() override { return nullptr; }
    bool IsEnabled() override { return true; }
    void SetEnabled(bool) override {}
    LONG BorderStyle() override { return 0; }
    void SetBorderStyle(LONG) override {}
    BSTR FileName() override { return nullptr; }
    HRESULT SetFileName(BSTR) override { return E_NOTIMPL; }
    BSTR ShareName() override { return nullptr; }
    HRESULT SetShareName(BSTR) override { return E_NOTIMPL; }
    HRESULT RunVerb(LONG) override { return S_OK; }
    void RereadUserMode() override {}

private:
    CWBBookView();
    ~CWBBookView() override;
    void* FindInterface(REFIID iid) override;

    CWBDispatch* m_dispatch = nullptr;
};
