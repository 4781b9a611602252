#include "engine/view/help_path.h"

#include "platform/folders.h"
#include "platform/paths.h"

namespace {
constexpr int kMaxPath = 255;

CString& HelpPath() {
    static CString path;
    return path;
}
} // namespace

CString DefaultHelpFilePath(const char* fileName) {
    CString path = GetWindowsFolder().Left(kMaxPath);
    CString withFolder = JoinPath(path, "HELP");
    if (withFolder.GetLength() <= kMaxPath)
        path = withFolder;
    return JoinPath(path, fileName != nullptr ? fileName : "").Left(kMaxPath);
}

const char* GetHelpFilePath() {
    if (HelpPath().IsEmpty())
        HelpPath() = DefaultHelpFilePath();
    return HelpPath().GetString();
}

void SetHelpFilePath(const char* path) {
    HelpPath() = CString(path != nullptr ? path : "").Left(kMaxPath);
}
