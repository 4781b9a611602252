// The GIFI code list of the "GIFI Codes" dialog: the statement sections of
// Vexa.dat with the program's own lines around them, and the keyword search
// over them. No toolkit here; the dialog only shows what these give.
#pragma once

#include "platform/cstring.h"

#include <functional>
#include <vector>

struct GifiCodeLine {
    CString text; // "1000: Cash and deposits"
    int code = 0; // the number its first four characters form
};

struct GifiCodeSection {
    CString title; // the tree's bold item, e.g. "Assets"
    std::vector<GifiCodeLine> lines;
};

// Reads a value of the data file: (section, key) -> value, "" when missing.
using GifiSectionReader = std::function<CString(const CString& section, const CString& key)>;

// Every section in the tree's order: the fixed leading lines, the file's
// lines from key "0" up to the first empty value (with "8089" inserted after
// an 8053 line), then the fixed trailing lines. A missing section gives its
// fixed lines alone.
std::vector<GifiCodeSection> LoadGifiCodeSections(const GifiSectionReader& read);
// The same from the installation's Vexa.dat.
std::vector<GifiCodeSection> LoadGifiCodeSections();

// The code a line stands for: its first four characters as a number.
int GifiCodeOfText(const CString& text);

// Whether a line is listed for the keyword (not empty). Only lines of at
// least five characters with ":" fifth and a code above 0 take part. With
// fromStart clear the keyword is anywhere in the line, ignoring case; set,
// a numeric keyword must begin the line, another one the description.
bool GifiLineMatches(const CString& text, const CString& keyword, bool fromStart);

// The lines listed for the keyword, ordered as the sorted result list
// orders them (the platform's collation, ignoring case).
std::vector<CString> SearchGifiCodes(const std::vector<GifiCodeSection>& sections,
                                     const CString& keyword, bool fromStart);

// What the copy button puts on the clipboard for a result line: its first
// four characters.
CString GifiCodeOfResult(const CString& line);
