// The controls library's one public header: the window controls the program
// places in its dialogs and views, each declared in its own header below.
#pragma once

#include "VexaExt/window/ACEditCtrl.h"
#include "VexaExt/window/BaseSplitterWnd.h"
#include "VexaExt/window/DateTimeEdit.h"
#include "VexaExt/window/ExtSplitter.h"
#include "VexaExt/window/FlatSplitterWnd.h"
#include "VexaExt/window/MaskEdit.h"
#include "VexaExt/window/PaneView.h"
#include "VexaExt/window/RegisteredMessageEvent.h"
