// HeadlessView: a view without a window for the engine's tests. It records
// every event it sends its host (with a copy of the 1049 rectangle and of
// the cell pair), the layout and object hooks the core calls, and answers
// row measurements from a table. Events reach it only through the real
// gating: a host callback must be set and the code's switch on.
#pragma once

#include "engine/core/book/wb_view.h"

#include <initializer_list>
#include <map>
#include <vector>

class HeadlessView : public CWBView {
public:
    struct Event {
        UINT code = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        bool hasRect = false;
        RECT rect{};
        LONG cell[2] = {0, 0}; // 1-based row and column of the cell events
    };
    struct ObjectUpdate {
        CWBDrawObj* object;
        bool added;
        bool removed;
    };

    // The host callback tests install: answers `Answer()` and counts the
    // calls and the windows it was given.
    static LRESULT Host(HWND window, UINT, WPARAM, LPARAM) {
        ++HostState().calls;
        if (window != nullptr)
            ++HostState().withWindow;
        return HostState().answer;
    }
    struct HostCounts {
        int calls = 0;
        int withWindow = 0;
        LRESULT answer = 0;
    };
    static HostCounts& HostState() {
        static HostCounts counts;
        return counts;
    }

    // Installs Host and switches the codes on.
    void ListenTo(std::initializer_list<UINT> codes) {
        SetEventProcess(&Host);
        for (UINT code : codes)
            EnableEvent(code, true);
    }

    const std::vector<Event>& Events() const { return m_events; }
    std::vector<UINT> Codes() const {
        std::vector<UINT> codes;
        for (const Event& event : m_events)
            codes.push_back(event.code);
        return codes;
    }
    int Count(UINT code) const {
        int count = 0;
        for (const Event& event : m_events)
            count += event.code == code ? 1 : 0;
        return count;
    }
    void ClearEvents() { m_events.clear(); }

    // Row heights in twips the measure answers; other rows measure 0.
    void SetMeasuredHeight(LONG row, LONG twips) { m_heights[row] = twips; }
    // Rows measured by the view's own fonts instead of the table above.
    void MeasureRowsWithFonts(bool on) { m_measureWithFonts = on; }
    const std::vector<LONG>& MeasuredRows() const { return m_measured; }

    const std::vector<ObjectUpdate>& ObjectUpdates() const { return m_objectUpdates; }
    int SetupCount() const { return m_setups; }
    int LayoutRefreshes() const { return m_refreshes; }
    int SheetWindowLoads() const { return m_loads; }
    // Whether SetupViewInfo prepares the screen layout (on a memory DC, as
    // every view does) or refuses as a view that cannot lay out.
    void SetCanLayout(bool can) { m_canLayout = can; }

    void UpdateObject(CWBDrawObj* object, bool added, bool removed) override {
        m_objectUpdates.push_back({object, added, removed});
        CWBView::UpdateObject(object, added, removed);
    }
    void RefreshLayout(bool markChanged) override {
        ++m_refreshes;
        CWBView::RefreshLayout(markChanged);
    }
    void LoadSheetWindow(bool withBookWindow) override {
        ++m_loads;
        CWBView::LoadSheetWindow(withBookWindow);
    }
    bool SetupViewInfo(bool printing, HDC dc, int page) override {
        ++m_setups;
        return m_canLayout && CWBView::SetupViewInfo(printing, dc, page);
    }
    LONG CalcRowAutoHeight(ViewInfo* info, CWBSheet* sheet, LONG row, LONG col1,
                           LONG col2) override {
        if (m_measureWithFonts)
            return CWBView::CalcRowAutoHeight(info, sheet, row, col1, col2);
        m_measured.push_back(row);
        auto it = m_heights.find(row);
        return it != m_heights.end() ? it->second : 0;
    }

protected:
    LRESULT CallHost(UINT code, WPARAM wParam, LPARAM lParam) override {
        Event event{code, wParam, lParam};
        if (code == WBEVENT_INVALIDATE && lParam != 0) {
            event.hasRect = true;
            event.rect = *reinterpret_cast<const RECT*>(lParam);
        }
        if (IsCellEvent(code) && lParam != 0) {
            event.cell[0] = reinterpret_cast<const LONG*>(lParam)[0];
            event.cell[1] = reinterpret_cast<const LONG*>(lParam)[1];
        }
        m_events.push_back(event);
        return CWBView::CallHost(code, wParam, lParam);
    }

private:
    static bool IsCellEvent(UINT code) {
        return code == WBEVENT_CELL_CLICK || code == WBEVENT_CELL_DBLCLK ||
               code == WBEVENT_CELL_ENTRY || code == WBEVENT_CELL_RCLICK ||
               code == WBEVENT_CELL_RDBLCLK;
    }

    std::vector<Event> m_events;
    std::map<LONG, LONG> m_heights;
    std::vector<LONG> m_measured;
    std::vector<ObjectUpdate> m_objectUpdates;
    int m_setups = 0;
    int m_refreshes = 0;
    int m_loads = 0;
    bool m_canLayout = true;
    bool m_measureWithFonts = false;
};
