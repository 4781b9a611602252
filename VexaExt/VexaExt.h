// The controls library's one public header: the window controls the program
// places in its dialogs and views, each declared in its own header below.
#pragma once

#include "VexaExt/chart/window/NSChartCtrl.h"
#include "VexaExt/lists/FileText.h"
#include "VexaExt/lists/window/ParentListCtrl.h"
#include "VexaExt/lists/window/PrintListCtrl.h"
#include "VexaExt/lists/window/ToolTipListCtrl.h"
#include "VexaExt/lists/window/ToolTipTreeCtrl.h"
#include "VexaExt/tips/window/HtmlMessageDlg.h"
#include "VexaExt/tips/window/ToolTipCtrlEx.h"
#include "VexaExt/tips/window/TrackingToolTip.h"
#include "VexaExt/tips/window/XHTMLStatic.h"
#include "VexaExt/window/ACEditCtrl.h"
#include "VexaExt/window/DateTimeEdit.h"
#include "VexaExt/window/MaskEdit.h"
#include "VexaExt/window/RegisteredMessageEvent.h"
