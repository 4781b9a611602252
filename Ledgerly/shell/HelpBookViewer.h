// The help book's viewer: wx's HTML help controller on HelpBookPath(),
// loaded on first use. When the book cannot be loaded nothing is shown,
// as when the help viewer was missing.
#pragma once

#include "platform/cstring.h"

#include <memory>

class wxHtmlHelpController;
class wxWindow;

class CHelpBookViewer {
public:
    explicit CHelpBookViewer(wxWindow* parent);
    ~CHelpBookViewer();

    // The book at its default page (page empty) or at a page of it; false
    // when the book cannot be loaded.
    bool Show(const CString& page = CString());
    // The viewer's window, while one is shown (for tests).
    wxWindow* Window() const;

private:
    bool Load();

    wxWindow* m_parent;
    std::unique_ptr<wxHtmlHelpController> m_help;
    bool m_loaded = false;
};
