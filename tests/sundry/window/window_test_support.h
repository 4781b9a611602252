// The Xvfb tier of the Sundry window helpers: one wx application for the
// test program (a private home, the pinned fonts, the wx backend), a pump,
// screenshots and wx boxes for the combo-box checks.
#pragma once

#include "tests/sundry/combo_fill_checks.h"

#include <functional>
#include <string>

class wxWindow;

namespace sundry_window_test {

// Runs the toolkit until done() holds or ms pass; answers done().
bool PumpUntil(const std::function<bool()>& done, int ms = 5000);
void PumpFor(int ms);

// The folder for files a person may look at (screenshots, printed PDFs).
std::string OutputFolder();
// Saves what the screen shows of the window as a PNG; false on failure.
bool SaveScreenshot(wxWindow* window, const std::string& path);

// Boxes of wxChoice or wxComboBox on a hidden frame, read back as text.
sundry_test::ComboBoxMaker WxBoxes(bool comboBox);

} // namespace sundry_window_test
