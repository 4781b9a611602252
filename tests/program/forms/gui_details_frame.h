// A details view shown in a frame of its own under Xvfb, as the worksheet
// pane's GUI tests hold it: the pointer resting in a corner while the frame
// maps, the view filling the frame, its initial update run. Null when the
// view's window could not be made.
#pragma once

#include "Ledgerly/forms/DetailsView.h"
#include "tests/platform_wx/wx_test_app.h"

#include <wx/frame.h>
#include <wx/sizer.h>

inline CDetailsView* ShowDetailsViewInFrame(wxFrame* frame, DetailsViewHost* host,
                                            const AppOptions& options) {
    RunPeerCommand("xdotool mousemove 1 1");
    auto* view = new CDetailsView(host, options);
    if (!view->Create(frame, nullptr)) {
        delete view;
        return nullptr;
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    view->OnInitialUpdate();
    PumpWxFor(100);
    return view;
}

// A worksheet column by its letters ("A" is 1, "AA" 27), as the tests name
// the cells they click.
inline long Col(const char* letters) {
    long n = 0;
    for (const char* p = letters; *p; ++p)
        n = n * 26 + (*p - 'A' + 1);
    return n;
}
