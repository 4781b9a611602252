// CImageList on the layer's bitmaps: each image a colour bitmap with the
// masked pixels made black and a monochrome mask whose 1 bits are the
// transparent pixels, so drawing is the mask ANDed and the image ORed in.
#include "platform/gdi/image_list.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"

CImageList::~CImageList() {
    DeleteImageList();
}

BOOL CImageList::Create(int width, int height, UINT flags, int initial, int grow) {
    if (m_created || width <= 0 || height <= 0)
        return FALSE;
    m_width = width;
    m_height = height;
    m_masked = (flags & ILC_MASK) != 0;
    m_created = true;
    if (initial > 0)
        m_images.reserve(static_cast<size_t>(initial));
    (void)grow;
    return TRUE;
}

BOOL CImageList::DeleteImageList() {
    if (!m_created)
        return FALSE;
    for (const Image& image : m_images) {
        DeleteObject(image.colour);
        if (image.mask)
            DeleteObject(image.mask);
    }
    m_images.clear();
    m_created = false;
    return TRUE;
}

int CImageList::Add(HBITMAP bitmap, COLORREF mask) {
    BITMAP info{};
    if (!m_created || !bitmap || !GetObject(bitmap, sizeof info, &info))
        return -1;
    const int count = info.bmWidth / m_width;
    if (count <= 0 || info.bmHeight <= 0)
        return -1;
    HDC source = CreateCompatibleDC(nullptr);
    HDC colourDc = CreateCompatibleDC(nullptr);
    HDC maskDc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldSource = SelectObject(source, bitmap);
    const int first = GetImageCount();
    for (int i = 0; i < count; ++i) {
        Image image{CreateBitmap(m_width, m_height, 1, 32, nullptr), nullptr};
        HGDIOBJ oldColour = SelectObject(colourDc, image.colour);
        PatBlt(colourDc, 0, 0, m_width, m_height, BLACKNESS);
        BitBlt(colourDc, 0, 0, m_width, m_height, source, i * m_width, 0, SRCCOPY);
        if (m_masked) {
            image.mask = CreateBitmap(m_width, m_height, 1, 1, nullptr);
            HGDIOBJ oldMask = SelectObject(maskDc, image.mask);
            // Colour into monochrome: 1 where the source has its background
            // colour, here the mask colour.
            SetBkColor(source, mask);
            BitBlt(maskDc, 0, 0, m_width, m_height, source, i * m_width, 0, SRCCOPY);
            // The transparent pixels of the image become black: mask 0 bits
            // draw white (text colour), 1 bits black (background), ANDed.
            SetTextColor(colourDc, RGB(255, 255, 255));
            SetBkColor(colourDc, RGB(0, 0, 0));
            BitBlt(colourDc, 0, 0, m_width, m_height, maskDc, 0, 0, SRCAND);
            SelectObject(maskDc, oldMask);
        }
        SelectObject(colourDc, oldColour);
        m_images.push_back(image);
    }
    SelectObject(source, oldSource);
    DeleteDC(maskDc);
    DeleteDC(colourDc);
    DeleteDC(source);
    return first;
}

BOOL CImageList::GetImageInfo(int image, IMAGEINFO* info) const {
    if (!info || image < 0 || image >= GetImageCount())
        return FALSE;
    const Image& found = m_images[static_cast<size_t>(image)];
    *info = IMAGEINFO{found.colour, found.mask, 0, 0, RECT{0, 0, m_width, m_height}};
    return TRUE;
}

BOOL CImageList::Draw(HDC dc, int image, POINT point, UINT style) const {
    if (!dc || image < 0 || image >= GetImageCount())
        return FALSE;
    const Image& found = m_images[static_cast<size_t>(image)];
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, found.colour);
    if (found.mask && (style & ILD_TRANSPARENT)) {
        HDC maskDc = CreateCompatibleDC(dc);
        HGDIOBJ oldMask = SelectObject(maskDc, found.mask);
        // Mask 0 bits (the image's own pixels) black, 1 bits white: ANDed,
        // the image's place is cleared and the rest kept; then ORed in.
        const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
        const COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
        BitBlt(dc, point.x, point.y, m_width, m_height, maskDc, 0, 0, SRCAND);
        BitBlt(dc, point.x, point.y, m_width, m_height, source, 0, 0, SRCPAINT);
        SetTextColor(dc, text);
        SetBkColor(dc, back);
        SelectObject(maskDc, oldMask);
        DeleteDC(maskDc);
    } else {
        BitBlt(dc, point.x, point.y, m_width, m_height, source, 0, 0, SRCCOPY);
    }
    SelectObject(source, old);
    DeleteDC(source);
    return TRUE;
}
