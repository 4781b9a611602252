// The empty view the document template names; a return's panes are the
// child frame's.
#pragma once

#include "platform/wx/controls/doc_view.h"

class CVexaView : public CView {};
