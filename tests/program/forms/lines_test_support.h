// What the cell-access tests and the lines probe share: a return assembled
// from the fixture templates of lines_src/ (a nine-page T2 with mapped
// lines, S8 with copies, S100, S552 and "Ref" with its line table and
// EFILE block), a faked return whose line search is the main frame's
// (LineCellLookup), and the forms added as the forms tree will add them.
#pragma once

#include "tests/program/forms/quiet_return_host.h"
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/shell/LineCellLookup.h"
#include "platform/responder.h"

#include <set>

bool AddFormPages(DetailsViewCore& view, FORM_TYPE form);

// A return as the details view sees it; its line search is the main
// frame's, on this view.
class LinesReturnHost : public QuietReturnHost {
public:
    DetailsViewCore* view = nullptr;
    LineCellLookup* lookup = nullptr;
    std::set<FORM_TYPE> held;
    mutable std::vector<FORM_TYPE> asked; // HasForm's questions, in order
    int maxCopy = 0;
    int modified = 0;
    CString path;
    int openReturns = 1;
    const CSheet_main* otherWorksheet = nullptr;
    FORM_TYPE selected = FORM_TYPE(2);
    int lineSearches = 0;
    int fileVersion = 300;
    BOOL importedOrOld = FALSE;
    std::vector<FORM_TYPE> added; // AddForm's requests, in order
    INT_PTR commentAnswer = IDCANCEL;
    CString commentText;

    FORM_TYPE GetSelectedFormId(int* page) const override {
        if (page)
            *page = 1;
        return selected;
    }
    BOOL HasForm(FORM_TYPE form) const override {
        asked.push_back(form);
        return held.count(form) != 0;
    }
    int GetMaxCopyNumber() const override { return maxCopy; }
    void SetModifiedFlag(BOOL) override { ++modified; }
    CString GetPathName() const override { return path; }
    int GetOpenReturnCount() const override { return openReturns; }
    const CSheet_main* GetOtherReturnWorksheet() const override { return otherWorksheet; }
    CString FindLineCell(int line, FORM_TYPE form, int* page, int* row, int* col, int* lineRow,
                         int* lineCol) override {
        ++lineSearches;
        return lookup ? lookup->FindLineCell(line, form, view, page, row, col, lineRow, lineCol)
                      : CString();
    }
    int GetFileVersion() const override { return fileVersion; }
    BOOL IsImportedOrOld() const override { return importedOrOld; }
    // Adds the form's pages as the forms tree will, and holds it.
    BOOL AddForm(FORM_TYPE form) override {
        added.push_back(form);
        if (!view || !AddFormPages(*view, form))
            return FALSE;
        held.insert(form);
        return TRUE;
    }
    // The comments dialog answers commentAnswer, with commentText on IDOK.
    INT_PTR EditComment(CString& text) override {
        if (commentAnswer == IDOK)
            text = commentText;
        return commentAnswer;
    }
};

// Copies the templates of a folder into an installation's template folder.
void InstallTemplates(const std::string& from, const std::string& to);

// Adds a form's pages to the return as the forms tree will: each page of
// its template copied onto the page's sheet of "main", or, for a copy,
// onto sheets appended and mapped under the copy's names. False when the
// template cannot be loaded.
bool AddFormPages(DetailsViewCore& view, FORM_TYPE form);

// A mapping or line-number cell written as a text constant, as templates
// hold them (typed entry would read "063" as a number).
void PutItemText(DetailsViewCore& view, int sheet, int row, int col, const char* text);
