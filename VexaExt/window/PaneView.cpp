#include "VexaExt/window/PaneView.h"

// Defined here so that the interfaces' type information lives in the
// library, where the splitters cast to them.
CPaneDocument::~CPaneDocument() = default;
CPaneView::~CPaneView() = default;
CActiveViewFrame::~CActiveViewFrame() = default;
