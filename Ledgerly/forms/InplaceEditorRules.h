// The choices of the in-cell editor, without a window: which control a
// cell's format text takes, with its mask and the text it starts with; where
// the control sits over the cell; whether what it holds counts as changed;
// how a masked control pastes; and which forms drop their pick list down by
// themselves. CInplaceEditing (InplaceEditing.h) hosts these rules in its
// wx controls.
#pragma once

#include "Ledgerly/forms/FormCodes.h"
#include "platform/cstring.h"
#include "platform/types.h"

// The editor's controls, in the order every query walks them.
enum class EditorKind {
    AutoComplete,
    Numeric,
    Date,
    SocialInsurance,
    PickList,
    Telephone,
    PostalCode,
    MultiLine,
    BusinessNumber,
    // No control: the industry code dialog takes the code.
    IndustryCode,
};
constexpr int kEditorControlCount = 9;

struct EditorChoice {
    EditorKind kind = EditorKind::AutoComplete;
    // The date edit's and the masked edits' mask, in the case they need it.
    CString mask;
    // The postal code edit's literal template.
    CString literal;
    // The text the control starts with; for the pick list, the value its
    // selection is looked for by.
    CString text;
};

// The masked edits' masks and their texts for an empty cell.
namespace editor_masks {
inline constexpr const char* kSocialInsurance = "###-###-###";
inline constexpr const char* kSocialInsuranceEmpty = "000-000-000";
inline constexpr const char* kTelephone = "(###)###-####";
inline constexpr const char* kTelephoneEmpty = "(000)000-0000";
inline constexpr const char* kBusinessNumber = "######### RC####";
inline constexpr const char* kBusinessNumberEmpty = "000000000 RC0000";
inline constexpr const char* kPostalCode = "L0L 0L0";
inline constexpr const char* kPostalCodeLiteral = "___ ___";
inline constexpr const char* kPostalCodeEmpty = "       ";
} // namespace editor_masks

// The editor a cell takes: the first match of date and time masks, the
// three "#" masks, the postal code, the pick-list formats, the industry
// code formats, then a number format, word wrap and plain text. value is
// the cell's text, trimmed here.
EditorChoice ChooseEditor(const CString& format, const CString& value, BOOL wordWrap);

// The control's rectangle for a cell's rectangle (client coordinates of the
// worksheet window): one pixel right and down, except for
// "CELL_FORMAT_PROVINCES"; the pick list then 3 pixels higher, its right
// edge 1 further right and its bottom 2 higher.
RECT PlaceEditor(const CString& format, EditorKind kind, RECT cell);

// Whether the visible control's content counts as changed: always when none
// shows or it is the pick list; the date edit when it holds "00:00" or
// "23:59"; else the edit's own modified flag (a typed date included).
BOOL IsEditorModified(bool anyVisible, EditorKind kind, const CString& text, BOOL modifiedFlag);

// The kind Sundry's PasteFormatText formats a paste into the control by, or
// -1 for a plain paste (the numeric, multi-line and autocomplete edits) and
// -2 for no paste at all (no edit shows).
int PasteKindOf(EditorKind kind);

// The forms on which the pick list drops down by itself, 100 ms after it
// shows: S100 and S101 (the whole value, so no copy) and S125 (any copy).
bool DropsDownByItself(FORM_TYPE form);
constexpr UINT kDropDownDelayMs = 100;
constexpr UINT_PTR kDropDownTimer = 1;
