// Centring windows on the screen and the modeless wait dialog.
#include "Sundry/WindowHelpers.h"
#include "platform/wx/controls/dialog.h"

#include <algorithm>

namespace sundry {

void MoveToCenter(CWnd* window, int width, int height) {
    if (!window)
        return;
    if (width == 0 || height == 0) {
        const wxSize size = window->GetSize();
        width = size.x;
        height = size.y;
    }
    int screenWidth = 0, screenHeight = 0;
    GetDesktopResolution(screenWidth, screenHeight);
    const int left = std::max(0, (screenWidth - width) / 2);
    const int top = std::max(0, (screenHeight - height) / 2);
    window->SetSize(left, top, width, height);
    window->Refresh();
    window->Update();
}

void ShowWaitingDlg(CDialog& dialog, UINT templateId, CWnd* parent) {
    if (!dialog.Create(templateId, parent))
        return;
    dialog.Show();
    dialog.Centre();
    dialog.Refresh();
    dialog.Update();
}

} // namespace sundry
