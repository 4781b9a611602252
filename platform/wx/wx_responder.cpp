#include "platform/wx/wx_responder.h"

#include "platform/desktop_open.h"
#include "platform/paths.h"
#include "platform/wx/controls/wx_text.h"
#include "platform/wx/wx_backend.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <sys/stat.h>

namespace {

CString FromWxPath(const wxString& path) {
    return FromFsPath(std::string(path.utf8_str()));
}
wxString ToWxPath(const CString& path) {
    return wxString::FromUTF8(ToFsPath(path));
}

wxWindow* ParentFor(HWND owner) {
    wxWindow* window = owner ? WxWindowOf(owner) : nullptr;
    return window ? wxGetTopLevelParent(window) : nullptr;
}

// One Windows button set as wx shows it: the wx ids in the order of the
// Windows buttons, and the labels wx has no stock buttons for.
struct ButtonSet {
    long style;
    std::vector<int> ids;
    std::vector<const char*> labels; // empty: wx's own
    int closedAnswer;                // the box was closed without a button
};

ButtonSet ButtonSetFor(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {wxOK | wxCANCEL, {wxID_OK, wxID_CANCEL}, {}, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {wxYES_NO | wxCANCEL,
                {wxID_YES, wxID_NO, wxID_CANCEL},
                {"&Abort", "&Retry", "&Ignore"},
                IDABORT};
    case MB_YESNOCANCEL:
        return {wxYES_NO | wxCANCEL, {wxID_YES, wxID_NO, wxID_CANCEL}, {}, IDCANCEL};
    case MB_YESNO:
        return {wxYES_NO, {wxID_YES, wxID_NO}, {}, IDNO};
    case MB_RETRYCANCEL:
        return {wxOK | wxCANCEL, {wxID_OK, wxID_CANCEL}, {"&Retry", "Cancel"}, IDCANCEL};
    default:
        return {wxOK, {wxID_OK}, {}, IDOK};
    }
}

long IconStyle(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return wxICON_ERROR;
    case MB_ICONQUESTION:
        return wxICON_QUESTION;
    case MB_ICONEXCLAMATION:
        return wxICON_WARNING;
    case MB_ICONASTERISK:
        return wxICON_INFORMATION;
    default:
        return wxICON_NONE;
    }
}

long DefaultButtonStyle(const ButtonSet& set, size_t index) {
    if (index >= set.ids.size())
        index = 0;
    switch (set.ids[index]) {
    case wxID_NO:
        return wxNO_DEFAULT;
    case wxID_CANCEL:
        return wxCANCEL_DEFAULT;
    case wxID_OK:
        return wxOK_DEFAULT;
    default:
        return wxYES_DEFAULT;
    }
}

bool HasExtension(const wxString& path) {
    return !wxFileName(path).GetExt().empty();
}

// The extension a save dialog adds to a bare name: the chosen filter's when
// it names one ("*.pdf"), else the request's default.
wxString ExtensionToAdd(const FileChoiceRequest& request, int filterIndex) {
    std::vector<FileFilter> filters = request.Filters();
    if (filterIndex >= 0 && static_cast<size_t>(filterIndex) < filters.size()) {
        std::string first(filters[filterIndex].patterns.GetString());
        first = first.substr(0, first.find(';'));
        if (first.size() > 2 && first.compare(0, 2, "*.") == 0 &&
            first.find_first_of("*?", 2) == std::string::npos)
            return WxFromCString(CString(first.substr(2).c_str()));
    }
    return WxFromCString(request.defaultExtension);
}

// GTK answers the path itself only once its own window ran; the folder and
// the name are there either way.
wxString SinglePath(const wxFileDialog& dialog) {
    wxString path = dialog.GetPath();
    if (path.empty() && !dialog.GetFilename().empty())
        path = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
    return path;
}

bool Exists(const wxString& path) {
    struct stat info;
    return stat(path.utf8_str(), &info) == 0;
}

} // namespace

