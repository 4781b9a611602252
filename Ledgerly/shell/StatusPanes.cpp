#include "Ledgerly/shell/StatusPanes.h"

#include "Ledgerly/Product.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "platform/oledatetime.h"

StatusPanes::StatusPanes()
    : m_panes{{
          {0, true, 280, ""},
          {kSoftwareId, false, 100, "Software ID: " + GetSoftwareId()},
          {kUpdateStatus, false, kUpdateWidthEmpty, ""},
          {kSubmittedStatus, false, 290, ""},
          {kVersion, true, 105, CString("Version: ") + product::kBuildNumber},
          {0, true, 60, ""},
      }} {}

StatusPane* StatusPanes::Find(UINT indicator) {
    for (StatusPane& pane : m_panes)
        if (indicator != 0 && pane.indicator == indicator)
            return &pane;
    return nullptr;
}

const StatusPane* StatusPanes::Find(UINT indicator) const {
    return const_cast<StatusPanes*>(this)->Find(indicator);
}

CString UpdatePaneText(bool updateAvailable) {
    return updateAvailable ? CString("Update available!!!  Restart ") + product::kProductName +
                                 " or click Help>Check for Updates"
                           : CString();
}

CString SubmittedPaneText(const CString& confirmation, double submittedOn) {
    if (confirmation.IsEmpty())
        return "This return has not been submitted electronically.";
    return "Submitted on " + FormatPaneDate(submittedOn) + ", Confirmation #: " + confirmation;
}

CString FormatPaneDate(double day) {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const COleDateTime date(day);
    if (date.GetStatus() != COleDateTime::valid)
        return CString();
    CString text;
    text.Format("%s %02d, %d", kMonths[date.GetMonth() - 1], date.GetDay(), date.GetYear());
    return text;
}
