// The forms list (forms.tsv): every form the program knows, in the order of
// the forms tree, with its page count, the digits of its line codes and how
// far its template has come. Templates are checked against it and "main"
// is laid out from it.
#pragma once

#include "tools/tplc/tpl_diag.h"

#include <string>
#include <string_view>
#include <vector>

namespace tpl {

struct FormEntry {
    int number = 0;
    std::string code;
    int pages = 1;
    int digits = 3;
    std::string status; // no, toy, draft, complete
    std::string title;  // Windows-1252
    std::string subtitle;
    // The reference columns (empty in a list without them): the three
    // digits of the e-file form code, the id of the title's source in
    // lists/sources.tsv and how far that source backs it (confirmed,
    // unconfirmed, ours).
    std::string efile;
    std::string src;
    std::string sourceStatus;
    int line = 0; // in forms.tsv
    std::vector<int> columns; // where each field starts on its line (1-based)
};

class Manifest {
public:
    static constexpr const char* kHeader = "number\tcode\tpages\tdigits\ttemplate\ttitle\tsubtitle";
    // The shipped list adds the reference columns; test lists may leave
    // them out.
    static constexpr const char* kHeaderWithSources =
        "number\tcode\tpages\tdigits\ttemplate\ttitle\tsubtitle\tefile\tsrc\tstatus";
    static constexpr int kMaxPages = 99;

    // Reads the list; false (with errors naming its lines) when it is bad.
    bool Load(const std::string& file, std::string_view utf8, Diagnostics& diag);

    const std::vector<FormEntry>& Forms() const { return m_forms; }
    // The entry of a code (exact spelling); null when none.
    const FormEntry* Find(std::string_view code) const;

    // The sheet of a page: the code alone for a one-page form, else
    // "CODE_N".
    static std::string SheetName(const FormEntry& form, int page);
    // "Ref", then every page of every form in order: the sheets of "main".
    std::vector<std::string> MainSheetNames() const;

private:
    std::vector<FormEntry> m_forms;
};

// The forms whose presence is the number in A1 of their first page; their
// pages in "main" come from their sources.
bool IsFlaggedForm(std::string_view code);

} // namespace tpl
