// The HTML list's painting and measuring, on any device context.
#include "Ledgerly/forms/HtmlListCore.h"
#include "Ledgerly/forms/MarkupText.h"

#include <algorithm>
#include <cstring>

namespace {

// Paths of this length or longer are drawn in full: the shortening works
// in a buffer of 260 characters.
constexpr int kPathBufferSize = 260;
constexpr int kImageMargin = 5, kTextMargin = 5, kImageGap = 10, kMeasuredPadding = 10,
              kMarkupRoom = 2;
constexpr COLORREF kLinkColour = 0xFF0000; // blue
constexpr COLORREF kWhite = 0xFFFFFF;

int ImageWidth(const CImageList& images, int image) {
    IMAGEINFO info{};
    if (!images.GetImageInfo(image, &info))
        return 0;
    return info.rcImage.right - info.rcImage.left;
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

} // namespace

int HtmlListCore::MeasureItem(const CString& text, int type, int image, int width) {
    int imageWidth = 0;
    if ((m_style & kHtmlListImages) && m_images && m_images->GetImageCount() > 0) {
        const int w = ImageWidth(*m_images, image);
        imageWidth = w > 0 ? w + kImageGap : 0;
    }
    const int margin = kTextMargin + ((m_style & kHtmlListLinks) ? kHtmlLinkWidth : 0);
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc)
        return 0;
    HGDIOBJ oldFont = SelectObject(dc, m_listFont);
    int height = 0;
    switch (type) {
    case kHtmlItemPlain: {
        RECT box{0, 0, width - margin - imageWidth, 0};
        DrawText(dc, text.GetString(), text.GetLength(), &box,
                 DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
        height = box.bottom - box.top + kMeasuredPadding;
        break;
    }
    case kHtmlItemMarkup: {
        RECT box{0, 0, width - margin - imageWidth - kMarkupRoom, 0};
        DrawMarkupText(dc, text.GetString(), text.GetLength(), &box, DT_WORDBREAK | DT_CALCRECT);
        height = box.bottom - box.top + kMeasuredPadding;
        break;
    }
    case kHtmlItemPath: {
        SIZE line{0, 0};
        GetTextExtentPoint32(dc, text.GetString(), text.GetLength(), &line);
        height = line.cy + kMeasuredPadding;
        break;
    }
    default:
        break;
    }
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    return height;
}

void HtmlListCore::DrawItem(HDC dc, const RECT& rect, const HtmlListItem& item, BOOL selected) {
    RECT clip{0, 0, 0, 0};
    GetClipBox(dc, &clip);
    if (rect.bottom <= clip.top || rect.top >= clip.bottom)
        return;
    const int saved = SaveDC(dc);
    FillSolid(dc, rect, selected ? kHtmlSelectionColour : kWhite);
    if (m_style & kHtmlListGrid) {
        RECT edge = rect;
        DrawEdge(dc, &edge, BDR_SUNKENINNER, BF_FLAT | BF_LEFT | BF_BOTTOM);
    }
    int imageRoom = 0;
    if (ImagesShown()) {
        imageRoom = ImageWidth(*m_images, 0) + kImageGap;
        m_images->Draw(dc, item.image, POINT{rect.left + kImageMargin, rect.top + 2},
                       ILD_TRANSPARENT);
    }
    RECT text{rect.left + imageRoom + kTextMargin, rect.top + (item.fixedHeight ? 0 : 5),
              rect.right, rect.bottom};
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    switch (item.type) {
    case kHtmlItemPlain:
        DrawText(dc, item.text.GetString(), item.text.GetLength(), &text,
                 DT_WORDBREAK | DT_NOPREFIX);
        break;
    case kHtmlItemMarkup: {
        const bool links = (m_style & kHtmlListLinks) != 0;
        if (links)
            text.right -= kHtmlLinkWidth;
        DrawMarkupText(dc, item.text.GetString(), item.text.GetLength(), &text, DT_WORDBREAK);
        if (links) {
            RECT link{rect.right - kHtmlLinkWidth, text.top, rect.right, rect.bottom};
            SetTextColor(dc, kLinkColour);
            if (m_linkFont)
                SelectObject(dc, m_linkFont);
            DrawText(dc, item.linkText.GetString(), item.linkText.GetLength(), &link,
                     DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
        }
        break;
    }
    case kHtmlItemPath: {
        char buffer[kPathBufferSize] = {};
        const char* shown = item.text.GetString();
        if (item.text.GetLength() < kPathBufferSize) {
            std::memcpy(buffer, item.text.GetString(), static_cast<size_t>(item.text.GetLength()));
            if (PathCompactPath(dc, buffer,
                                static_cast<UINT>(std::max<LONG>(0, text.right - text.left))))
                shown = buffer;
        }
        DrawText(dc, shown, static_cast<int>(std::strlen(shown)), &text,
                 DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        break;
    }
    default:
        break;
    }
    RestoreDC(dc, saved);
    if (m_focus && selected)
        DrawFocusRect(dc, &rect);
}

void HtmlListCore::Paint(HDC dc, const RECT& paintRect) {
    const bool printing = GetDeviceCaps(dc, TECHNOLOGY) == DT_RASPRINTER;
    const int width = paintRect.right - paintRect.left;
    const int height = paintRect.bottom - paintRect.top;
    HDC target = dc;
    HDC memory = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    if (!printing) {
        if (width <= 0 || height <= 0)
            return;
        // One bitmap of the paint rectangle, in client coordinates.
        memory = CreateCompatibleDC(dc);
        bitmap = CreateCompatibleBitmap(dc, width, height);
        if (!memory || !bitmap) {
            if (bitmap)
                DeleteObject(bitmap);
            if (memory)
                DeleteDC(memory);
            return;
        }
        oldBitmap = SelectObject(memory, bitmap);
        SetWindowOrgEx(memory, paintRect.left, paintRect.top, nullptr);
        IntersectClipRect(memory, paintRect.left, paintRect.top, paintRect.right, paintRect.bottom);
        FillSolid(memory, paintRect, kWhite);
        target = memory;
    }
    const int saved = SaveDC(target);
    SelectObject(target, m_listFont);
    int top = -m_scroll;
    for (HtmlListItem& item : m_items) {
        const RECT rect{0, top, m_clientWidth, top + item.height};
        m_host.DrawItem(*this, target, rect, item, item.id == m_selected);
        item.rect = rect;
        top = rect.bottom;
    }
    RestoreDC(target, saved);
    if (memory) {
        BitBlt(dc, paintRect.left, paintRect.top, width, height, memory, paintRect.left,
               paintRect.top, SRCCOPY);
        SelectObject(memory, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(memory);
    }
}
