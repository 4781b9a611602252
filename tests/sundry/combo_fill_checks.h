// Checks of the combo-box fillers that run on any box: the headless fake
// (fake_combo_box.h) and, under a display, real wx boxes, sorted or not.
#pragma once

#include "platform/wx/controls/combo_box.h"

#include <functional>
#include <memory>
#include <string>

namespace sundry_test {

// A box the checks can also read back.
class TestComboBox : public CComboBox {
public:
    virtual std::string Text(int index) const = 0;
};

// Makes an empty box; sorted as a CBS_SORT box.
using ComboBoxMaker = std::function<std::unique_ptr<TestComboBox>(bool sorted)>;

void CheckProvinceBoxes(const ComboBoxMaker& make);
void CheckPersonalLists(const ComboBoxMaker& make);
void CheckNamedLists(const ComboBoxMaker& make);
// Both forms: a named file, and Vexa.dat of a sandboxed installation.
void CheckBoxesFromFiles(const ComboBoxMaker& make);

} // namespace sundry_test
