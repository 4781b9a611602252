// The import planner's cells on a return: a form's pages as the details
// view maps them, every value entered as the user would type it (so the
// return records it and recalculates), and each GIFI code handed to the
// GIFI forms' code check.
#pragma once

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/GifiImportPlan.h"

class GifiImportSheets : public GifiImportSink {
public:
    GifiImportSheets(DetailsViewCore& view, FORM_TYPE form) : m_view(view), m_form(form) {}

    bool HasPage(int page) const override;
    CString GetCellText(int page, int row, int col) const override;
    double GetCellValue(int page, int row, int col) const override;
    void EnterText(int page, int row, int col, const CString& text) override;
    void EnterAmount(int page, int row, int col, double value) override;
    void EnterWhole(int page, int row, int col, std::int64_t value) override;
    void CheckCode(int page, int row, int col, const CString& code) override;

private:
    int SheetOf(int page) const { return m_view.SheetIndexOf(m_form, page); }
    DetailsViewCore& m_view;
    FORM_TYPE m_form;
};
