// CImageList: images of one size kept for drawing, in the class library's
// shape. Images come from a bitmap holding them side by side; with a mask
// colour, the pixels of that colour are left out when an image is drawn
// transparent.
#pragma once

#include "platform/export.h"
#include "platform/gdi/gdi_types.h"

#include <vector>

constexpr UINT ILC_MASK = 0x0001, ILC_COLOR = 0x0000, ILC_COLOR4 = 0x0004, ILC_COLOR8 = 0x0008,
               ILC_COLOR16 = 0x0010, ILC_COLOR24 = 0x0018, ILC_COLOR32 = 0x0020;
constexpr UINT ILD_NORMAL = 0x0000, ILD_TRANSPARENT = 0x0001;

// One image: its own colour bitmap and mask (null without ILC_MASK); its
// rectangle in them is (0, 0, width, height).
struct IMAGEINFO {
    HBITMAP hbmImage;
    HBITMAP hbmMask;
    int Unused1;
    int Unused2;
    RECT rcImage;
};

class PLATFORM_API CImageList {
public:
    CImageList() = default;
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // Images of width x height; ILC_MASK keeps a mask for each. The
    // initial count and the growth only reserve room. FALSE when the list
    // already exists or a size is not positive.
    BOOL Create(int width, int height, UINT flags, int initial, int grow);
    BOOL DeleteImageList();

    // Cuts the bitmap into images of the list's width from the left (a
    // rest narrower than one image is left out) and appends them; with a
    // mask, the pixels of the mask colour become transparent. The index of
    // the first image added, or -1 (nothing added).
    int Add(HBITMAP bitmap, COLORREF mask);
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    BOOL GetImageInfo(int image, IMAGEINFO* info) const;
    // Draws an image with its top left corner at point: ILD_TRANSPARENT
    // leaves the masked pixels alone, ILD_NORMAL copies every pixel.
    BOOL Draw(HDC dc, int image, POINT point, UINT style) const;

private:
    struct Image {
        HBITMAP colour;
        HBITMAP mask;
    };
    int m_width = 0;
    int m_height = 0;
    bool m_masked = false;
    bool m_created = false;
    std::vector<Image> m_images;
};
