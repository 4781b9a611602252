// CResultView: the verification result view of a return, bottom row of the
// folder pane frame (made 0 pixels high). Empty for now.
#pragma once

#include "platform/wx/controls/doc_view.h"

class CResultView : public CView {
public:
    CResultView();
    ~CResultView() override;
    // Refreshes the figures it shows (after a return was loaded).
    void UpdateResults() {}
};
