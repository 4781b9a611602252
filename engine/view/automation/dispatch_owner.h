// What the workbook control's dispatch asks of the object that holds it
// (the control object, or a test's owner): the container's mode, the
// safe-for-scripting state, the notifications and refreshes that members
// send, and the members the control object serves itself.
#pragma once

#include "platform/automation.h"
#include "platform/com_object.h"
#include "platform/types.h"

class CWBDispatchOwner {
public:
    // The container's ambient user mode is off (a failed read counts as
    // user mode).
    virtual bool IsDesignMode() = 0;
    // The container asked the control to be safe for scripting.
    virtual bool IsSafeForScripting() = 0;
    // A put of a member that notifies changed the property id.
    virtual void OnPropertyChanged(DISPID id) = 0;
    // The control's display after a refresh of its view.
    virtual void RefreshDisplay() = 0;

    // The control's window (null without one).
    virtual HWND ControlWindow() = 0;
    // The enabled flag and the border style (0 or 1); the setters also
    // bring the window in line.
    virtual bool IsEnabled() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual LONG BorderStyle() = 0;
    virtual void SetBorderStyle(LONG style) = 0;
    // The file name and the share name: a new text, or null when none. The
    // setters share or load the named book and answer the result.
    virtual BSTR FileName() = 0;
    virtual HRESULT SetFileName(BSTR name) = 0;
    virtual BSTR ShareName() = 0;
    virtual HRESULT SetShareName(BSTR name) = 0;
    // The control's verb request (2 re-reads the container's user mode and
    // announces every property changed).
    virtual HRESULT RunVerb(LONG verb) = 0;
    // Reads the container's user mode again.
    virtual void RereadUserMode() = 0;
    // The mouse-icon picture (member -522): a new reference, or null for an
    // owner that keeps none. The setter takes an icon or an empty picture
    // and answers DISP_E_TYPEMISMATCH for anything else.
    virtual IDispatch* MouseIcon() { return nullptr; }
    virtual HRESULT SetMouseIcon(IDispatch*) { return DISP_E_TYPEMISMATCH; }

protected:
    ~CWBDispatchOwner() = default;
};
