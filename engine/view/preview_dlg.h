// The print preview dialog: the current sheet's pages one at a time,
// scaled into its preview area, with "&Print...", "&Close" and the next
// and previous page. Its modal run answers 0 for "&Print..." and 2 when
// closed.
#pragma once

#include "engine/core/window/ws_dialog.h"

#include <functional>
#include <memory>

class CWBWindowView;

constexpr UINT kPreviewDialogTemplate = 10245;
constexpr int kPreviewPrintItem = 10246;
constexpr int kPreviewAreaItem = 10247;
constexpr int kPreviewNextCommand = 10248;
constexpr int kPreviewPreviousCommand = 10249;

class CWBPreviewDlg : public CWSDialog {
public:
    explicit CWBPreviewDlg(CWBWindowView& view);
    ~CWBPreviewDlg() override;
    CWBPreviewDlg(const CWBPreviewDlg&) = delete;
    CWBPreviewDlg& operator=(const CWBPreviewDlg&) = delete;

    // Sized from the screen after the page's orientation, at (10, 10);
    // that size is also its smallest.
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The page shown, 1 to the sheet's page count.
    int Page() const { return m_page; }
    // Draws the page into the preview area's paint DC.
    void DrawPage(HDC dc);

private:
    class Area;
    void PlaceArea();
    void StepPage(int step);

    CWBWindowView& m_view;
    std::unique_ptr<Area> m_area;
    int m_page = 1;
    int m_pageCount = 1;
    SIZE m_smallest{0, 0};
};

// Test seam: runs after each drawing of the preview's page (null: none).
void SetPreviewDrawHook(std::function<void(HWND dialog, int page, int pageCount)> hook);
