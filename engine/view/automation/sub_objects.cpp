/*
 * Implements three objects that scripts receive: a rectangle, a text search over a cell range, and
 * an extra view on a workbook. The first two share a base that answers IDispatch from the type
 * library's description and hands each call to the object's own InvokeMember. A failure raised
 * through RaiseError leaves a record on the thread, and Invoke turns that record into an
 * EXCEPINFO. The search keeps its position between calls, so FindNext has to run before Replace.
 * The book view instead exposes an inner dispatch object that it owns.
 */
#include "engine/view/automation/sub_objects.h"

#include "engine/core/automation/bstr_text.h"
#include "engine/core/book/book.h"
#include "engine/core/book/find_in_text.h"
#include "engine/core/book/sheet.h"
#include "engine/core/framework/res_string.h"
#include "engine/view/automation/type_library.h"
#include "engine/view/help_path.h"
#include "engine/view/live_objects.h"
#include "engine/view/view_ids.h"
#include "engine/view/window_view.h"
#include "platform/cp1252.h"
#include "platform/error_info.h"

#include <new>

const IID IID_IVELDRect = {
    0x67F88140, 0x0BC8, 0x4041, {0xB0, 0x23, 0xA2, 0xDA, 0x67, 0xBA, 0x72, 0xBA}};
const IID IID_IVELDFindReplace = {
    0x67F88147, 0x0BC8, 0x4041, {0xB0, 0x23, 0xA2, 0xDA, 0x67, 0xBA, 0x72, 0xBA}};
const IID IID_IVELDBookView = {
    0x67F88132, 0x0BC8, 0x4041, {0xB0, 0x23, 0xA2, 0xDA, 0x67, 0xBA, 0x72, 0xBA}};

namespace {

// Added to the engine's code to form the low word of the HRESULT: error 56 gives 20056, which is
// 0x4E58, so the caller sees 0x800A4E58.
constexpr LONG kSubObjectErrorBase = 20000;
constexpr WBError kErrNoOccurrence = 56;
constexpr WBError kErrReplaceValueText = 55;
constexpr WORD kFromRangeStart = 0x8000;
// Keeps only the low three bits of a search's flags for FindInText, so kFromRangeStart never
// reaches it.
constexpr int kTextMatchFlags = 0x07;
// The one search still recorded for ReleaseSearch.
CWBFindReplace* g_latestSearch = nullptr;

} // namespace

// ---- The automation base

CWBAutomationObject::CWBAutomationObject(const IID& iid) : m_iid(iid) {
    CWBLockModule();
}

CWBAutomationObject::~CWBAutomationObject() {
    CWBUnlockModule();
}

void* CWBAutomationObject::FindInterface(REFIID iid) {
    // The casts matter: the result travels as void*, and the IDispatch and IObjectSafety bases sit
    // at different addresses within the object.
    if (iid == m_iid || iid == IID_IDispatch)
        return static_cast<IDispatch*>(this);
    if (iid == IID_IObjectSafety)
        return static_cast<IObjectSafety*>(this);
    return nullptr;
}

HRESULT CWBAutomationObject::GetTypeInfoCount(UINT* count) {
    if (count == nullptr)
        return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT CWBAutomationObject::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    if (info == nullptr)
        return E_POINTER;
    *info = nullptr;
    return index != 0 ? DISP_E_BADINDEX : GetTypeInfoOfGuid(m_iid, info);
}

HRESULT CWBAutomationObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    ITypeInfo* info = nullptr;
    HRESULT hr = GetTypeInfoOfGuid(m_iid, &info);
    if (FAILED(hr))
        return hr;
    hr = info->GetIDsOfNames(names, count, ids);
    info->Release();
    return hr;
}

HRESULT CWBAutomationObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                    VARIANT* result, EXCEPINFO* exception, UINT*) {
    if (params == nullptr || (params->cArgs > 0 && params->rgvarg == nullptr))
        return E_INVALIDARG;
    VARIANT local;
    VariantInit(&local);
    VARIANT* answer = result != nullptr ? result : &local;
    VariantClear(answer);
    // Drops any record left on the thread by an earlier call, which would otherwise be reported as
    // the reason for a failure in this one.
    SetErrorInfo(0, nullptr);
    HRESULT hr = InvokeMember(id, flags, params, answer);
    VariantClear(&local);
    ErrorInfoRecord error;
    // Only failures that left a record become DISP_E_EXCEPTION. Plain ones, such as
    // DISP_E_MEMBERNOTFOUND or a bad parameter count, go back unchanged.
    if (FAILED(hr) && GetErrorInfo(0, &error) == S_OK) {
        // A raised error reaches the caller as an exception with its text.
        if (exception != nullptr) {
            *exception = EXCEPINFO{};
            exception->scode = hr;
            exception->bstrDescription = SysAllocStringLen(
                error.description.data(), static_cast<UINT>(error.description.size()));
            exception->bstrHelpFile =
                SysAllocStringLen(error.helpFile.data(), static_cast<UINT>(error.helpFile.size()));
        }
        return DISP_E_EXCEPTION;
    }
    return hr;
}

