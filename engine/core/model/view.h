// CWBView: the worksheet view as the core sees it. This holds what the
// selection reads and sets: the sheet shown, the selection-changed marks,
// the whole-row selection mode and the event report to the host. The
// sheets-and-books layer adds the rest of the view.
#pragma once

#include "platform/types.h"

class CWBSheet;

// Event codes reported to the host.
enum WBEventCode : UINT {
    WBEVENT_SEL_CHANGE = 1025,
};

class CWBView {
public:
    enum SelectionMarks : BYTE { kSelectionChanged = 0x01 };
    // The host's callback: the view's window, the event code, two values.
    using EventProc = LRESULT (*)(HWND window, UINT code, WPARAM wParam, LPARAM lParam);

    CWBView() = default;
    CWBView(const CWBView&) = delete;
    CWBView& operator=(const CWBView&) = delete;

    CWBSheet* GetSheet() const { return m_sheet; }
    void SetSheet(CWBSheet* sheet) { m_sheet = sheet; }
    bool IsRowSelectMode() const { return m_rowSelectMode; }
    void SetRowSelectMode(bool on) { m_rowSelectMode = on; }
    BYTE GetSelectionMarks() const { return m_selectionMarks; }
    void MarkSelectionChanged() { m_selectionMarks |= kSelectionChanged; }
    void ClearSelectionMarks() { m_selectionMarks = 0; }

    void Attach(HWND window) { m_window = window; }
    void SetEventProcess(EventProc proc) { m_eventProc = proc; }
    // Events 1025 to 1056 can be switched on one by one.
    void EnableEvent(UINT code, bool on);
    bool IsEventEnabled(UINT code) const;
    // Calls the host when a callback is set, the view is attached and the
    // event is enabled; otherwise 0.
    LRESULT FireEvent(UINT code, WPARAM wParam, LPARAM lParam);
    // Marks the selection changed and reports event 1025.
    void FireSelChange();

private:
    CWBSheet* m_sheet = nullptr;
    HWND m_window = nullptr;
    EventProc m_eventProc = nullptr;
    DWORD m_enabledEvents = 0;
    BYTE m_selectionMarks = 0;
    bool m_rowSelectMode = false;
};
