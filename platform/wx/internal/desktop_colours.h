// The system colours of the window layer follow the desktop's. Internal to
// platform_wx.
#pragma once

namespace platform_wx {

// Fills the table from wxSystemSettings now and again whenever wx reports
// that the system colours changed (once per burst of its events), through
// SetSysColors, so the layer's windows get WM_SYSCOLORCHANGE.
void FollowDesktopColours();

} // namespace platform_wx