// WBERR_NONE becomes S_OK, so a method can return RaiseError around an engine call directly, as
// Replace does on its last line. The code doubles as the string resource id; when no text loads,
// the failure is still raised, without a description.
HRESULT CWBAutomationObject::RaiseError(WBError code) {
    if (code == WBERR_NONE)
        return S_OK;
    ErrorInfoRecord record;
    record.guid = m_iid;
    CString text;
    if (LoadEngineString(static_cast<UINT>(code), text))
        record.description = cp1252::ToUtf16(text.GetString());
    record.helpFile = cp1252::ToUtf16(DefaultHelpFilePath().GetString());
    SetErrorInfo(0, &record);
    return static_cast<HRESULT>(0x800A0000u | static_cast<DWORD>(kSubObjectErrorBase + code));
}

// ---- The rectangle

CWBRectResult* CWBRectResult::Create(LONG left, LONG top, LONG width, LONG height) {
    return new (std::nothrow) CWBRectResult(left, top, width, height);
}

HRESULT CWBRectResult::InvokeMember(DISPID id, WORD flags, DISPPARAMS*, VARIANT* result) {
    // The range test also guards the array index below. The order of the values must match the ids
    // that the type library gives Top to Width: with top 20 and height 40, id 3 answers Bottom as
    // 60.
    if ((flags & DISPATCH_PROPERTYGET) == 0 || id < 1 || id > 6)
        return DISP_E_MEMBERNOTFOUND;
    const LONG values[] = {Top(), Left(), Bottom(), Right(), Height(), Width()};
    result->vt = VT_I4;
    result->lVal = values[id - 1];
    return S_OK;
}

// ---- The search

CWBFindReplace* CWBFindReplace::Create(const std::string& text, CWBWindowView* view, int sheet,
                                       LONG row1, LONG col1, LONG row2, LONG col2, WORD flags) {
    return new (std::nothrow) CWBFindReplace(text, view, sheet, row1, col1, row2, col2, flags);
}

// The position starts on the range's first cell, and m_first stays true until FindNext has tested
// that cell.
CWBFindReplace::CWBFindReplace(const std::string& text, CWBWindowView* view, int sheet, LONG row1,
                               LONG col1, LONG row2, LONG col2, WORD flags)
    : CWBAutomationObject(IID_IVELDFindReplace), m_text(text), m_viewId(ViewIdOf(view)),
      m_sheet(sheet), m_row1(row1), m_col1(col1), m_row2(row2), m_col2(col2),
      m_flags(static_cast<WORD>(flags | kFromRangeStart)), m_row(row1), m_col(col1) {}

void CWBFindReplace::SetLatest(CWBFindReplace* search) {
    // The record keeps its own reference; the one it held before goes.
    search->AddRef();
    // The new reference is taken before the old one goes, so recording the search that is already
    // recorded cannot destroy it.
    if (g_latestSearch != nullptr)
        g_latestSearch->Release();
    g_latestSearch = search;
}

// Returns the pointer without adding a reference; a caller that keeps it past the next SetLatest
// or ReleaseLatest needs one of its own.
CWBFindReplace* CWBFindReplace::Latest() {
    return g_latestSearch;
}

void CWBFindReplace::ReleaseLatest() {
    CWBFindReplace* search = g_latestSearch;
    // Cleared before the release, so nothing run by the destruction can find a dying search
    // through Latest.
    g_latestSearch = nullptr;
    if (search != nullptr)
        search->Release();
}

// Looked up afresh on each call, since the view can close between two calls from a script. The
// view is also handed back because Replace enters text through it.
CWBSheet* CWBFindReplace::SearchedSheet(CWBWindowView** view) const {
    *view = WindowViewOfId(m_viewId);
    if (*view == nullptr || (*view)->GetBook() == nullptr)
        return nullptr;
    return (*view)->GetBook()->GetSheet(m_sheet);
}

HRESULT CWBFindReplace::FindNext(VARIANT_BOOL* found) {
    if (found == nullptr)
        return E_POINTER;
    *found = VARIANT_FALSE;
    CWBWindowView* view = nullptr;
    CWBSheet* sheet = SearchedSheet(&view);
    if (sheet == nullptr)
        return RaiseError(WBERR_INVALID_PARAMETER);
    // The first call tests the starting cell itself. Without this step a match there would be
    // missed, as the sheet's search below goes on from the current position.
    if (m_first) {
        m_first = false;
        if (sheet->MatchCell(m_text.c_str(), CWBCellPos{m_row, m_col}, m_flags) >= 0) {
            *found = VARIANT_TRUE;
            return S_OK;
        }
    }
    if (sheet->FindNext(m_text.c_str(), m_row, m_col, m_row1, m_col1, m_row2, m_col2, m_flags) >= 0)
        *found = VARIANT_TRUE;
    return S_OK;
}

