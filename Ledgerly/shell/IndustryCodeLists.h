// The industry code lists of the code choice dialog: the NAICS rows of
// T2Data/IndustryCode.dat and the SIC lines of T2Data/SIC.dat, the list
// lines each shows for a keyword, and the code a chosen line gives. No
// toolkit here; the dialog only shows what these give. The files are read
// again at every fill; a missing file gives no rows.
#pragma once

#include "platform/cstring.h"

#include <string_view>
#include <vector>

// ---- NAICS ----

struct NaicsRow {
    CString code;        // 2 to 6 digits
    CString title;
    CString description; // line breaks as line feeds
};

// The comma-separated rows after the title line. A field in double quotes
// may hold commas and line feeds, and a doubled quote in it stands for one;
// carriage returns are dropped and a line feed ends a row; a quote left
// open takes the rest of the text. Missing fields read as empty.
std::vector<NaicsRow> ParseNaicsRows(std::string_view text);
CString IndustryCodeFilePath();
std::vector<NaicsRow> LoadNaicsRows(const CString& path);

// The list's lines. Without a keyword every row in file order: a 2-digit
// code as its title, a 3-digit one as " - " and its title, 4 and 5 digits
// not at all, the others as three blanks, code, ": " and title. With a
// keyword only 6-digit codes, found (ignoring case, at the field's start
// when fromStart) in the code, else the title, else the description; rows
// found by their title are shown alone when there are any.
std::vector<CString> NaicsListLines(const std::vector<NaicsRow>& rows, const CString& keyword,
                                    bool fromStart);

// The description box's text for a list line: the row whose code (ignoring
// case) is the line's code, its line feeds as CR LF; "" for a line without
// a code above 0 or a code no row has.
CString NaicsDescriptionOf(const std::vector<NaicsRow>& rows, const CString& line);

// ---- SIC ----

enum class SicLineKind { Heading, SubHeading, Code };

struct SicLine {
    SicLineKind kind;
    CString line; // trimmed, without double quotes (catalog lookups read it)
    CString text; // what the list shows after its prefix
};

// The non-empty lines of SIC.dat, classified: "[" begins a catalog heading
// (shown without "[", "]" and tabs), a tab makes a code line ("code: title"
// from the first two tab-separated fields), anything else is a sub-heading.
std::vector<SicLine> ParseSicLines(std::string_view text);
CString SicFilePath();
std::vector<SicLine> LoadSicLines(const CString& path);

// The catalog choices: 0 every line, 1 business or professions, 2 farming,
// 3 fishing.
constexpr int kSicCatalogCount = 4;

// The list's lines for a catalog: from the line holding the catalog's
// heading up to the next heading ("All Codes": every line); headings as
// they are, sub-headings after "- ", code lines after two blanks. With a
// keyword only code lines whose text holds it (ignoring case; at its start
// when fromStart).
std::vector<CString> SicListLines(const std::vector<SicLine>& lines, int catalog,
                                  const CString& keyword, bool fromStart);

// ---- the choice ----

// The code a chosen line gives: its text before the first ":", trimmed;
// "" unless that reads as a number above 0.
CString IndustryCodeOfLine(const CString& line);

// The first line that holds the code, -1 when none does (or it is empty).
int FirstLineHolding(const std::vector<CString>& lines, const CString& code);

// The text of the dialog's "&Note" button, as the program has always
// shown it (its apostrophe and bullets in Windows-1252).
CString NaicsNoteText();
// The line under the list.
inline constexpr const char* kIndustryCodeHint =
    "*** If cannot find industry code, just use a similar code. The code is for CRA Statistical "
    "purpose only ***";
