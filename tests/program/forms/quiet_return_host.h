// A return that answers the details view as an idle, unsaved return alone
// in the main frame, with no forms pane and no line search: the base of the
// fakes of tests, probes and benches, which override only what they watch.
#pragma once

#include "Ledgerly/forms/DetailsViewHost.h"
#include "platform/responder.h"

class QuietReturnHost : public DetailsViewHost {
public:
    bool IsOpening() const override { return false; }
    BOOL IsBusy() const override { return FALSE; }
    bool IsTreeUpdating() const override { return false; }
    sundry::FORM_TYPE GetSelectedFormId(int*) const override { return sundry::FORM_TYPE(2); }
    BOOL HasForm(sundry::FORM_TYPE) const override { return FALSE; }
    int GetMaxCopyNumber() const override { return 0; }
    void SetModifiedFlag(BOOL) override {}
    CString GetPathName() const override { return CString(); }
    int GetOpenReturnCount() const override { return 1; }
    const CSheet_main* GetOtherReturnWorksheet() const override { return nullptr; }
    CString FindLineCell(int, sundry::FORM_TYPE, int*, int*, int*, int*, int*) override {
        return CString();
    }
    int GetFileVersion() const override { return 300; }
    BOOL IsImportedOrOld() const override { return FALSE; }
    BOOL AddForm(sundry::FORM_TYPE) override { return FALSE; }
    void CloseReturnWindow() override {}
    void UpdateResults() override {}
    INT_PTR EditComment(CString&) override { return IDCANCEL; }
};
