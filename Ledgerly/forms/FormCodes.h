// Form codes, titles and e-file codes: the code name of each form number
// (the name of its sheets and template, and the key of its title) and back,
// the titles from the installation's Vexa.dat, the three-digit form codes of
// the e-file, and the small per-form tests the forms tree, the Add Forms
// catalogue and the e-file code share. All free functions without state.
// The table itself is generated from T2Data/src/forms.tsv
// (T2Data/FormCodeTable.h), so program and toolchain read one list.
#pragma once

#include "Sundry/FormKinds.h"
#include "T2Data/FormCodeTable.h"
#include "platform/cstring.h"
#include "platform/types.h"

using sundry::FORM_TYPE;

// A form value with a copy number in its high 16 bits.
constexpr FORM_TYPE MakeFormCopy(FORM_TYPE form, int copy) {
    return FORM_TYPE((static_cast<std::uint32_t>(copy) << 16) |
                     (static_cast<std::uint32_t>(form) & 0xFFFF));
}
// The form number (low 16 bits) and the copy number (high 16 bits).
constexpr int FormNumberOf(FORM_TYPE form) {
    return static_cast<int>(static_cast<std::uint32_t>(form) & 0xFFFF);
}
constexpr int CopyNumberOf(FORM_TYPE form) {
    return static_cast<int>(static_cast<std::uint32_t>(form) >> 16);
}

// The code name; for a value above 0xFFFF "__" and the copy number follow
// (copy 2 of S8 is S8__2). Folder titles (0 to 4, 239) give their text and
// never a copy part; numbers without a name give "" (with the copy part).
CString GetFormCodeName(FORM_TYPE form);

// The form a sheet or code name names, -1 when none; *page (when given)
// receives the page after the last single "_" (0 for a lone "_"), else -1.
// Copy and page numbers must be digits and at most 32767: a name that does
// not fit makes no form.
FORM_TYPE GetFormTypeFromName(const CString& name, int* page = nullptr);

// The title from section "TITLES" of Vexa.dat, keyed by the code name
// without copy part: the text before the first ",", the rest the subtitle
// (emptied when there is no ","). With copyIndex not -1, a form with
// numbered copies gets "-#" and copyIndex + 1.
CString GetFormTitle(FORM_TYPE form, CString* subtitle = nullptr, int copyIndex = -1);

// The three-character form code of the e-file: ten fixed codes, else the
// title without its first character, padded with zeros to three.
CString GetFormEfileCode(FORM_TYPE form);
// The form of an e-file code, -1 when none: the fixed codes exactly, any
// other as the schedule "S" and its number.
FORM_TYPE GetFormTypeFromEfileCode(const CString& code);

// 0 for the forms whose copies carry "-#" and a number in their titles, -1
// for all others.
int FindNumberedCopyForm(FORM_TYPE form);
// FALSE for folder titles, the T2 jacket and INFO.
BOOL IsOptionalForm(FORM_TYPE form);
// TRUE for the forms filed apart from the T2 (the whole value is compared,
// so a copy never matches).
BOOL IsSeparatelyFiledForm(FORM_TYPE form);
// FALSE for the forms the Add Forms catalogue does not offer and that are
// never added by themselves (the whole value is compared).
BOOL IsSelectableForm(FORM_TYPE form);
// 1, 0 or -1 by the forms' kinds: slip, federal, provincial, Alberta AT1,
// worksheet, then anything else.
int CompareFormCategory(FORM_TYPE a, FORM_TYPE b);
