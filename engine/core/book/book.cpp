#include "engine/core/book/book.h"

#include "engine/core/book/book_hold.h"
#include "engine/core/book/book_view_calls.h"
#include "engine/core/book/sheet.h"
#include "engine/core/calc/chain.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/cell_rule.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/palette.h"
#include "engine/core/framework/book_counter.h"
#include "engine/core/model/cell.h"
#include "engine/core/numfmt/builtin_formats.h"

#include <algorithm>
#include <cstring>

namespace {
CWBBook* g_firstBook = nullptr;
bool g_relinkPending = false;
unsigned long long g_lastBookInstanceNumber = 0;
} // namespace

bool IsRelinkPending() {
    return g_relinkPending;
}
void SetRelinkPending() {
    g_relinkPending = true;
}
void ClearRelinkPending() {
    g_relinkPending = false;
}

CWBBook* CWBBook::FirstOpenBook() {
    return g_firstBook;
}

bool CWBBook::IsOpen(const CWBBook* book) {
    for (const CWBBook* b = g_firstBook; b != nullptr; b = b->m_nextBook)
        if (b == book)
            return true;
    return false;
}

void CWBBook::Link() {
    m_nextBook = g_firstBook;
    g_firstBook = this;
}

void CWBBook::Unlink() {
    for (CWBBook** link = &g_firstBook; *link != nullptr; link = &(*link)->m_nextBook)
        if (*link == this) {
            *link = m_nextBook;
            break;
        }
    m_nextBook = nullptr;
}

CWBBook::CWBBook()
    : CWBTable(kMaxSheetTableIndex, kBookScope), m_instanceNumber(++g_lastBookInstanceNumber) {
    MakeDefaultFormats(m_dateTimeTemplate, m_dateTemplate, m_timeTemplate);
    Link();
    SetRelinkPending();
}

CWBBook::~CWBBook() {
    while (m_snapshot != nullptr) {
        CWBBook* snapshot = m_snapshot;
        m_snapshot = snapshot->m_snapshot;
        snapshot->m_snapshot = nullptr;
        snapshot->Release(0);
    }
    // Views still attached let go of the book without releasing it again.
    m_refCount = 2;
    std::vector<CWBView*> views;
    views.swap(m_views);
    for (CWBView* view : views)
        ViewDropBook(*view);
    Clear();
    Unlink();
    ForgetReferrers();
    SetRelinkPending();
}

void CWBBook::DeleteItem(void* item) {
    delete static_cast<CWBSheet*>(item);
}

void CWBBook::Reset(int keepAppCount) {
    ClearFlags(kSetUp);
    if ((m_options & kCounted) == 0 && keepAppCount == 0) {
        if (CWSBookCounter* counter = TheBookCounter())
            counter->IncBookCount();
        m_options |= kCounted;
    }
    m_options |= kIncremental;
    m_droppedOnLoad = false;
    m_currentChange = 0;
    m_maxChange = 0.001;
    m_maxIterations = 100;
    m_iteration = 0;
    m_formulaReplacements = 0;
    m_spareCount = 0;
    m_snapshot = nullptr;
    m_flags = static_cast<WORD>((m_flags & 0x0821) | 0x63C0);
    m_flags &= static_cast<WORD>(~kSetUp);
    GetPalette().SetDefaults();
    m_bookWindow.SetDefaults();
    AddSheet(0);
    RenumberSheets();
}

void CWBBook::Clear() {
    DropCalcChain(*this);
    for (CWBView* view : m_views)
        ViewFreeObjectSelection(*view);
    ClearFlags(kSetUp);
    m_spareCount = 0;
    m_cellFormats.Clear();
    m_numFmts.Clear();
    m_rules.Clear();
    m_ruleTexts.Clear();
    m_names.Clear();
    m_fonts.Clear();
    m_extSheets.Clear();
    m_extBooks.Clear();
    if (m_palette)
        m_palette->SetDefaults();
    SetSize(0, kExact);
    ClearModified();
}

void CWBBook::Release(int notify) {
    if (m_refCount == 1) {
        m_refCount = 0;
        if (m_holds > 0)
            m_releasePending = true;
        else
            delete this;
        return;
    }
    --m_refCount;
    if (notify == 0)
        return;
    Hold hold(this);
    NotifyViews(kEventReleased, 0, 0);
    hold.Drop();
}

void CWBBook::Compact() {
    for (int i = 0; i < GetSheetCount(); ++i)
        GetSheet(i)->Compact();
    m_fonts.Compact();
    m_cellFormats.Compact();
    m_numFmts.Compact();
    m_rules.Compact();
    m_ruleTexts.Compact();
    // The sheet list itself stays: an empty sheet is still a sheet.
}

CWSPalette& CWBBook::GetPalette() {
    if (!m_palette)
        m_palette = std::make_unique<CWSPalette>();
    return *m_palette;
}

CWBCellFormat* CWBBook::GetCellFormat(const CWBCell* cell) const {
    int index = cell != nullptr ? cell->GetFormat() : 0;
    return index < m_cellFormats.GetSize() ? static_cast<CWBCellFormat*>(m_cellFormats.Get(index))
                                           : nullptr;
}

CWBFont* CWBBook::GetFont(int index) const {
    return index >= 0 && index < m_fonts.GetSize() ? static_cast<CWBFont*>(m_fonts.Get(index))
                                                   : nullptr;
}

CWBCellRule* CWBBook::GetCellRuleOf(const CWBCellFormat& format) const {
    int index = format.GetRule();
    return index < m_rules.GetSize() ? static_cast<CWBCellRule*>(m_rules.Get(index)) : nullptr;
}