int WxResponder::MessageBox(const MessageBoxRequest& request) {
    std::vector<int> answers = MessageBoxButtons(request.type);
    if (answers.empty())
        return 0;
    ButtonSet set = ButtonSetFor(request.type);
    size_t defaultIndex = (request.type & MB_DEFMASK) >> 8;
    wxMessageDialog box(
        ParentFor(request.owner), WxFromCString(request.text), WxFromCString(request.caption),
        set.style | IconStyle(request.type) | DefaultButtonStyle(set, defaultIndex) |
            ((request.type & MB_MODEMASK) ? wxSTAY_ON_TOP : 0));
    if (set.labels.size() == 3)
        box.SetYesNoCancelLabels(set.labels[0], set.labels[1], set.labels[2]);
    else if (set.labels.size() == 2)
        box.SetOKCancelLabels(set.labels[0], set.labels[1]);
    int result = box.ShowModal();
    for (size_t i = 0; i < set.ids.size(); ++i)
        if (set.ids[i] == result)
            return answers[i];
    return set.closedAnswer;
}

bool WxResponder::ChooseFile(const FileChoiceRequest& request, FileChoice& choice) {
    wxString wildcard;
    for (const FileFilter& f : request.Filters()) {
        if (!wildcard.empty())
            wildcard += "|";
        wildcard += WxFromCString(f.description) + "|" + WxFromCString(f.patterns);
    }
    if (wildcard.empty())
        wildcard = wxFileSelectorDefaultWildcardStr;
    long style = 0; // wxFD_CHANGE_DIR never: the process keeps its folder
    if (request.open) {
        style |= wxFD_OPEN;
        if (request.flags & OFN_FILEMUSTEXIST)
            style |= wxFD_FILE_MUST_EXIST;
        if (request.flags & OFN_ALLOWMULTISELECT)
            style |= wxFD_MULTIPLE;
    } else {
        style |= wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    }
    wxString title = request.title.IsEmpty() ? wxString(request.open ? "Open" : "Save As")
                                             : WxFromCString(request.title);
    wxFileDialog dialog(ParentFor(request.owner), title, ToWxPath(request.initialFolder),
                        ToWxPath(request.fileName), wildcard, style);
    dialog.SetFilterIndex(std::max(0, request.filterIndex - 1));
    for (;;) {
        if (dialog.ShowModal() != wxID_OK)
            return false;
        wxArrayString paths;
        if (style & wxFD_MULTIPLE)
            dialog.GetPaths(paths);
        else
            paths.Add(SinglePath(dialog));
        if (!request.open && !paths.empty() && !HasExtension(paths[0])) {
            wxString extension = ExtensionToAdd(request, dialog.GetFilterIndex());
            if (!extension.empty()) {
                paths[0] += "." + extension;
                // The dialog asked about the bare name; this one may exist.
                if (Exists(paths[0])) {
                    wxMessageDialog ask(&dialog,
                                        paths[0] + " already exists.\nDo you want to replace it?",
                                        title, wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
                    if (ask.ShowModal() != wxID_YES)
                        continue;
                }
            }
        }
        choice.paths.clear();
        for (const wxString& path : paths)
            choice.paths.push_back(FromWxPath(path));
        choice.filterIndex = dialog.GetFilterIndex() + 1;
        return !choice.paths.empty();
    }
}

bool WxResponder::ChooseFolder(const FolderChoiceRequest& request, CString& folder) {
    wxDirDialog dialog(ParentFor(request.owner),
                       request.title.IsEmpty() ? wxString(wxDirSelectorPromptStr)
                                               : WxFromCString(request.title),
                       ToWxPath(request.initialFolder), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    folder = FromWxPath(dialog.GetPath());
    return true;
}

bool WxResponder::OpenDocument(const CString& target) {
    return OpenWithDesktop(target);
}
