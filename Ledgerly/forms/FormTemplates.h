// Form templates: each form's pages come from a template file in the
// installation's "T2Data/tpl/" folder (found without regard to case): an
// engine workbook stored with five filler bytes that the loader drops
// (template_fillers.h). "main" is the workbook every return starts from,
// "barcode" the bar-code pages; a form's template is named by
// GetFormTemplateName.
#pragma once

#include "Ledgerly/forms/FormCodes.h"
#include "platform/cstring.h"
#include "platform/types.h"

class CSheet_main;

// The full path of the form's template file (the path as spelled in the
// installation when it exists).
CString GetFormTemplatePath(FORM_TYPE form);
// The path of a template by name.
CString GetTemplatePath(const CString& name);

// Loads the template into the worksheet window, replacing its workbook.
// FALSE when the file is missing (a message for "main" only), cannot be
// read, or gives a workbook the engine refused: its first sheet must be
// "Ref" for "main", the bar-code template must hold two sheets or more, and
// a form's first sheet is the template name alone or with "_1". Those are
// told with "Failed to read file '%1'."
BOOL LoadFormTemplate(const CString& name, CSheet_main* sheet);
