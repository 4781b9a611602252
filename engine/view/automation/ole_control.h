// The workbook control a container embeds: the dispatch object scripts
// call, the view on the control's workbook, its persistence as a tagged
// stream or a property bag, the workbook file or shared book it names, and
// the events it fires to connected sinks. The container hands the control
// its site and, when it shows it, its window; the control lives on the
// container's user-interface thread.
#pragma once

#include "engine/core/book/wb_event_sink.h"
#include "engine/view/automation/dispatch_owner.h"
#include "engine/view/automation/wb_dispatch.h"
#include "platform/control_base.h"
#include "platform/hglobal_stream.h"
#include "platform/picture.h"

#include <string>

class CWBControlEvents;

// The private persistence interface's identifier, and the standard ones
// the control answers.
extern const IID IID_IWBPersist;
extern const IID IID_IObjectSafety;
extern const IID IID_ISupportErrorInfo;

// Moves the control's state through a stream (the view's data object uses
// it).
class IWBPersist : public IUnknown {
public:
    virtual HRESULT Load(HGlobalStream* stream) = 0;
    virtual HRESULT Save(HGlobalStream* stream) = 0;

protected:
    ~IWBPersist() = default;
};

// The safe-for-scripting switch containers set; once set it stays set for
// every control of the process.
class IObjectSafety : public IUnknown {
public:
    virtual HRESULT GetInterfaceSafetyOptions(REFIID, DWORD* supported, DWORD* enabled);
    virtual HRESULT SetInterfaceSafetyOptions(REFIID, DWORD mask, DWORD options);

protected:
    ~IObjectSafety() = default;
};
bool IsProcessSafeForScripting();

// Which of the control's interfaces leave error information.
class ISupportErrorInfo : public IUnknown {
public:
    virtual HRESULT InterfaceSupportsErrorInfo(REFIID iid) = 0;

protected:
    ~ISupportErrorInfo() = default;
};

// Property browsing in a designer: the control offers no display texts,
// pages or predefined values.
extern const IID IID_IPerPropertyBrowsing;
constexpr HRESULT PERPROP_E_NOPAGEAVAILABLE = static_cast<HRESULT>(0x80040200u);
class IPerPropertyBrowsing : public IUnknown {
public:
    virtual HRESULT GetDisplayString(DISPID, BSTR* text) {
        if (text != nullptr)
            *text = nullptr;
        return S_FALSE;
    }
    virtual HRESULT MapPropertyToPage(DISPID, CLSID*) { return PERPROP_E_NOPAGEAVAILABLE; }
    virtual HRESULT GetPredefinedStrings(DISPID, void* strings, void* cookies) {
        return strings == nullptr || cookies == nullptr ? E_POINTER : S_FALSE;
    }
    virtual HRESULT GetPredefinedValue(DISPID, DWORD, VARIANT*) { return S_FALSE; }

protected:
    ~IPerPropertyBrowsing() = default;
};

