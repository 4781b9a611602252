// The main frame's line search: which cell of which page of a form shows a
// tax line. It walks the mapping column ("N") of each page of the form in
// a return's details view and caches every answer found, per line and form
// number, for all open returns.
//
// The cache is never cleared: the templates, and so the place of a line on
// its form, do not change while the program runs. The GIFI forms S100,
// S101 and S125 are the exception (their rows move as codes are added), so
// only their total and special codes are answered from the cache.
#pragma once

#include "Sundry/FormKinds.h"
#include "platform/cstring.h"

#include <map>

class DetailsViewCore;

class LineCellLookup {
public:
    // "PAGE!CELL" (the page offset from the form's page 1 and the value
    // cell, such as 0!Y39), or "" when no page of the form maps the line or
    // view is null. The out values (each may be null) are written only on
    // success; lineRow and lineCol give the cell the line number was read
    // from (the item's row and -1 for a plain number), and asking for
    // either searches even when the answer is cached.
    CString FindLineCell(int line, sundry::FORM_TYPE form, DetailsViewCore* view, int* page,
                         int* row, int* col, int* lineRow, int* lineCol);

    // The cache: "LINE,FORM" to "S=PAGE,R=ROW,C=COL".
    const std::map<CString, CString>& Cache() const { return m_cache; }

private:
    std::map<CString, CString> m_cache;
};
