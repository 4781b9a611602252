// The main frame's status bar as data: six panes, left to right, each with
// its indicator, whether it stretches, its width and its text. The frame
// shows them; the rules that fill them live here.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"

#include <array>

struct StatusPane {
    UINT indicator; // 0 for the panes without one
    bool stretch;
    int width;
    CString text;
};

class StatusPanes {
public:
    static constexpr int kCount = 6;
    static constexpr UINT kSoftwareId = 816;
    static constexpr UINT kUpdateStatus = 749;
    static constexpr UINT kSubmittedStatus = 737;
    static constexpr UINT kVersion = 708;
    // The update pane's width with and without its message.
    static constexpr int kUpdateWidthShown = 400;
    static constexpr int kUpdateWidthEmpty = 20;

    // The panes as the frame creates them.
    StatusPanes();

    const std::array<StatusPane, kCount>& Panes() const { return m_panes; }
    // The pane of an indicator; null for one the bar does not have.
    StatusPane* Find(UINT indicator);
    const StatusPane* Find(UINT indicator) const;

private:
    std::array<StatusPane, kCount> m_panes;
};

// The update pane's message while an update is available, else "".
CString UpdatePaneText(bool updateAvailable);
// The submitted pane of a return from the confirmation number (cell Q15 of
// its reference sheet) and the submission date (R15, a worksheet day number).
CString SubmittedPaneText(const CString& confirmation, double submittedOn);
// A date as "%b %d, %Y" with English month names ("Mar 31, 2025").
CString FormatPaneDate(double day);
