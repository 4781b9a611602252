#include "Ledgerly/shell/CommandLine.h"

#include "platform/cp1252.h"

CString CommandLinePath(const std::vector<std::string>& args, bool* unreadable) {
    *unreadable = false;
    if (args.size() < 2)
        return CString();
    bool usedDefault = false;
    std::string bytes = cp1252::FromUtf8(args[1], &usedDefault);
    if (usedDefault) {
        *unreadable = true;
        return CString();
    }
    return CString(bytes);
}
