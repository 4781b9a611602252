// The questions and answers of "Search for Help": the installation's
// SearchForHelp.csv read into entries, and the test that narrows the list
// as the user types. The search and details windows only host these.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"

#include <string_view>
#include <vector>

struct HelpEntry {
    CString question;
    CString answer;
    CString keywords;
    CString kind;   // "Menu", "Form", "Link", "Help" or empty
    CString target; // command number, sheet name, address or help page
    CString cell;   // Form only
};

// "T2Data/SearchForHelp.csv" under the installation folder.
CString SearchForHelpPath();

// The file's text: the heading line skipped; a record runs over further
// lines while it holds an odd number of quotation marks; fields split at
// commas outside quotes, each quotation mark only switching the quoting,
// then trimmed; records of fewer than two fields are dropped.
std::vector<HelpEntry> ParseHelpEntries(std::string_view text);
// False when the file cannot be read (entries then empty).
bool LoadHelpEntries(const CString& path, std::vector<HelpEntry>& entries);

// Whether the entry shows for the text typed (empty shows every entry):
// question, a blank, answer and the keywords without their commas, all in
// lower case, hold the typed text in lower case.
bool HelpEntryMatches(const HelpEntry& entry, const CString& keyword);
// The indices of the entries that show, in file order.
std::vector<size_t> FilterHelpEntries(const std::vector<HelpEntry>& entries,
                                      const CString& keyword);

// The details window's hint for a kind ("" for an empty or unknown kind,
// compared with case) and its size: 459 x 259 without a kind, 459 x 345
// with one.
CString HelpDetailsHint(const CString& kind);
SIZE HelpDetailsSize(const CString& kind);

// The answer as the details window shows it: line feeds become CR LF.
CString HelpAnswerForEdit(const CString& answer);
