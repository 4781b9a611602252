// The combo box as the list fillers see it: five calls and nothing else, so
// the same filler serves a wx box (wx_combo_box.h) and a test's fake box.
// Header only and free of wx, so code without windows can fill a box.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"

constexpr int CB_ERR = -1;

class CComboBox {
public:
    virtual ~CComboBox() = default;

    virtual void ResetContent() = 0;
    // The index where the text landed (a sorted box decides), CB_ERR when
    // it could not be added. The text is Windows-1252.
    virtual int AddString(LPCSTR text) = 0;
    // CB_ERR for an index outside the box, else 0.
    virtual int SetItemData(int index, DWORD_PTR data) = 0;
    // CB_ERR (as a DWORD_PTR) for an index outside the box.
    virtual DWORD_PTR GetItemData(int index) const = 0;
    virtual int GetCount() const = 0;
};
