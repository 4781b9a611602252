#include "Ledgerly/shell/HelpBook.h"

#include "platform/folders.h"
#include "platform/paths.h"

CString HelpBookPath() {
    return JoinPath(JoinPath(GetInstallFolder(), "T2Data"), "harbinlow.htb");
}
