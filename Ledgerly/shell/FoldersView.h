// CFoldersView: the forms pane of a return, top row of the folder pane
// frame: a form view on template 130 that will hold the forms tree. Empty
// for now: it shows nothing and is not yet the return's FormsPane, so the
// commands that act on the tree stay greyed.
#pragma once

#include "platform/wx/controls/doc_view.h"

class CFoldersView : public CFormView {
public:
    CFoldersView();
    ~CFoldersView() override;
};
