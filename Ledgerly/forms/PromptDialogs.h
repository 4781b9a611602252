// The small dialogs the form code opens: the one-line question and the
// wait notice.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"
#include "platform/wx/controls/class_shapes.h"

// Asks for one line of text (template 1021 "Enter an amount" when dialogId
// is -1), the edit preset with text; OK copies the edit back. The modal
// result.
INT_PTR PromptForText(CString& text, const CString& caption, const CString& prompt, CWnd* parent,
                      int dialogId = -1);

// A modeless notice made from a template (279 while a return opens), shown,
// centred and painted at once; the caller destroys it.
CDialog* ShowWaitDialog(UINT templateId, CWnd* parent);
