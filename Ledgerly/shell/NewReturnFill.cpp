#include "Ledgerly/shell/NewReturnFill.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/shell/FormsPane.h"
#include "Ledgerly/shell/VexaDocCore.h"
#include "T2Data/ContractCells.h"
#include "T2Data/FormCodeTable.h"

namespace {

constexpr sundry::FORM_TYPE kNewReturnForms[] = {
    forms::T2,   forms::S1,   forms::S50,  forms::S100,
    forms::S125, forms::S141, forms::INFO, forms::ASSOCIATED,
};

} // namespace

std::span<const sundry::FORM_TYPE> NewReturnForms() {
    return kNewReturnForms;
}

BOOL FillNewReturn(VexaDocCore& doc, const NewReturnAnswers& answers) {
    FormsPane* forms = doc.GetFormsPane();
    DetailsViewCore* details = doc.GetDetailsView();
    if (!forms || !details)
        return FALSE;
    for (const sundry::FORM_TYPE form : kNewReturnForms)
        forms->AddForm(form, TRUE, TRUE, FALSE);
    details->AddFlaggedFormSheets();
    forms->ExpandFolders();

    const cells::Address& start = cells::T2TaxYearStartEntry;
    const cells::Address& end = cells::T2TaxYearEndEntry;
    const cells::Address& jurisdiction = cells::T2AlbertaJurisdiction; // line 750, whichever province
    const cells::Address& naics = cells::InfoNaicsCodeEntry;
    details->EnterFormAmount(start.form, start.page, start.a1, answers.start, TRUE);
    details->EnterFormAmount(end.form, end.page, end.a1, answers.end, TRUE);
    details->EnterFormValue(jurisdiction.form, jurisdiction.page, jurisdiction.a1,
                            answers.jurisdiction, DetailsViewCore::kEntryText, TRUE);
    details->EnterFormText(naics.form, naics.page, naics.a1, answers.naicsCode, TRUE);
    forms->GoToForm(forms::T2, 1);
    return TRUE;
}
