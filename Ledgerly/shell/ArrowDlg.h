// CArrowDlg: the small popup (dialog 2045, 33 x 12 dialog units, no caption
// and no border) whose picture, the installation's "T2Data/Arrow.bmp",
// points at the cell of the verification finding the user chose. The
// return's child frame makes it on first use, keeps it while it lives, and
// places it (ChildFrameCore::ShowArrow); it is shown without taking the
// focus from the worksheet.
#pragma once

#include "platform/types.h"
#include "platform/wx/controls/dialog.h"

class CPictureBox;

class CArrowDlg : public CDialog {
public:
    // The dialog's size in dialog units.
    static constexpr int kWidthDialogUnits = 33;
    static constexpr int kHeightDialogUnits = 12;

    explicit CArrowDlg(CWnd* parent);

    BOOL Create(UINT templateId, CWnd* parent) override;
    // Loads the arrow picture from the installation.
    BOOL OnInitDialog() override;

    CPictureBox* Picture() const { return m_picture; }

private:
    CPictureBox* m_picture = nullptr;
};
