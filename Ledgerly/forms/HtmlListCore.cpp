#include "Ledgerly/forms/HtmlListCore.h"

#include "platform/window.h"

#include <algorithm>

namespace {

// As Windows tests a point: the right and bottom edges are outside.
bool HoldsPoint(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

} // namespace

void HtmlListHost::DrawItem(HtmlListCore& list, HDC dc, const RECT& rect, const HtmlListItem& item,
                            BOOL selected) {
    list.DrawItem(dc, rect, item, selected);
}

HtmlListCore::HtmlListCore(HtmlListHost& host) : m_host(host) {
    m_listFont = CreateFont(-12, 0, 0, 0, FW_MEDIUM, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
}

HtmlListCore::~HtmlListCore() {
    if (m_listFont)
        DeleteObject(m_listFont);
    if (m_linkFont)
        DeleteObject(m_linkFont);
}

void HtmlListCore::SetControlId(UINT id, HWND window) {
    m_controlId = id;
    m_window = window;
}

void HtmlListCore::Start(int clientWidth, int clientHeight) {
    m_clientWidth = clientWidth;
    m_clientHeight = clientHeight;
    m_scroll = 0;
    m_host.ShowScrollRange(0, 0, 0);
}

int HtmlListCore::InsertItem(const CString& text, int image, int type, int height,
                             const CString& linkText) {
    HtmlListItem item;
    item.id = GetItemCount();
    item.type = type;
    item.text = text;
    item.linkText = linkText;
    item.image = image;
    item.fixedHeight = height != 0 ? 1 : 0;
    item.height = height != 0 ? height : MeasureItem(text, type, image, m_clientWidth);
    m_total += item.height;
    m_items.push_back(item);
    ResetScrollRange();
    return item.id;
}

BOOL HtmlListCore::DeleteItem(int id) {
    if (!Item(id))
        return FALSE;
    if (m_selected == id)
        m_selected = -1;
    else if (m_selected > id)
        --m_selected; // the same item, renumbered
    m_total -= m_items[static_cast<size_t>(id)].height;
    m_items.erase(m_items.begin() + id);
    ResetScrollRange();
    RenumberItems();
    m_host.Repaint(false);
    return TRUE;
}

void HtmlListCore::DeleteAllItems() {
    m_items.clear();
    m_total = 0;
    m_selected = -1;
}

void HtmlListCore::SetExtendedStyle(int flags) {
    m_style = flags;
    if ((flags & kHtmlListLinks) && !m_linkFont)
        m_linkFont =
            CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 1, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
    m_total = 0;
    for (HtmlListItem& item : m_items) {
        item.height = item.fixedHeight
                          ? item.height
                          : MeasureItem(item.text, item.type, item.image, m_clientWidth);
        m_total += item.height;
    }
    ResetScrollRange();
    m_host.Repaint(false);
}

const HtmlListItem* HtmlListCore::Item(int id) const {
    if (id < 0 || id >= GetItemCount())
        return nullptr;
    return &m_items[static_cast<size_t>(id)];
}

CString HtmlListCore::GetItemText(int id) const {
    const HtmlListItem* item = Item(id);
    return item ? item->text : CString();
}

RECT HtmlListCore::GetItemRect(int id) const {
    const HtmlListItem* item = Item(id);
    return item ? item->rect : RECT{0, 0, 0, 0};
}

void HtmlListCore::EnsureVisible(int id) {
    const HtmlListItem* item = Item(id);
    if (!item)
        return;
    int above = 0;
    for (int i = 0; i < id; ++i)
        above += m_items[static_cast<size_t>(i)].height;
    int position = m_scroll;
    if (above < m_scroll)
        position = above;
    else if (above + item->height > m_scroll + m_clientHeight)
        position = above + item->height - m_clientHeight;
    if (position == m_scroll)
        return;
    SetScroll(position);
    m_host.Repaint(false);
}

void HtmlListCore::NotifySelection(int id) {
    if (Item(id))
        Send(kHtmlListSelected, id);
}

int HtmlListCore::ScrollLimit() const {
    // The range 0 to total with a page of the client height, clamped as a
    // scroll bar clamps its position.
    const int page = std::max(0, m_clientHeight);
    return std::max(0, m_total - std::max(page - 1, 0));
}

void HtmlListCore::SetScroll(int position) {
    m_scroll = std::clamp(position, 0, ScrollLimit());
    m_host.ShowScrollRange(m_total, m_clientHeight, m_scroll);
}

void HtmlListCore::ResetScrollRange() {
    SetScroll(m_scroll);
}

void HtmlListCore::RenumberItems() {
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i].id = static_cast<int>(i);
}

void HtmlListCore::RecalcItemHeights() {
    RenumberItems();
    m_total = 0;
    for (HtmlListItem& item : m_items) {
        if (!item.fixedHeight)
            item.height = MeasureItem(item.text, item.type, item.image, m_clientWidth);
        m_total += item.height;
    }
}

bool HtmlListCore::ImagesShown() const {
    return (m_style & kHtmlListImages) && m_images && m_images->GetImageCount() > 0;
}

int HtmlListCore::ItemAt(POINT point) const {
    for (const HtmlListItem& item : m_items)
        if (HoldsPoint(item.rect, point))
            return item.id;
    return -1;
}

bool HtmlListCore::InLinkArea(const HtmlListItem& item, POINT point) const {
    const RECT link{item.rect.right - kHtmlLinkWidth, item.rect.top, item.rect.right,
                    item.rect.top + kHtmlLinkHeight};
    return (m_style & kHtmlListLinks) && HoldsPoint(link, point);
}

void HtmlListCore::Send(UINT code, int item) {
    HtmlListNotify record;
    record.window = m_window;
    record.id = m_controlId;
    record.code = code;
    record.item = item;
    record.text = GetItemText(item);
    m_host.Notify(record);
}

void HtmlListCore::LeftButtonDown(POINT point) {
    m_host.TakeFocus();
    Send(kHtmlListPressed, -1);
    const int previous = m_selected;
    m_selected = -1;
    const int hit = ItemAt(point);
    if (hit < 0) {
        Send(kHtmlListSelected, -1);
        // The old selection's highlight goes with it.
        if (previous >= 0)
            m_host.Repaint(false);
        return;
    }
    if (InLinkArea(m_items[static_cast<size_t>(hit)], point))
        Send(kHtmlListLinkClicked, hit);
    Send(kHtmlListSelected, hit);
    m_selected = hit;
    m_host.Repaint(false);
}

void HtmlListCore::LeftDoubleClick(POINT) {
    Send(kHtmlListDoubleClicked, -1);
}

void HtmlListCore::RightButtonDown(POINT) {
    Send(kHtmlListRightPressed, -1);
}

void HtmlListCore::MouseMove(POINT point) {
    const int hit = ItemAt(point);
    m_overLink = hit >= 0 && InLinkArea(m_items[static_cast<size_t>(hit)], point);
}

void HtmlListCore::KeyDown(int virtualKey) {
    if ((virtualKey != VK_UP && virtualKey != VK_DOWN) || m_items.empty())
        return;
    const int last = GetItemCount() - 1;
    if (virtualKey == VK_UP)
        m_selected = m_selected < 0 ? 0 : std::max(0, m_selected - 1);
    else
        m_selected = m_selected < 0 ? last : std::min(last, m_selected + 1);
    EnsureVisible(m_selected);
    m_host.Repaint(false);
    NotifySelection(m_selected);
}

void HtmlListCore::VerticalScroll(int code, int trackPosition) {
    switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP:
        if (m_scroll > 0)
            SetScroll(m_scroll - kHtmlScrollStep);
        break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        if (m_scroll < ScrollLimit())
            SetScroll(m_scroll + kHtmlScrollStep);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        SetScroll(trackPosition);
        break;
    default:
        break;
    }
    m_host.Repaint(true);
    m_host.UpdateNow();
}

void HtmlListCore::MouseWheel(int delta) {
    if (delta < 0)
        SetScroll(std::min(m_scroll + kHtmlWheelStep, ScrollLimit()));
    else
        SetScroll(std::max(m_scroll - kHtmlWheelStep, 0));
    m_host.Repaint(false);
    m_host.UpdateNow();
}

void HtmlListCore::Resize(int clientWidth, int clientHeight) {
    m_clientWidth = clientWidth;
    m_clientHeight = clientHeight;
    RecalcItemHeights();
    ResetScrollRange();
    m_host.Repaint(false);
}

void HtmlListCore::FocusChanged(bool focused) {
    m_focus = focused;
    if (Item(m_selected))
        m_host.Repaint(true);
}
