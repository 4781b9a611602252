// Where client-letter templates live and how they are read, listed, saved
// and deleted: the built-in one in the installation's T2Data folder and the
// user's own, one ".tpl" file per template in the per-user folder
// BRIMWELL/t2template. Files are Windows-1252 text with CR LF line ends;
// every write replaces a file whole or not at all.
#pragma once

#include "platform/cstring.h"

#include <vector>

// The user's template folder, without a trailing separator.
CString ClientLetterTemplateFolder();
// The built-in template's path ("" without an installation folder).
CString BuiltInClientLetterFile();
// folder/name.tpl.
CString ClientLetterTemplatePath(const CString& folder, const CString& name);

// The text a letter starts from when the return has none of its own: the
// user template named defaultName when it is set and its file exists, else
// the built-in template ("" when that is missing too).
CString StartingClientLetterText(const CString& folder, const CString& defaultName);

// The templates of the folder (names without folder and extension), in the
// order the folder lists them; sub-folders are not searched.
std::vector<CString> ListClientLetterTemplates(const CString& folder);

// Writes the text as the template file, its line ends made CR LF; false
// when the file could not be written (the old one then stays).
bool SaveClientLetterTemplate(const CString& path, const CString& text);

// Line ends made CR LF (a lone LF gets its CR; an existing CR LF stays).
CString WithCrLf(const CString& text);
