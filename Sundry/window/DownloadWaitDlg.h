// The waiting window around the update's download (template 23118):
// "Downloading files, please wait ..." over a line with the downloader's
// latest status.
#pragma once

#include "platform/cstring.h"
#include "platform/wx/controls/dialog.h"

class wxStaticText;

namespace sundry::internal {

class CDownloadWaitDlg : public CDialog {
public:
    enum ControlId { IDC_STATUS = 1000 };

    BOOL Create(UINT templateId, CWnd* parent) override;
    // Shows the text and paints it at once: the download holds the thread.
    void SetStatus(const CString& status);

private:
    wxStaticText* m_status = nullptr;
};

} // namespace sundry::internal
