#include "Ledgerly/shell/HelpBookViewer.h"

#include "Ledgerly/shell/HelpBook.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>

#include <filesystem>

CHelpBookViewer::CHelpBookViewer(wxWindow* parent) : m_parent(parent) {}

CHelpBookViewer::~CHelpBookViewer() = default;

bool CHelpBookViewer::Load() {
    if (m_loaded)
        return true;
    const CString path = HelpBookPath();
    if (!std::filesystem::is_regular_file(path.GetString()))
        return false;
    // The book is a zip; wx reads inside it through its archive handler.
    static const bool archives = [] {
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
        return true;
    }();
    (void)archives;
    m_help = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE, m_parent);
    m_help->SetTitleFormat("Harbinlow Help: %s");
    wxLogNull quiet;
    m_loaded = m_help->AddBook(wxFileName(WxFromCString(path)), false);
    if (!m_loaded)
        m_help.reset();
    return m_loaded;
}

bool CHelpBookViewer::Show(const CString& page) {
    if (!Load())
        return false;
    if (page.IsEmpty())
        return m_help->DisplayContents();
    return m_help->Display(WxFromCString(page));
}

wxWindow* CHelpBookViewer::Window() const {
    return m_help ? m_help->GetFrame() : nullptr;
}
