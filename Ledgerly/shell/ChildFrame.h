// The child frame of an open return inside the main frame. Its panes and
// commands come with the return's own code; for now it is the template's
// frame.
#pragma once

#include "platform/wx/controls/doc_view.h"

class CChildFrame : public CMDIChildWnd {};
