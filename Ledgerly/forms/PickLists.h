// The in-cell editor's pick lists, without a window: the list itself
// (items, item data, selection) as the editor's rules see it, the text a
// chosen item commits, the table of list formats and their sources, the
// code-list names of the two-digit format codes, and the fillers: the data
// files, the built-in lists, the custom lists, the lists drawn from the
// return (related corporations, T1134 information, capital cost allowance
// classes) and the GIFI descriptions of a statement category.
#pragma once

#include "Ledgerly/forms/FormCodes.h"
#include "platform/cstring.h"
#include "platform/types.h"
#include "platform/wx/controls/combo_box.h"

#include <vector>

class DetailsViewCore;

// The first item of every pick list; committed as an empty text.
inline constexpr const char* kEmptyItem = "(Empty)";
// The "More" item of the T1134 lists (the related-corporations twin is
// string 699).
inline constexpr const char* kMoreT1134Item = "More ... (Open T1134 Info worksheet for more)";
constexpr UINT IDS_MORE_RELATED_CORPS = 699;
// "Rental" ... "CAIS Farm", the income kinds of the "*" list.
constexpr UINT IDS_INCOME_KIND_FIRST = 170;
constexpr UINT IDS_INCOME_KIND_LAST = 176;

// The two industry code formats, which open the code dialog.
inline constexpr const char* kIndustryCodeList = "IndustryCode";
inline constexpr const char* kSicCodeList = "SIC";

// A pick list's items as the editor holds them; the wx list shows a copy.
class PickListItems : public CComboBox {
public:
    void ResetContent() override;
    int AddString(LPCSTR text) override;
    int SetItemData(int index, DWORD_PTR data) override;
    DWORD_PTR GetItemData(int index) const override;
    int GetCount() const override { return static_cast<int>(m_items.size()); }

    // Inserts before the index (-1: at the end); a selection at or after it
    // moves with its item. The index the text landed at.
    int InsertString(int index, LPCSTR text);
    // Removes an item; a selection after it moves with its item, the
    // removed item's selection is cleared. The count left, CB_ERR for an
    // index outside the list.
    int DeleteString(int index);
    CString GetText(int index) const;
    int GetCurSel() const { return m_selected; }
    // CB_ERR for an index outside the list (the selection is then cleared).
    int SetCurSel(int index);
    // The first item that begins with the text, without regard to case,
    // selected; CB_ERR (selection unchanged) when none does.
    int SelectString(const CString& prefix);
    // The first item, at or after start, that begins with the text
    // without regard to case; CB_ERR when none.
    int FindStringPrefix(int start, const CString& prefix) const;

    // The text the chosen item commits (see InplaceEditing.h's
    // GetEditorText); fullText and itemData may be null.
    CString CommittedText(CString* fullText, int* itemData) const;

private:
    struct Item {
        CString text;
        DWORD_PTR data = 0;
    };
    std::vector<Item> m_items;
    int m_selected = CB_ERR;
};

// Where a list format's items come from.
enum class PickListSource {
    None, // not a list format
    Provinces,
    ProvinceCodes,
    BuiltIn,   // Sundry's FillComboBox under name
    VexaDat,   // section name of the installation's Vexa.dat
    Vexa1Dat,  // section name of T2data/Vexa1.dat
    Cca,       // the capital cost allowance classes of "Ref"
    GifiDescriptions, // the GIFI descriptions of list name
    RelatedCorps,
    T1134Info,
    Custom,
    CustomNumber,
    IncomeKinds,
    Nothing, // the dependants formats: "(Empty)" alone
};
struct PickListSpec {
    PickListSource source = PickListSource::None;
    CString name;
};
// The source of a list format; None for any other text. "CELL_FORMAT_"
// names and "%8x" compare without regard to case, the others with case.
PickListSpec FindPickListSource(const CString& format);

// The code-list name of a two-digit format code ("38" ... "68"), "" for any
// other code.
CString GetCodeListName(const CString& code);

// Whether a list name (compared with case) is one of the code lists read
// from the data files ("ForeignAffiliate", "PaymentCode", "BookFormat",
// "BookClassification", "CCA", "COUNTRYCODE1"), or one of the GIFI
// description lists ("AssetsDes" ... "FarmingExp").
BOOL IsFileListName(const CString& name);
BOOL IsGifiDescriptionListName(const CString& name);

// What filling a list tells the editor: whether its last item opens a form
// instead of committing, and whether the chosen item commits as a number.
struct PickListFlags {
    BOOL openRelatedCorps = FALSE;
    BOOL openT1134Info = FALSE;
    BOOL numberList = FALSE;
};

// What the fillers read: the return's view (null: the lists drawn from the
// return stay empty but for their "More" items), the form selected in the
// tree, the cell's value and the custom list's text.
struct PickListContext {
    DetailsViewCore* view = nullptr;
    FORM_TYPE currentForm = FORM_TYPE(-1);
    CString value;
    CString customList;
};

// Empties the list and fills it for the format as the editor shows it:
// the source's items, "(Empty)" inserted first, and the first item that
// begins with the value selected ("(Empty)" for an empty value; for "CCA"
// every ".0" of the value removed first). The flags of the list.
PickListFlags FillPickList(const CString& format, const PickListContext& context,
                           PickListItems& list);

// The fillers of the lists drawn from the return; each returns its item
// count and sets its "More" flag.
int FillRelatedCorpList(DetailsViewCore& view, PickListItems& list, PickListFlags& flags);
int FillT1134InfoList(DetailsViewCore& view, FORM_TYPE currentForm, const CString& format,
                      PickListItems& list, PickListFlags& flags);
// The classes of "Ref" column N from row 32 (times ten, up to the first 0),
// the one equal to the value selected.
void FillCcaClassList(DetailsViewCore& view, const CString& value, PickListItems& list);
// One GIFI category of Vexa.dat ("AssetsDes" ... "FarmingExp"), sorted by
// description: "description  code", the code as item data. Another name
// adds nothing.
void FillGifiDescriptionList(const CString& listName, CComboBox* list);
