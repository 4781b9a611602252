// The class library's window classes as the program and Sundry name them,
// over wxWidgets: CWnd is wxWindow, CEdit wxTextCtrl, CListCtrl a report-mode
// wxListCtrl, CDialog a wxDialog created from a template number
// (dialog.h), CComboBox the five-call box (combo_box.h). Only declarations
// here, so headers can name them without pulling in wx.
#pragma once

#include "platform/wx/controls/combo_box.h"

class wxWindow;
class wxTextCtrl;
class wxListCtrl;

using CWnd = wxWindow;
using CEdit = wxTextCtrl;
using CListCtrl = wxListCtrl;
class CDialog;
