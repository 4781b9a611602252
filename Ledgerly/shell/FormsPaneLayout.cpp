#include "Ledgerly/shell/FormsPaneLayout.h"

#include "platform/paths.h"

#include <ctime>
#include <sys/stat.h>

FormsPaneLayout LayOutFormsPane(int mode, int width, int height, int h, int listHeight,
                                int labelHeight) {
    FormsPaneLayout out;
    out.treeShown = mode != 0;
    out.businessButton = {0, 0, width, h};
    // The second button sits under the first over the tree, at the bottom
    // over the information panel.
    const int formsTop = out.treeShown ? h : height - h;
    out.formsButton = {0, formsTop, width, formsTop + h};
    out.tree = {0, 2 * h, width, height};
    out.infoList = {0, h, width, h + listHeight};
    out.memoLabel = {0, h + listHeight + 2, width, h + listHeight + 2 + labelHeight};
    const int memoTop = h + listHeight + labelHeight + 4;
    out.memo = {0, memoTop, width, memoTop + (height - 2 * h - 4 - listHeight - labelHeight)};
    return out;
}

CString ModifiedText(const CString& path) {
    struct stat info {};
    if (path.IsEmpty() || stat(ToFsPath(path).c_str(), &info) != 0)
        return "N/A";
    const std::time_t when = info.st_mtime;
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M", &local);
    return text;
}
