// Where the forms pane's controls go (its rules without the window): two
// full-width buttons h high, the tree below them (mode 1) or the
// information list, the memo's label and the memo (mode 0); and the texts
// of its information panel.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"

struct FormsPaneLayout {
    RECT businessButton{};
    RECT formsButton{};
    RECT tree{};
    RECT infoList{};
    RECT memoLabel{};
    RECT memo{};
    bool treeShown = true; // mode 1; else the list, label and memo show
};

// listHeight and labelHeight are the list's and the label's own heights.
FormsPaneLayout LayOutFormsPane(int mode, int width, int height, int buttonHeight, int listHeight,
                                int labelHeight);

// The "Modified" row: the file's last change in local time as
// "%Y/%m/%d %H:%M", "N/A" for a return without a file.
CString ModifiedText(const CString& path);
