// CVexaView: the view the document template names, a form view on template
// 1219. A return's window never shows it: its panes are the child frame's.
#pragma once

#include "platform/wx/controls/doc_view.h"

class CVexaView : public CFormView {
public:
    CVexaView() : CFormView(kTemplateId) {}
    static constexpr UINT kTemplateId = 1219;
};
