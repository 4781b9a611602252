// What the main frame asks of an open return (its document with its child
// frame). The return document implements it; the frame keeps the open
// returns in the order they were opened.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"

class DetailsViewCore;

class OpenReturn {
public:
    virtual ~OpenReturn() = default;

    // The corporation's name (cell B2 of the reference sheet).
    virtual CString GetBusinessName() const = 0;
    // Whether the return has its worksheet pane, and a cell of its first
    // sheet (the reference sheet): displayed text and value.
    virtual bool HasDetailsView() const = 0;
    // The return's details view (its worksheet pane), null without one.
    virtual DetailsViewCore* GetDetailsView() const = 0;
    virtual CString GetRefCellText(long row, long col) const = 0;
    virtual double GetRefCellValue(long row, long col) const = 0;
    // Unsaved changes, as the update check from the menu asks.
    virtual bool IsChanged() const = 0;
    // Offers to save a changed return; TRUE when it may close.
    virtual BOOL SaveModifiedPrompt() = 0;
    // Marks the return as closing with the frame.
    virtual void SetClosing() = 0;
    // Makes the return's child frame the active one.
    virtual void Activate() = 0;
    // The error-arrow popup of the return's frame: hide it, or place it
    // again beside its cell when it is shown.
    virtual void HideArrow() = 0;
    virtual void PlaceArrowAgain() = 0;
    // The number of the return's Window-menu item (-1: none).
    virtual int GetWindowNumber() const = 0;
    virtual void SetWindowNumber(int number) = 0;
};
