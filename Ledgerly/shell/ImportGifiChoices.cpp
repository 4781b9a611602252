#include "Ledgerly/shell/ImportGifiChoices.h"

#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/forms/GifiImportPlan.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/FormsPane.h"
#include "Ledgerly/shell/VexaDocCore.h"
#include "Sundry/Files.h"
#include "platform/message_format.h"

#include <algorithm>

std::vector<ImportGifiTarget> BuildImportTargets(const VexaDocCore& doc, const FormsPane& forms) {
    std::vector<ImportGifiTarget> targets;
    targets.push_back({forms::S100, doc.GetFormDisplayTitle(forms::S100)});
    targets.push_back({forms::S101, doc.GetFormDisplayTitle(forms::S101)});
    // The copies in copy order, whatever order the tree's map keeps.
    std::vector<FORM_TYPE> copies;
    for (FORM_TYPE form : forms.GetFormMap())
        if (FormNumberOf(form) == FormNumberOf(forms::S125))
            copies.push_back(form);
    std::sort(copies.begin(), copies.end(), [](FORM_TYPE a, FORM_TYPE b) {
        return CopyNumberOf(a) < CopyNumberOf(b);
    });
    for (FORM_TYPE form : copies)
        targets.push_back({form, doc.GetFormDisplayTitle(form)});
    const CString s3 = doc.GetFormDisplayTitle(forms::S3);
    targets.push_back({forms::S3, s3 + " Part " + "1"});
    targets.push_back({forms::S3, s3 + " Part " + "3"});
    targets.push_back({forms::S6, doc.GetFormDisplayTitle(forms::S6) + " Part 1"});
    targets.push_back({forms::S8, doc.GetFormDisplayTitle(forms::S8) + " Part 2"});
    return targets;
}

int ImportGifiChoices::SelectInitial() {
    int index = -1;
    for (int i = 0; i < int(targets.size()); ++i)
        if (targets[size_t(i)].form == form)
            index = i;
    if (index < 0)
        for (int i = 0; i < int(targets.size()) && index < 0; ++i)
            if (targets[size_t(i)].form == forms::S100)
                index = i;
    if (index < 0 && !targets.empty())
        index = 0;
    if (index >= 0)
        SelectTarget(index);
    return index;
}

void ImportGifiChoices::SelectTarget(int index) {
    if (index < 0 || index >= int(targets.size()))
        return;
    m_selected = index;
    const ImportGifiTarget& target = targets[size_t(index)];
    form = target.form;
    if (form == forms::S3 && !target.label.IsEmpty())
        part = target.label.Right(1)[0] - '0';
}

ImportGifiChoices::View ImportGifiChoices::TargetView() const {
    View view;
    if (GifiImportPlanner::IsGifiTarget(form)) {
        view.picture = true;
        view.sampleLabel = true;
        view.sampleLabelText = "File Sample:";
        return view;
    }
    const CString title = GetFormTitle(form);
    view.instructions = true;
    if (form == forms::S8) {
        view.instructionText = FormatMessageText(IDS_IMPORT_S8_COLUMNS, {title});
        return view;
    }
    view.dateFormats = true;
    view.sampleLabel = true;
    view.sampleLabelText = "Date Format in CSV File:";
    CString first = "Line ", last = "Line ", partText;
    partText.Format("%d", part);
    const bool s3 = form == forms::S3;
    if (s3 && part == 1) {
        first += "200";
        last += "280";
    } else if (s3) {
        first += "400";
        last += "440";
    } else {
        first += "100";
        last += "140";
    }
    view.instructionText = FormatMessageText(
        IDS_IMPORT_SCHEDULE_COLUMNS, {title, first, last, partText, s3 ? " and line 280" : ""});
    return view;
}

CString ImportGifiChoices::BrowseFilter() const {
    if (GifiImportPlanner::IsGifiTarget(form))
        return "CSV (*.csv)|*.csv|GFI (*.gfi)|*.gfi||";
    return "CSV (*.csv)|*.csv||";
}

CString ImportGifiChoices::CheckPath(const CString& path) {
    if (path.IsEmpty())
        return "Please enter Import File Path.";
    if (!sundry::PathExists(path))
        return "Import File Path is invalid.";
    return "";
}