int CWBBook::AddCellFormat(const CWBCellFormat& format) {
    return m_cellFormats.AddUnique(format);
}

void CWBBook::RaiseCurrentChange(double change) {
    m_currentChange = std::max(m_currentChange, change);
}

void CWBBook::CountFormulaReplacement() {
    if (++m_formulaReplacements > kFormulaReplacementLimit)
        m_flags |= kStructureChanged;
}

// Views.

void CWBBook::AddView(CWBView* view) {
    if (!HasView(view))
        m_views.push_back(view);
}

void CWBBook::RemoveView(CWBView* view) {
    std::erase(m_views, view);
}

bool CWBBook::HasView(const CWBView* view) const {
    return std::find(m_views.begin(), m_views.end(), view) != m_views.end();
}

void CWBBook::NotifyViews(UINT code, WPARAM wParam, LPARAM lParam) {
    // A handler may detach views or release the book: walk a copy and
    // skip views that left.
    std::vector<CWBView*> views = m_views;
    for (CWBView* view : views) {
        if (code == kEventReleased && m_releasePending)
            return;
        if (!IsOpen(this) || !HasView(view)) {
            if (code == kEventReleased)
                return;
            continue;
        }
        switch (code) {
        case kEventCalcStart:
            ViewFireCalcStart(*view);
            break;
        case kEventCalcDone:
            ViewFireCalcDone(*view);
            break;
        case kEvent1050:
            ViewFireEvent1050(*view, lParam, wParam);
            break;
        default:
            ViewFireEvent(*view, code, wParam, lParam);
            break;
        }
    }
}

void CWBBook::InvalidateViews(int a, int b, int c, int d) {
    std::vector<CWBView*> views = m_views;
    for (CWBView* view : views)
        ViewInvalidateRange(*view, a, b, c, d);
}

void CWBBook::UpdateViews(int resetLayout) {
    SetModified();
    std::vector<CWBView*> views = m_views;
    for (CWBView* view : views) {
        if (resetLayout != 0)
            ViewLoadSheetWindow(*view, true);
        ViewRefreshLayout(*view, true);
    }
}

void CWBBook::MarkViewsChanged() {
    for (CWBView* view : m_views)
        ViewMarkChanged(*view);
}

void CWBBook::MoveViewsTo(CWBBook* other, int /*flag*/) {
    while (IsOpen(this) && !m_views.empty()) {
        CWBView* view = m_views.front();
        ViewSetBookSheet(*view, other, ViewSheetIndex(*view));
        if (!m_views.empty() && m_views.front() == view)
            RemoveView(view);
    }
}

// Modified state.

void CWBBook::SetModified() {
    if ((m_flags & kSetUp) == 0)
        return;
    m_flags |= kModified;
    std::vector<CWBView*> views = m_views;
    for (CWBView* view : views)
        if (HasView(view))
            ViewSetModified(*view);
}

void CWBBook::ClearModified() {
    ClearFlags(kModified);
    for (CWBView* view : m_views)
        ViewClearChangeReported(*view);
}

// Calculation settings.

void CWBBook::SetAutoRecalc(int on) {
    SetModified();
    on != 0 ? SetFlags(kAutoRecalc) : ClearFlags(kAutoRecalc);
    RecalcIfNeeded(1);
}

void CWBBook::SetCalcEnabled(int on) {
    SetModified();
    on != 0 ? SetFlags(kCalcEnabled) : ClearFlags(kCalcEnabled);
}

void CWBBook::SetIncrementalCalc(int on) {
    if (on == 0) {
        ClearOptions(kIncremental);
        return;
    }
    m_options |= kIncremental;
    if ((m_flags & kRecalcPending) != 0)
        MarkAllSheetsDirty();
    m_flags |= kStructureChanged;
}

void CWBBook::MarkAllSheetsDirty() {
    for (int i = 0; i < GetSheetCount(); ++i)
        GetSheet(i)->MarkRangeDirty(CWBRange{0, 0, 65'535, 255});
}

void CWBBook::DirtyAllSheets() {
    if ((m_flags & kNoDirtyAll) != 0)
        return;
    for (int i = 0; i < GetSheetCount(); ++i)
        GetSheet(i)->TouchRange(0, 0, 65'535, 255);
}

// Custom lists and other shared data.

WBError CWBBook::GetCustomList(int n, char* buffer, int size) const {
    if (n < 1 || n > m_customLists.GetCount())
        return WBERR_INVALID_PARAMETER;
    std::string text = m_customLists.GetText(n - 1);
    if (buffer == nullptr || static_cast<int>(text.size()) + 1 > size)
        return WBERR_BUFFER_TOO_SMALL;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return WBERR_NONE;
}

WBError CWBBook::SetCustomList(int n, const char* text) {
    if (n < 1 || n - 1 > m_customLists.GetCount())
        return WBERR_INVALID_PARAMETER;
    WBError error = m_customLists.Insert(n - 1, text);
    if (error == WBERR_NONE)
        SetModified();
    return error;
}

WBError CWBBook::RemoveCustomList(int n) {
    if (n < 1 || n > m_customLists.GetCount())
        return WBERR_INVALID_PARAMETER;
    WBError error = m_customLists.Remove(n - 1);
    if (error == WBERR_NONE)
        SetModified();
    return error;
}

WBError CWBBook::SetWatermark(const char* text) {
    m_watermark = text;
    return WBERR_NONE;
}
