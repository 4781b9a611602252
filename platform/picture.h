// A picture object holding an icon or nothing, as containers hand
// controls their mouse icons. Its stream form is a 32-bit length and then
// the icon as an .ico file (length 0: no icon).
#pragma once

#include "platform/com_object.h"
#include "platform/export.h"
#include "platform/gdi/icons.h"
#include "platform/hglobal_stream.h"

constexpr SHORT PICTYPE_NONE = 0;
constexpr SHORT PICTYPE_ICON = 3;

PLATFORM_API extern const IID IID_IPicture; // {7BF80980-BF32-101A-8BBB-00AA00300CAB}

struct PICTDESC {
    UINT cbSizeofstruct;
    UINT picType; // PICTYPE_NONE or PICTYPE_ICON
    HICON hicon;
};

// Also an IDispatch without members, so it travels in a VT_DISPATCH value.
class IPicture : public IDispatch {
public:
    virtual HRESULT get_Handle(HICON* icon) = 0;
    virtual HRESULT get_Type(SHORT* type) = 0;
    // Writes the picture's stream form at the stream's position.
    virtual HRESULT Save(HGlobalStream* stream) = 0;

protected:
    ~IPicture() = default;
};

// A picture of the descriptor's icon (or none); with own the picture
// destroys the icon at its end. E_INVALIDARG for another picture type.
PLATFORM_API HRESULT OleCreatePictureIndirect(const PICTDESC* desc, REFIID iid, BOOL own,
                                              void** picture);
// A picture read from its stream form; a form that does not parse gives
// E_FAIL and no picture.
PLATFORM_API HRESULT OleLoadPicture(HGlobalStream* stream, LONG size, BOOL runMode, REFIID iid,
                                    void** picture);