HRESULT CWBFindReplace::Replace(BSTR replacement) {
    // Until FindNext has run, the position is just the start of the range and not a match.
    if (m_first)
        return RaiseError(kErrNoOccurrence);
    std::string with = BstrToAnsi(replacement);
    if ((m_flags & CWBSheet::kFindValueText) != 0)
        return RaiseError(kErrReplaceValueText);
    // An empty search text would match between every two characters.
    if (m_text.empty())
        return RaiseError(kErrNoOccurrence);
    CWBWindowView* view = nullptr;
    CWBSheet* sheet = SearchedSheet(&view);
    if (sheet == nullptr)
        return RaiseError(WBERR_INVALID_PARAMETER);
    std::string text = sheet->GetCellEditText(m_row, m_col);
    int matchFlags = m_flags & kTextMatchFlags;
    bool replaced = false;
    if ((matchFlags & CWBSheet::kFindWhole) != 0) {
        // A whole-text match replaces the whole text once.
        if (FindInText(m_text.c_str(), text.c_str(), 0, matchFlags) == 1) {
            text = with;
            replaced = true;
        }
    } else {
        int start = 0;
        int at = 0;
        // The search resumes after the inserted text, so a replacement that contains the search
        // text cannot loop forever. Replacing "a" with "ba" in "aa" gives "baa" and resumes at 2,
        // then gives "baba" and resumes at 4, where nothing is left to find.
        while (start <= static_cast<int>(text.size()) &&
               (at = FindInText(m_text.c_str(), text.c_str(), start, matchFlags)) >= 0) {
            text.replace(static_cast<size_t>(at), m_text.size(), with);
            start = at + static_cast<int>(with.size());
            replaced = true;
        }
    }
    if (!replaced)
        return RaiseError(kErrNoOccurrence);
    return RaiseError(sheet->EnterCellText(view, m_row, m_col, text.c_str()));
}

// Positions are held 0-based and answered 1-based, so the first row reads as 1.
HRESULT CWBFindReplace::Row(LONG* row) {
    if (row == nullptr)
        return E_POINTER;
    *row = m_row + 1;
    return S_OK;
}

HRESULT CWBFindReplace::Col(LONG* col) {
    if (col == nullptr)
        return E_POINTER;
    *col = m_col + 1;
    return S_OK;
}

HRESULT CWBFindReplace::InvokeMember(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result) {
    switch (id) {
    case 1:
        if ((flags & DISPATCH_METHOD) == 0)
            break;
        result->vt = VT_BOOL;
        return FindNext(&result->boolVal);
    case 2: {
        if ((flags & DISPATCH_METHOD) == 0)
            break;
        if (params->cArgs != 1)
            return DISP_E_BADPARAMCOUNT;
        // The argument is converted into a separate variant, so numbers are accepted as
        // replacement text too and the caller's argument stays as it was. Clearing it afterwards
        // frees the converted string.
        VARIANT text;
        VariantInit(&text);
        HRESULT hr = VariantChangeType(&text, &params->rgvarg[0], 0, VT_BSTR);
        if (SUCCEEDED(hr))
            hr = Replace(text.bstrVal);
        VariantClear(&text);
        return hr;
    }
    case 3:
    case 4:
        if ((flags & DISPATCH_PROPERTYGET) == 0)
            break;
        result->vt = VT_I4;
        return id == 3 ? Row(&result->lVal) : Col(&result->lVal);
    default:
        break;
    }
    return DISP_E_MEMBERNOTFOUND;
}

// ---- The book view

CWBBookView* CWBBookView::Create() {
    auto* bookView = new (std::nothrow) CWBBookView;
    // The inner control can come up without a view; the half-built object is then released and the
    // caller gets null.
    if (bookView != nullptr && bookView->m_dispatch->Control().View() == nullptr) {
        bookView->Release();
        return nullptr;
    }
    return bookView;
}

CWBBookView::CWBBookView() {
    CWBLockModule();
    // The inner dispatch object is given this object's controlling unknown, so that both share one
    // identity and one lifetime.
    m_dispatch = CWBDispatch::Create(*this, nullptr, ControllingUnknown());
}

CWBBookView::~CWBBookView() {
    // Released through its inner unknown, because the reference held here is on the inner object
    // itself and not on the controlling one.
    m_dispatch->InnerUnknown()->Release();
    CWBUnlockModule();
}

void* CWBBookView::FindInterface(REFIID iid) {
    if (iid == IID_IVELDBookView || iid == IID_IDispatch)
        return static_cast<IDispatch*>(m_dispatch);
    if (iid == IID_IObjectSafety)
        return static_cast<IObjectSafety*>(this);
    return nullptr;
}
