// What the workbook control's dispatch asks of the object that holds it
// (the control object, or a test's owner): the container's mode, the
// safe-for-scripting state, and the notifications and refreshes that
// members send.
#pragma once

#include "platform/automation.h"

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

protected:
    ~CWBDispatchOwner() = default;
};
