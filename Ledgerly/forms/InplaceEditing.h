// CInplaceEditing: the in-cell editor of the return's worksheet. The
// editing controller hands it a cell's format text, rectangle and text; it
// picks one of its controls by the format (InplaceEditorRules.h), sets it
// up, places it over the cell and gives it the focus, and highlights the
// cell's row. The object itself is the autocomplete edit; the others are
// made the first time they are needed, as wx children of the worksheet's
// window, and kept. At most one shows at a time.
#pragma once

#include "Ledgerly/forms/InplaceEditorRules.h"
#include "Ledgerly/forms/RowHighlight.h"
#include "VexaExt/window/ACEditCtrl.h"

#include <wx/font.h>

#include <array>

class CSheet_main;
class CComboBoxField;
class DetailsViewCore;
class VDateTimeEdit;
class CAMSMaskedEdit;
class CMaskEdit;
struct AppOptions;

class CInplaceEditing : public CACEditCtrl {
public:
    // The controls' ids, in the order of EditorKind.
    static constexpr int kControlIds[kEditorControlCount] = {1228, 1229, 1226, 1227, 1230,
                                                             1369, 1370, 1228, 1375};
    static constexpr int kEditorFontHeight = 16;
    static constexpr int kPickListFontHeight = 15;

    CInplaceEditing();
    ~CInplaceEditing() override;

    // The options whose "Disable Auto Complete" the autocomplete edit
    // follows; none: completion stays on.
    void SetOptions(const AppOptions* options) { m_options = options; }

    // Shows the editor for one cell of the sheet (its rectangle in the
    // worksheet window's client coordinates); 0, or -1 when the pick list
    // could not be made (nothing shown, no highlight). The alignment is not
    // used; customList is the ";" list of the two custom list formats.
    int ShowEditor(CString format, CSheet_main* sheet, int left, int top, int right, int bottom,
                   int alignment, CString value, BOOL wordWrap, CString customList);
    // Hides every control: the edits emptied, the list back on its first
    // item; the row highlight cleared.
    void HideEditor();
    BOOL IsEditorVisible() const;
    // The first visible control, null when none.
    CWnd* GetVisibleEditor() const;
    // The text to commit: an edit's text, or the chosen list item's code;
    // fullText receives the whole item, itemData its data (both may be null).
    CString GetEditorText(CString* fullText, int* itemData);
    // Whether the visible control's content counts as changed.
    bool IsModified() const override;
    BOOL IsDateEditor() const;
    BOOL IsPhoneEditor() const;
    // Paste into the visible edit: the masked edits through Sundry's
    // PasteFormatText, the plain edits as usual.
    void Paste() override;
    // The visible control when it is an edit (the edit commands act on it).
    CEdit* GetVisibleEdit() const;
    // The return window's Undo, Cut, Copy and Paste (57643, 57635, 57634,
    // 57637) on the visible edit: whether enabled, and the command done
    // (false for another command).
    bool IsEditCommandEnabled(UINT command) const;
    bool DoEditCommand(UINT command);
    // A wheel turn for the visible control; false when none shows.
    bool SendWheel(WPARAM wParam, LPARAM lParam);

    // The kind of the visible control; AutoComplete when none shows.
    EditorKind GetVisibleKind() const;
    // A control by kind, null until made.
    CWnd* GetControl(EditorKind kind) const;
    CComboBoxField* GetPickList() const { return m_pickList; }
    CRowHighlight& GetRowHighlight() { return m_highlight; }
    const CString& GetFormat() const { return m_format; }
    RECT GetCellRect() const { return m_cellRect; }
    CSheet_main* GetSheet() const { return m_sheet; }

    // Destroys the controls and the editor itself; the view calls it
    // before its worksheet goes, since the controls are the worksheet's
    // children. The editor is made with new.
    void DestroyWithView();

    // Set when the multi-line edit was chosen; the commit reads it.
    BYTE m_bMultiLine = 0;

private:
    // The details view behind the sheet's window, null without one.
    DetailsViewCore* ViewOf(CSheet_main* sheet) const;
    wxWindow* SheetWindow() const;
    bool MakeControl(EditorKind kind);
    void SetUpEdit(CEdit* edit);
    void OnPasteKey(wxKeyEvent& event);
    int ShowPickList(const EditorChoice& choice, RECT& place, const CString& customList);

    const AppOptions* m_options = nullptr;
    CSheet_main* m_sheet = nullptr;
    DetailsViewCore* m_view = nullptr;
    FORM_TYPE m_currentForm = FORM_TYPE(-1);
    CString m_format;
    RECT m_cellRect{};
    wxFont m_editorFont;
    wxFont m_pickListFont;
    bool m_created = false; // the autocomplete edit's own window
    CEdit* m_numeric = nullptr;
    VDateTimeEdit* m_date = nullptr;
    CAMSMaskedEdit* m_socialInsurance = nullptr;
    CComboBoxField* m_pickList = nullptr;
    CAMSMaskedEdit* m_telephone = nullptr;
    CMaskEdit* m_postalCode = nullptr;
    CEdit* m_multiLine = nullptr;
    CAMSMaskedEdit* m_businessNumber = nullptr;
    CRowHighlight m_highlight;
};
