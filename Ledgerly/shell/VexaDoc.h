// The return document of the document template. Its file, forms and panes
// come with the return-file code; for now it is the template's document.
#pragma once

#include "platform/wx/controls/doc_view.h"

class CVexaDoc : public CDocument {};