class CWBOleControl final : public ComObjectBase,
                            public ControlBase,
                            public CWBDispatchOwner,
                            public IWBPersist,
                            public IObjectSafety,
                            public ISupportErrorInfo,
                            public IPerPropertyBrowsing {
public:
    // The class factory's creation: a control of class clsid (anything
    // else: CLASS_E_CLASSNOTAVAILABLE), with one reference, sited on site.
    static HRESULT Create(const CLSID& clsid, IUnknown* outer, IControlSite* site,
                          CWBOleControl** made);

    HRESULT QueryInterface(REFIID iid, void** object) override {
        return OuterQueryInterface(iid, object);
    }
    ULONG AddRef() override { return OuterAddRef(); }
    ULONG Release() override { return OuterRelease(); }

    CWBDispatch& Dispatch() { return *m_dispatch; }
    CWBWindowView* View() const { return m_dispatch->Control().View(); }

    // Persistence: Load starts from InitNew; short reads give
    // STG_E_UNKNOWN, short writes STG_E_CANTSAVE.
    HRESULT InitNew();
    HRESULT Load(HGlobalStream* stream) override;
    HRESULT Save(HGlobalStream* stream) override;
    HRESULT LoadFromBag(IPropertyBag* bag);
    HRESULT SaveToBag(IPropertyBag* bag);

    HRESULT GetTypeInfoCount(UINT* count);
    HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info);
    // S_OK for the control's automation interface, S_FALSE for others.
    HRESULT InterfaceSupportsErrorInfo(REFIID iid) override;

    // The container's display name changed (-702; other ids do nothing).
    void AmbientChanged(DISPID id);
    // Paints the control into a container's DC at bounds (nothing while any
    // view prints): scaled from the control's size, framed with border
    // style 1 when the view has no window of the control's.
    void DrawInto(HDC dc, const RECT& bounds, DWORD aspect);
    // The window styles the control's window is made with.
    DWORD AdjustCreateStyles(DWORD styles);
    // The window the container shows the control in (null: none); the view
    // is attached to it.
    void SetControlWindow(HWND window);
    // Registers the control's window class ("VELD1.WndClass"), whose
    // procedure hands each message to the control the window was made for.
    static void RegisterWindowClass();
    // The window being made for the control: its messages reach
    // ControlWindowProc from now on (null: it has gone).
    void AdoptWindow(HWND window) { m_window = window; }
    // The control's window as a child of parent (the container's part of
    // in-place activation); null when it cannot be made.
    HWND CreateControlWindow(HWND parent, const RECT& place);
    // The in-place keyboard filter: S_OK when the control took the key
    // message (it went to the control's window or was dispatched to a
    // child), S_FALSE to let the container handle it.
    HRESULT PreTranslateMessage(MSG* message);
    // Messages of the control's window before the view's procedure: the
    // stock key and mouse events, design mode's refusal of input.
    LRESULT ControlWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Fires one of the stock mouse events (button negative: taken from the
    // key flags).
    void FireMouseEvent(DISPID id, SHORT button, WPARAM keyFlags, LPARAM position);
    // The process's live controls, newest first.
    CWBOleControl* NextLive() const { return m_next; }
    static CWBOleControl* FirstLive();

    // The dispatch's questions.
    bool IsDesignMode() override { return ControlBase::IsDesignMode(); }
    bool IsSafeForScripting() override { return IsProcessSafeForScripting(); }
    void OnPropertyChanged(DISPID id) override { SendPropertyChanged(id); }
    void RefreshDisplay() override;
    HWND ControlWindow() override { return m_window; }
    bool IsEnabled() override { return m_enabled; }
    void SetEnabled(bool enabled) override;
    LONG BorderStyle() override { return m_borderStyle; }
    void SetBorderStyle(LONG style) override;
    BSTR FileName() override;
    HRESULT SetFileName(BSTR name) override;
    BSTR ShareName() override;
    HRESULT SetShareName(BSTR name) override;
    HRESULT RunVerb(LONG verb) override;
    void RereadUserMode() override { ControlBase::RereadUserMode(); }
    IDispatch* MouseIcon() override;
    HRESULT SetMouseIcon(IDispatch* picture) override;
    // The cursor made from the mouse icon (null: none).
    HCURSOR MouseCursor() const { return m_cursor; }

    // What the event sink asks of the control.
    void InvalidateControl(const RECT* rect);
    void TakeFocus();
    void OnFirstChange();

private:
    explicit CWBOleControl(IUnknown* outer);
    ~CWBOleControl() override;
    void* FindInterface(REFIID iid) override;

    HRESULT LoadRecords(HGlobalStream* stream);
    HRESULT SaveRecords(HGlobalStream* stream);
    // Shares the book of the first other live control whose file name (or
    // share name) is name: the engine error, or -1 when none has it.
    WBError ShareWithNamed(const std::u16string& name, bool byShareName);
    HRESULT LoadFile(const std::string& path);
    HRESULT ProbeFile(const std::string& path);
    std::string BookName() const;
    // Lets go of the mouse-icon picture and the cursor made from it.
    void ReleasePicture();
    void MakeCursor();
    bool ReadDisplayName();

    CWBDispatch* m_dispatch = nullptr;
    CWBControlEvents* m_events = nullptr;
    HWND m_window = nullptr;
    bool m_hasDisplayName = false;
    std::string m_displayName;
    std::u16string m_fileName;  // empty: none
    std::u16string m_shareName; // empty: none
    bool m_enabled = true;
    LONG m_borderStyle = 1;
    IPicture* m_picture = nullptr;
    HCURSOR m_cursor = nullptr;
    CWBOleControl* m_prev = nullptr;
    CWBOleControl* m_next = nullptr;
};
