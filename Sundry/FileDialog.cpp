// The open and save dialog with one filter, through the platform's
// responder (the wx dialog in the program, a script in the tests).
#include "Sundry/Files.h"
#include "Sundry/WindowHelpers.h"
#include "Sundry/internal/NoCase.h"
#include "platform/responder.h"

#include <string_view>

namespace sundry {
namespace {

constexpr int kMaxFileName = 259; // what the dialog's name buffer holds
constexpr std::string_view kPathCharacters = "/\\:*?\"<>|";

CString WithoutPathCharacters(CString name) {
    for (char ch : kPathCharacters)
        name.Remove(ch);
    return name.Left(kMaxFileName);
}

} // namespace

int ShowFileDialogEx(int open, CString& path, CString& folder, CString fileName, CString filterName,
                     CString extension, CString title, int addExtension) {
    FileChoiceRequest request;
    request.open = open != 0;
    request.title = title;
    request.filter = filterName + " (" + extension + ")|*." + extension + "||";
    request.defaultExtension = extension;
    request.initialFolder = folder;
    request.fileName = WithoutPathCharacters(fileName);
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER | OFN_ENABLESIZING;

    FileChoice choice;
    if (!ChooseFile(request, choice) || choice.paths.empty())
        return IDCANCEL;
    CString chosen = choice.paths.front();
    const CString dotted = "." + extension;
    if (addExtension && internal::LowerCopy(chosen).Find(internal::LowerCopy(dotted)) < 0)
        chosen += dotted;
    path = chosen;
    folder = GetFileDirectory(chosen);
    return IDOK;
}

} // namespace sundry
