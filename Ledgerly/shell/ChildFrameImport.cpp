// The return window's Import CSV/GFI command.
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/shell/ChildFrameCore.h"
#include "Ledgerly/shell/FormsPane.h"
#include "Ledgerly/shell/GifiFileImport.h"
#include "Ledgerly/shell/ImportGifiChoices.h"
#include "Ledgerly/shell/VexaDocCore.h"
#include "platform/responder.h"

void ChildFrameCore::ImportCsvGfi() {
    FormsPane* forms = Forms();
    DetailsViewCore* view = m_doc.GetDetailsView();
    if (!forms || !view)
        return;
    ImportGifiChoices choices;
    choices.targets = BuildImportTargets(m_doc, *forms);
    choices.form = forms->GetSelectedFormId(nullptr);
    if (m_host.RunImportGifiDialog(choices) != IDOK)
        return;
    ImportGifiFile({choices.form, choices.part, choices.dateFormat, choices.path}, *forms, *view);
}
