// The frame's code-list dialogs: "&GIFI Code List" (the GIFI code dialog)
// and the NAICS command (the industry code dialog without a code given),
// both modal over the frame. The other dialogs of FrameDialogs stay absent
// until their code comes.
#pragma once

#include "Ledgerly/shell/FrameCommands.h"
#include "platform/wx/controls/class_shapes.h"

class FrameCodeLists : public FrameDialogs {
public:
    explicit FrameCodeLists(CWnd* parent) : m_parent(parent) {}

    bool HasCodeLists() const override { return true; }
    void ShowGifiCodeList() override;
    void ShowIndustryCodes() override;

private:
    CWnd* m_parent;
};
