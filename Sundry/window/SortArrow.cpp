// The sort bitmap on one column header of a report list.
#include "Sundry/WindowHelpers.h"
#include "platform/bitmap_table.h"

#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/settings.h>

namespace sundry {
namespace {

// The standard 3-D greys of a resource bitmap take the current theme's
// colours, as the system's loader maps them.
void MapThreeDColours(wxImage& image) {
    const struct {
        unsigned char grey;
        wxSystemColour colour;
    } greys[] = {
        {128, wxSYS_COLOUR_3DSHADOW}, {192, wxSYS_COLOUR_3DFACE}, {223, wxSYS_COLOUR_3DLIGHT}};
    unsigned char* rgb = image.GetData();
    const long pixels = static_cast<long>(image.GetWidth()) * image.GetHeight();
    for (long i = 0; i < pixels; ++i, rgb += 3)
        for (const auto& g : greys)
            if (rgb[0] == g.grey && rgb[1] == g.grey && rgb[2] == g.grey) {
                const wxColour c = wxSystemSettings::GetColour(g.colour);
                rgb[0] = c.Red(), rgb[1] = c.Green(), rgb[2] = c.Blue();
                break;
            }
}

bool LoadResourceImage(UINT id, wxImage& image) {
    const auto bytes = FindBitmapResource(id);
    if (bytes.empty())
        return false;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxLogNull quiet; // a damaged resource leaves the column bare, silently
    if (!image.LoadFile(stream, wxBITMAP_TYPE_BMP))
        return false;
    MapThreeDColours(image);
    return true;
}

bool SamePixels(const wxImage& a, const wxImage& b) {
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// The image's index in the list's small images, added once: repeated
// calls with the same bitmap reuse it rather than grow the list.
int ImageIndex(wxListCtrl& list, wxImage image) {
    wxImageList* images = list.GetImageList(wxIMAGE_LIST_SMALL);
    if (!images) {
        images = new wxImageList(image.GetWidth(), image.GetHeight(), false, 1);
        list.AssignImageList(images, wxIMAGE_LIST_SMALL);
    }
    int width = 0, height = 0;
    images->GetSize(0, width, height);
    if (images->GetImageCount() > 0 && (width != image.GetWidth() || height != image.GetHeight()))
        image.Rescale(width, height);
    for (int i = 0; i < images->GetImageCount(); ++i)
        if (SamePixels(images->GetBitmap(i).ConvertToImage(), image))
            return i;
    return images->Add(wxBitmap(image));
}

void SetColumnImage(wxListCtrl& list, int column, int image) {
    wxListItem item;
    item.SetMask(wxLIST_MASK_IMAGE);
    item.SetImage(image);
    list.SetColumn(column, item);
}

} // namespace

void SetSortArrow(CListCtrl& list, int column, UINT bitmapId) {
    for (int i = 0; i < list.GetColumnCount(); ++i)
        SetColumnImage(list, i, -1);
    wxImage image;
    if (column < 0 || column >= list.GetColumnCount() || !LoadResourceImage(bitmapId, image))
        return;
    SetColumnImage(list, column, ImageIndex(list, image));
}

} // namespace sundry
