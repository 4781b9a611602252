// The one reader of return files (the main frame's OpenDocumentFile) without
// its windows: it asks for the file when no path is given, activates a
// return that is open already, refuses files that are not returns of this
// program with one message, asks for the password, creates the return and
// lets it read the rest. Open mode works on the file; import mode takes
// another year's return as the start of a new one, without a path and
// without leaving the file in the recent-file list.
#pragma once

#include "platform/cstring.h"

#include <string>
#include <vector>

class VexaDocCore;
struct AppState;

// What the reader asks of the main frame.
class ReturnOpenerHost {
public:
    virtual ~ReturnOpenerHost() = default;
    // The netfile wizard goes and the error arrow hides before a file opens.
    virtual void PrepareToOpen() = 0;
    // The open return whose file has this canonical path, or null.
    virtual VexaDocCore* FindOpenReturn(const CString& canonicalPath) = 0;
    virtual void ActivateReturn(VexaDocCore* doc) = 0;
    // The password prompt over the disabled foreground window: true once a
    // typed password matched the stored one, false on Cancel.
    virtual bool AskPassword(const CString& storedPassword) = 0;
    // A new return for the path with its window shown; null when it cannot
    // be made. CloseReturn takes a half-made one away again.
    virtual VexaDocCore* CreateReturn(const CString& path) = 0;
    virtual void CloseReturn(VexaDocCore* doc) = 0;
    // The class library's recent-file list, most recent first.
    virtual std::vector<CString> RecentFiles() const = 0;
    virtual void SetRecentFiles(const std::vector<CString>& files) = 0;
    // The start screen's recent returns, and the start screen itself.
    virtual void AddRecentReturn(const CString& path) = 0;
    virtual void HideStartScreen() = 0;
};

// The opened or found return, or null when the user cancelled or the file
// was refused (after exactly one message).
VexaDocCore* OpenReturnFile(ReturnOpenerHost& host, AppState& app, CString path, bool import);
// The same from the size check on, with the file's bytes read whole.
VexaDocCore* OpenReturnBytes(ReturnOpenerHost& host, AppState& app, const CString& path,
                             const std::string& bytes, bool import);
