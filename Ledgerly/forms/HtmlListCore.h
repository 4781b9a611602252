// The rules of the HTML list (CHTMLListCtrl) without a window: a vertical
// list of items of varying height, each a plain text, a text with markup
// (MarkupText.h) or a file path, with an optional image and a link text at
// its right edge. It keeps the items (an item's id is always its position),
// their heights and total, the scroll position, the selection, and draws
// and measures on any device context. What it asks of its window goes
// through HtmlListHost: repaints, the scroll bar and the notifications.
#pragma once

#include "platform/cstring.h"
#include "platform/gdi.h"
#include "platform/types.h"

#include <vector>

// The kinds of items.
constexpr int kHtmlItemMarkup = 1, kHtmlItemPlain = 2, kHtmlItemPath = 3;
// The style flags.
constexpr int kHtmlListGrid = 2, kHtmlListImages = 4, kHtmlListLinks = 8;
// The notification codes.
constexpr UINT kHtmlListSelected = 1, kHtmlListPressed = 2, kHtmlListRightPressed = 3,
               kHtmlListDoubleClicked = 4, kHtmlListLinkClicked = 6;
// The link area: the right 55 pixels of an item, its top 15 pixels for a
// click; the scroll and wheel steps.
constexpr int kHtmlLinkWidth = 55, kHtmlLinkHeight = 15, kHtmlScrollStep = 50, kHtmlWheelStep = 40;
// The selected item's background (a light blue).
constexpr COLORREF kHtmlSelectionColour = 0xFCD5C2;

struct HtmlListItem {
    int id = -1;
    int height = 0;
    int type = kHtmlItemPlain;
    CString text;
    CString linkText;
    int data = 0;
    RECT rect{0, 0, 0, 0}; // where the last paint drew it (client coordinates)
    int fixedHeight = 0;   // 1: the height was given at insertion
    int image = 0;
};

// What the parent receives, valid for the call only.
struct HtmlListNotify {
    HWND window = nullptr;
    UINT id = 0;
    UINT code = 0;
    int item = -1; // -1 for codes 2, 3 and 4 and for a click on no item
    CString text;  // "" with item -1
    int data = 0;
    int state = 0;
};

class HtmlListCore;

class HtmlListHost {
public:
    virtual ~HtmlListHost() = default;
    // The window repaints (erasing its background or not).
    virtual void Repaint(bool erase) = 0;
    // Paints what waits at once.
    virtual void UpdateNow() = 0;
    // The vertical bar: range 0 to maximum with a page, and the position.
    virtual void ShowScrollRange(int maximum, int page, int position) = 0;
    virtual void Notify(const HtmlListNotify& record) = 0;
    // Takes the keyboard focus (a click does).
    virtual void TakeFocus() = 0;
    // Draws one item; the window's own drawing may replace the list's.
    virtual void DrawItem(HtmlListCore& list, HDC dc, const RECT& rect, const HtmlListItem& item,
                          BOOL selected);
};

class HtmlListCore {
public:
    explicit HtmlListCore(HtmlListHost& host);
    ~HtmlListCore();
    HtmlListCore(const HtmlListCore&) = delete;
    HtmlListCore& operator=(const HtmlListCore&) = delete;

    // The control id the notifications carry, and the window they name.
    void SetControlId(UINT id, HWND window);
    // The client size the window starts with (no re-measuring); an empty
    // scroll range.
    void Start(int clientWidth, int clientHeight);

    // Appends an item and answers its id. Height 0 measures the item to the
    // client width; any other height is kept through resizes. No repaint.
    int InsertItem(const CString& text, int image, int type, int height, const CString& linkText);
    // FALSE for an id no item has.
    BOOL DeleteItem(int id);
    // Every item goes; the scroll range and the window are left alone.
    void DeleteAllItems();
    void SetExtendedStyle(int flags);
    int GetExtendedStyle() const { return m_style; }
    // The parent's images (it owns them), set before the images style.
    void SetImageList(CImageList* images) { m_images = images; }
    CImageList* GetImageList() const { return m_images; }

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // "" and an empty rectangle for an id no item has.
    CString GetItemText(int id) const;
    RECT GetItemRect(int id) const;
    const HtmlListItem* Item(int id) const;
    int Selected() const { return m_selected; }
    int ScrollPosition() const { return m_scroll; }
    int TotalHeight() const { return m_total; }
    int ClientWidth() const { return m_clientWidth; }
    int ClientHeight() const { return m_clientHeight; }
    bool HasFocus() const { return m_focus; }
    bool OverLink() const { return m_overLink; }

    // Scrolls so that the item is wholly in view (up to its top, or down
    // to its bottom).
    void EnsureVisible(int id);
    // Code 1 for an existing item.
    void NotifySelection(int id);

    // The height an item of this text and type needs in a list this wide.
    int MeasureItem(const CString& text, int type, int image, int width);
    // The list's own drawing of one item.
    void DrawItem(HDC dc, const RECT& rect, const HtmlListItem& item, BOOL selected);
    // Paints the list (through an off-screen bitmap of the paint rectangle,
    // or straight onto a printer) and keeps where each item went.
    void Paint(HDC dc, const RECT& paintRect);

    // The window's events, in client coordinates.
    void LeftButtonDown(POINT point);
    void LeftDoubleClick(POINT point);
    void RightButtonDown(POINT point);
    void MouseMove(POINT point);
    // Up and down arrows (other keys change nothing).
    void KeyDown(int virtualKey);
    // SB_ codes; the tracking position for the thumb codes.
    void VerticalScroll(int code, int trackPosition);
    // Negative: toward the user (down the list).
    void MouseWheel(int delta);
    void Resize(int clientWidth, int clientHeight);
    void FocusChanged(bool focused);

    // The list font (Arial, 12 pixels, weight 500) and the link font
    // (Tahoma, 11 pixels, underlined; made when the links style is first
    // set).
    HFONT ListFont() const { return m_listFont; }
    HFONT LinkFont() const { return m_linkFont; }

private:
    // The largest scroll position the range allows.
    int ScrollLimit() const;
    void SetScroll(int position);
    void ResetScrollRange();
    void RenumberItems();
    void RecalcItemHeights();
    // The id of the first item whose last drawn rectangle holds the point.
    int ItemAt(POINT point) const;
    bool InLinkArea(const HtmlListItem& item, POINT point) const;
    void Send(UINT code, int item);
    // With the images style and a list holding images.
    bool ImagesShown() const;

    HtmlListHost& m_host;
    std::vector<HtmlListItem> m_items; // in order; an item's id is its index
    UINT m_controlId = 0;
    HWND m_window = nullptr;
    int m_total = 0;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    int m_scroll = 0;
    int m_selected = -1;
    bool m_focus = false;
    int m_style = 0;
    CImageList* m_images = nullptr;
    HFONT m_listFont = nullptr;
    HFONT m_linkFont = nullptr;
    bool m_overLink = false;
};
