#include "engine/view/automation/ole_control.h"

#include "engine/core/automation/bstr_text.h"
#include "engine/core/automation/prop_bag.h"
#include "engine/core/book/book.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/window/ws_wnd.h"
#include "engine/view/automation/control_events.h"
#include "engine/view/automation/data_object.h"
#include "engine/view/automation/type_library.h"
#include "engine/view/iface_load.h"
#include "engine/view/iface_sheets.h"
#include "engine/view/iface_view.h"
#include "engine/view/view_ids.h"
#include "engine/view/view_print.h"
#include "engine/view/window_view.h"
#include "platform/cp1252.h"
#include "platform/nls.h"
#include "platform/paths.h"
#include "platform/responder.h"
#include "platform/window.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <vector>

const IID IID_IWBPersist = {
    0x53F54DAE, 0x75C9, 0x4AFA, {0x90, 0x14, 0x4D, 0x39, 0x27, 0x89, 0x5C, 0x1F}};
const IID IID_IObjectSafety = {
    0xCB5BDC81, 0x93C1, 0x11CF, {0x8F, 0x20, 0x00, 0x80, 0x5F, 0x2C, 0xD0, 0x64}};
const IID IID_IPerPropertyBrowsing = {
    0x376BD3AA, 0x3845, 0x101B, {0x84, 0xED, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};
const IID IID_ISupportErrorInfo = {
    0xDF0B3D60, 0x548F, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};

namespace {

// Set by any container's SetInterfaceSafetyOptions, never cleared.
bool g_safeForScripting = false;
CWBOleControl* g_firstLive = nullptr;

constexpr UINT kFileExistsQuestion = 23426;
constexpr UINT kFileExistsCaption = 23427;
constexpr UINT kShareNotFound = 23433;
// Room for the texts the view hands out.
constexpr size_t kMaxBookNameBytes = 1024;
constexpr size_t kMaxCaptionBytes = 2048;
constexpr size_t kMaxPathBytes = 4096;

// The stream's record tags.
enum Tag : WORD {
    kTagFlags = 1,
    kTagBookName = 2,
    kTagCaption = 3,
    kTagImage = 4,
    kTagFileName = 5,
    kTagEnd = 6,
    kTagShareName = 7,
    kTagPicture = 9,
    kTagExtent = 10,
};

// The event switches of word B's bits 8 to 15 and 2 to 7.
constexpr DISPID kHighSwitches[] = {71, 73, 74, 76, 77, 99, 102, 103};
constexpr DISPID kLowSwitches[] = {51, 52, 53, 54, 55, 56};
// The view events the control hears.
constexpr UINT kViewEvents[] = {1025, 1026, 1027, 1028, 1029, 1030, 1031, 1035, 1036, 1040};
constexpr UINT kFirstLaterEvent = 1044, kLastLaterEvent = 1056;
constexpr UINT kDoubleClickEvent = 1031;

std::string LanguageText(UINT id) {
    CString text;
    LoadEngineString(id, text);
    return text.GetString();
}

// Reads exactly count bytes, else STG_E_UNKNOWN.
HRESULT ReadAll(HGlobalStream* stream, void* buffer, ULONG count) {
    ULONG read = 0;
    if (FAILED(stream->Read(buffer, count, &read)) || read != count)
        return STG_E_UNKNOWN;
    return S_OK;
}

// Writes exactly count bytes, else STG_E_CANTSAVE.
HRESULT WriteAll(HGlobalStream* stream, const void* data, ULONG count) {
    ULONG written = 0;
    if (FAILED(stream->Write(data, count, &written)) || written != count)
        return STG_E_CANTSAVE;
    return S_OK;
}

template <class T> HRESULT ReadValue(HGlobalStream* stream, T& value) {
    BYTE bytes[sizeof(T)];
    HRESULT hr = ReadAll(stream, bytes, sizeof bytes);
    if (SUCCEEDED(hr)) {
        std::make_unsigned_t<T> v = 0;
        for (size_t i = sizeof(T); i-- > 0;)
            v = static_cast<std::make_unsigned_t<T>>((v << 8) | bytes[i]);
        value = static_cast<T>(v);
    }
    return hr;
}

template <class T> HRESULT WriteValue(HGlobalStream* stream, T value) {
    BYTE bytes[sizeof(T)];
    auto v = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<BYTE>(v >> (8 * i));
    return WriteAll(stream, bytes, sizeof bytes);
}

// A 16-bit count of UTF-16 units, then the units.
HRESULT ReadString(HGlobalStream* stream, std::u16string& text) {
    WORD count = 0;
    HRESULT hr = ReadValue(stream, count);
    text.assign(count, u'\0');
    for (WORD i = 0; SUCCEEDED(hr) && i < count; ++i) {
        WORD unit = 0;
        hr = ReadValue(stream, unit);
        text[i] = static_cast<char16_t>(unit);
    }
    return hr;
}

HRESULT WriteString(HGlobalStream* stream, WORD tag, const std::u16string& text) {
    WORD count = static_cast<WORD>(std::min<size_t>(text.size(), 0xFFFF));
    HRESULT hr = WriteValue(stream, tag);
    if (SUCCEEDED(hr))
        hr = WriteValue(stream, count);
    for (WORD i = 0; SUCCEEDED(hr) && i < count; ++i)
        hr = WriteValue(stream, static_cast<WORD>(text[i]));
    return hr;
}

BSTR ToBstr(const std::u16string& text) {
    return text.empty() ? nullptr : SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

} // namespace

bool IsProcessSafeForScripting() {
    return g_safeForScripting;
}

HRESULT IObjectSafety::GetInterfaceSafetyOptions(REFIID, DWORD* supported, DWORD* enabled) {
    if (supported != nullptr)
        *supported = 0;
    if (enabled != nullptr)
        *enabled = 0;
    return S_OK;
}

HRESULT IObjectSafety::SetInterfaceSafetyOptions(REFIID, DWORD, DWORD) {
    g_safeForScripting = true;
    return S_OK;
}

HRESULT CWBOleControl::Create(const CLSID& clsid, IUnknown* outer, IControlSite* site,
                              CWBOleControl** made) {
    if (made == nullptr)
        return E_POINTER;
    *made = nullptr;
    if (!(clsid == kBookClassId))
        return CLASS_E_CLASSNOTAVAILABLE;
    auto* control = new CWBOleControl(outer);
    control->SetClientSite(site);
    control->InitNew();
    if (CWBWindowView* view = control->View()) {
        ::SetEventSink(view, control->m_events);
        for (UINT code : kViewEvents)
            EnableEvent(view, static_cast<int>(code), 1);
        for (UINT code = kFirstLaterEvent; code <= kLastLaterEvent; ++code)
            EnableEvent(view, static_cast<int>(code), 1);
        if (CWBBook* book = view->GetBook())
            book->SetControlFlag(1);
        if (CWBDataObject* data = view->DataObject())
            data->SetControllingUnknown(control->ControllingUnknown());
    }
    *made = control;
    return S_OK;
}

CWBOleControl::CWBOleControl(IUnknown* outer) : ComObjectBase(outer) {
    m_dispatch = CWBDispatch::Create(*this, nullptr, ControllingUnknown());
    m_events = new CWBControlEvents(*this);
    m_next = g_firstLive;
    if (m_next != nullptr)
        m_next->m_prev = this;
    g_firstLive = this;
}

CWBOleControl::~CWBOleControl() {
    if (m_window != nullptr && IsWindow(m_window))
        DestroyWindow(m_window); // its last messages still reach this control
    if (m_prev != nullptr)
        m_prev->m_next = m_next;
    else
        g_firstLive = m_next;
    if (m_next != nullptr)
        m_next->m_prev = m_prev;
    if (CWBWindowView* view = View())
        ::SetEventSink(view, nullptr);
    m_dispatch->InnerUnknown()->Release();
    delete m_events;
    ReleasePicture();
}

CWBOleControl* CWBOleControl::FirstLive() {
    return g_firstLive;
}

void* CWBOleControl::FindInterface(REFIID iid) {
    if (iid == IID_IObjectSafety)
        return static_cast<IObjectSafety*>(this);
    if (iid == IID_ISupportErrorInfo)
        return static_cast<ISupportErrorInfo*>(this);
    if (iid == IID_IPerPropertyBrowsing)
        return static_cast<IPerPropertyBrowsing*>(this);
    if (iid == IID_IDispatch || iid == kBookInterfaceId)
        return static_cast<IDispatch*>(m_dispatch);
    if (iid == IID_IWBPersist)
        return static_cast<IWBPersist*>(this);
    if (iid == IID_IDataObject && View() != nullptr && View()->DataObject() != nullptr)
        return static_cast<IDataObject*>(View()->DataObject());
    return nullptr;
}

// ---- Persistence

HRESULT CWBOleControl::InitNew() {
    FpuCallGuard fpu;
    CWBWindowView* view = View();
    if (view != nullptr)
        DetachBook(view);
    m_dispatch->Control().Reset();
    view = View();
    if (view != nullptr)
        SetCaption(view, "");
    ReadDisplayName();
    if (view != nullptr)
        SetBookName(view, m_hasDisplayName ? m_displayName.c_str() : "");
    m_enabled = true;
    m_borderStyle = 1;
    m_fileName.clear();
    m_shareName.clear();
    for (DISPID id : {1, 51, 52, 53, 54, 55, 56, 57, 71, 73, 74, 76, 77, 99, 102, 103})
        m_dispatch->SetSwitch(id, true);
    m_dispatch->SetSwitch(1430, false);
    if (view != nullptr) {
        SetViewFlag(view, ViewFlag::kCursorHandling, 1);
        EnableEvent(view, kDoubleClickEvent, 1);
    }
    ReleasePicture();
    PICTDESC none{sizeof(PICTDESC), static_cast<UINT>(PICTYPE_NONE), nullptr};
    OleCreatePictureIndirect(&none, IID_IPicture, TRUE, reinterpret_cast<void**>(&m_picture));
    SetControlSize(400, 200);
    return S_OK;
}

HRESULT CWBOleControl::Save(HGlobalStream* stream) {
    FpuCallGuard fpu;
    return SaveRecords(stream);
}

HRESULT CWBOleControl::SaveRecords(HGlobalStream* stream) {
    CWBWindowView* view = View();
    CWBDispatch& d = *m_dispatch;
    WORD a = static_cast<WORD>((m_enabled ? 1 : 0) | ((m_borderStyle & 0xF) << 1) |
                               (d.Switch(1) ? 0x20 : 0) | (d.Switch(1430) ? 0x40 : 0) |
                               (view != nullptr && !view->IsAllowDrop() ? 0x100 : 0));
    WORD b =
        static_cast<WORD>((d.Switch(57) ? 1 : 0) |
                          (view != nullptr && view->IsEventEnabled(kDoubleClickEvent) ? 2 : 0));
    for (size_t i = 0; i < std::size(kLowSwitches); ++i)
        b = static_cast<WORD>(b | (d.Switch(kLowSwitches[i]) ? 1 << (2 + i) : 0));
    for (size_t i = 0; i < std::size(kHighSwitches); ++i)
        b = static_cast<WORD>(b | (d.Switch(kHighSwitches[i]) ? 1 << (8 + i) : 0));
    HRESULT hr = WriteValue(stream, WORD{kTagFlags});
    if (SUCCEEDED(hr))
        hr = WriteValue(stream, a);
    if (SUCCEEDED(hr))
        hr = WriteValue(stream, b);
    if (SUCCEEDED(hr))
        hr = WriteValue(stream, DWORD{0});
    SIZE extent = ControlSize();
    if (SUCCEEDED(hr))
        hr = WriteValue(stream, WORD{kTagExtent});
    if (SUCCEEDED(hr))
        hr = WriteValue(stream, static_cast<LONG>(extent.cx));
    if (SUCCEEDED(hr))
        hr = WriteValue(stream, static_cast<LONG>(extent.cy));
    if (SUCCEEDED(hr) && IsDesignMode()) {
        if (!m_shareName.empty())
            hr = WriteString(stream, kTagShareName, m_shareName);
        else if (!m_fileName.empty())
            hr = WriteString(stream, kTagFileName, m_fileName);
    }
    if (SUCCEEDED(hr))
        hr = WriteString(stream, kTagBookName, cp1252::ToUtf16(BookName()));
    if (SUCCEEDED(hr)) {
        std::vector<char> caption(kMaxCaptionBytes, '\0');
        if (view != nullptr)
            GetCaption(view, caption.data(), static_cast<int>(caption.size()));
        hr = WriteString(stream, kTagCaption, cp1252::ToUtf16(caption.data()));
    }
    SHORT pictureType = PICTYPE_NONE;
    if (SUCCEEDED(hr) && m_picture != nullptr && SUCCEEDED(m_picture->get_Type(&pictureType)) &&
        pictureType == PICTYPE_ICON) {
        hr = WriteValue(stream, WORD{kTagPicture});
        if (SUCCEEDED(hr))
            hr = m_picture->Save(stream);
    }
    if (SUCCEEDED(hr))
        hr = WriteValue(stream, WORD{kTagEnd});
    return hr;
}

HRESULT CWBOleControl::Load(HGlobalStream* stream) {
    FpuCallGuard fpu;
    InitNew();
    HRESULT hr = LoadRecords(stream);
    if (CWBWindowView* view = View())
        SetModifiedFlag(view, 0);
    return hr;
}

HRESULT CWBOleControl::LoadRecords(HGlobalStream* stream) {
    CWBDispatch& d = *m_dispatch;
    bool shareFailed = false;
    bool pictureLoaded = false;
    for (;;) {
        BYTE tagBytes[2];
        ULONG read = 0;
        if (FAILED(stream->Read(tagBytes, 2, &read)))
            return STG_E_UNKNOWN;
        if (read == 0)
            return S_OK; // the end of the stream ends the records
        if (read != 2)
            return STG_E_UNKNOWN;
        WORD tag = static_cast<WORD>(tagBytes[0] | (tagBytes[1] << 8));
        CWBWindowView* view = View();
        HRESULT hr = S_OK;
        switch (tag) {
        case kTagFlags: {
            WORD a = 0, b = 0;
            DWORD zeros = 0;
            if (FAILED(hr = ReadValue(stream, a)) || FAILED(hr = ReadValue(stream, b)) ||
                FAILED(hr = ReadValue(stream, zeros)))
                return hr;
            d.SetSwitch(1, (a & 0x20) != 0);
            d.SetSwitch(1430, (a & 0x40) != 0);
            d.SetSwitch(57, (b & 1) != 0);
            for (size_t i = 0; i < std::size(kLowSwitches); ++i)
                d.SetSwitch(kLowSwitches[i], (b & (1 << (2 + i))) != 0);
            for (size_t i = 0; i < std::size(kHighSwitches); ++i)
                d.SetSwitch(kHighSwitches[i], (b & (1 << (8 + i))) != 0);
            if (view != nullptr) {
                view->SetAllowDrop((a & 0x100) == 0);
                EnableEvent(view, kDoubleClickEvent, (b & 2) != 0 ? 1 : 0);
            }
            SetEnabled((a & 1) != 0);
            SetBorderStyle((a >> 1) & 0xF);
            break;
        }
        case kTagBookName:
        case kTagCaption: {
            std::u16string text;
            if (FAILED(hr = ReadString(stream, text)))
                return hr;
            if (view != nullptr) {
                std::string narrow = cp1252::FromUtf16(text);
                if (tag == kTagBookName)
                    SetBookName(view, narrow.c_str());
                else
                    SetCaption(view, narrow.c_str());
            }
            break;
        }
        case kTagImage: {
            DWORD length = 0;
            if (FAILED(hr = ReadValue(stream, length)))
                return hr;
            // The image must lie inside the stream before anything is
            // allocated for it.
            ULONGLONG position = 0;
            stream->Seek(0, STREAM_SEEK_CUR, &position);
            if (length > stream->GetSize() - position)
                return STG_E_UNKNOWN;
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, length);
            if (block == nullptr)
                return E_OUTOFMEMORY;
            hr = ReadAll(stream, GlobalLock(block), length);
            GlobalUnlock(block);
            WBError error = WBERR_NONE;
            if (SUCCEEDED(hr) && (m_shareName.empty() || shareFailed || IsDesignMode()))
                error = d.Control().LoadBin(block, 0);
            GlobalFree(block);
            if (FAILED(hr))
                return hr;
            if (error != WBERR_NONE)
                return d.RaiseError(error);
            break;
        }
        case kTagFileName: {
            std::u16string name;
            if (FAILED(hr = ReadString(stream, name)))
                return hr;
            m_fileName = name;
            if (!m_shareName.empty() || name.empty())
                break;
            WBError shared = ShareWithNamed(name, false);
            if (shared > 0)
                return d.RaiseError(shared);
            if (shared < 0 && !IsProcessSafeForScripting() &&
                FAILED(hr = LoadFile(cp1252::FromUtf16(name))))
                return hr;
            break;
        }
        case kTagShareName: {
            std::u16string name;
            if (FAILED(hr = ReadString(stream, name)))
                return hr;
            m_shareName = name;
            if (IsDesignMode() || name.empty())
                break;
            for (;;) {
                WBError shared = ShareWithNamed(name, true);
                if (shared == WBERR_NONE)
                    break;
                HWND owner = DisableWindowAndOwners(m_window);
                int answer = MessageBoxA(m_window, LanguageText(kShareNotFound).c_str(), "",
                                         MB_ICONEXCLAMATION | MB_ABORTRETRYIGNORE);
                EnableWindowAndOwners(m_window, owner);
                if (answer == IDRETRY)
                    continue;
                if (answer == IDIGNORE) {
                    shareFailed = true;
                    break;
                }
                return d.RaiseError(shared < 0 ? WBERR_NOT_EXIST : shared);
            }
            break;
        }
        case kTagExtent: {
            LONG width = 0, height = 0;
            if (FAILED(hr = ReadValue(stream, width)) || FAILED(hr = ReadValue(stream, height)))
                return hr;
            if (!SetControlSize(width, height))
                return STG_E_UNKNOWN;
            break;
        }
        case kTagPicture: {
            IPicture* picture = nullptr;
            if (FAILED(OleLoadPicture(stream, 0, FALSE, IID_IPicture,
                                      reinterpret_cast<void**>(&picture))))
                return STG_E_UNKNOWN;
            ReleasePicture();
            m_picture = picture;
            pictureLoaded = true;
            break;
        }
        case kTagEnd:
            if (pictureLoaded)
                MakeCursor();
            return S_OK;
        default:
            break; // the tag's own two bytes only
        }
    }
}

HRESULT CWBOleControl::LoadFromBag(IPropertyBag* bag) {
    std::unique_ptr<HGlobalStream> stream;
    HRESULT hr = LoadFromPropertyBag(bag, stream);
    return FAILED(hr) ? hr : Load(stream.get());
}

HRESULT CWBOleControl::SaveToBag(IPropertyBag* bag) {
    std::unique_ptr<HGlobalStream> stream;
    HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, stream);
    if (SUCCEEDED(hr))
        hr = Save(stream.get());
    if (SUCCEEDED(hr))
        hr = SaveToPropertyBag(bag, stream.get());
    return hr;
}

// ---- The mouse icon

void CWBOleControl::ReleasePicture() {
    m_cursor = nullptr; // the picture's own icon
    if (m_picture != nullptr)
        m_picture->Release();
    m_picture = nullptr;
}

void CWBOleControl::MakeCursor() {
    HICON icon = nullptr;
    m_cursor = m_picture != nullptr && SUCCEEDED(m_picture->get_Handle(&icon)) ? icon : nullptr;
}

IDispatch* CWBOleControl::MouseIcon() {
    if (m_picture != nullptr)
        m_picture->AddRef();
    return m_picture;
}

HRESULT CWBOleControl::SetMouseIcon(IDispatch* value) {
    IPicture* picture = nullptr;
    SHORT type = -1;
    if (value == nullptr ||
        FAILED(value->QueryInterface(IID_IPicture, reinterpret_cast<void**>(&picture))))
        return DISP_E_TYPEMISMATCH;
    if (FAILED(picture->get_Type(&type)) || (type != PICTYPE_NONE && type != PICTYPE_ICON)) {
        picture->Release();
        return DISP_E_TYPEMISMATCH;
    }
    ReleasePicture();
    m_picture = picture;
    MakeCursor();
    return S_OK;
}

// ---- Type information and verbs

HRESULT CWBOleControl::GetTypeInfoCount(UINT* count) {
    return m_dispatch->GetTypeInfoCount(count);
}

HRESULT CWBOleControl::GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) {
    return m_dispatch->GetTypeInfo(index, locale, info);
}

HRESULT CWBOleControl::InterfaceSupportsErrorInfo(REFIID iid) {
    return iid == kBookInterfaceId ? S_OK : S_FALSE;
}

HRESULT CWBOleControl::RunVerb(LONG verb) {
    if (verb != 2)
        return OLEOBJ_S_INVALIDVERB;
    ControlBase::RereadUserMode();
    if (IsDesignMode())
        SetDirty(true);
    SendPropertyChanged(DISPID_UNKNOWN);
    return S_OK;
}

// ---- The container's display name

std::string CWBOleControl::BookName() const {
    std::vector<char> name(kMaxBookNameBytes, '\0');
    if (CWBWindowView* view = View())
        GetBookName(view, name.data(), static_cast<int>(name.size()));
    return name.data();
}

bool CWBOleControl::ReadDisplayName() {
    VARIANT value;
    m_hasDisplayName = SUCCEEDED(GetAmbient(DISPID_AMBIENT_DISPLAYNAME, &value)) &&
                       SUCCEEDED(VariantChangeType(&value, &value, 0, VT_BSTR));
    m_displayName = m_hasDisplayName ? BstrToAnsi(value.bstrVal) : std::string();
    VariantClear(&value);
    return m_hasDisplayName;
}

void CWBOleControl::AmbientChanged(DISPID id) {
    if (id != DISPID_AMBIENT_DISPLAYNAME)
        return;
    std::string book = BookName();
    bool followed = !book.empty() && lstrcmpiA(book.c_str(), m_displayName.c_str()) == 0;
    if (ReadDisplayName() && followed)
        if (CWBWindowView* view = View())
            SetBookName(view, m_displayName.c_str());
}

// ---- The window

void CWBOleControl::DrawInto(HDC dc, const RECT& bounds, DWORD) {
    CWBWindowView* view = View();
    if (PrintingViewCount() != 0 || view == nullptr || dc == nullptr)
        return;
    RECT place = bounds;
    int oldMode = GetMapMode(dc);
    POINT oldOrigin{};
    SIZE oldWindowExtent{}, oldViewportExtent{};
    GetWindowOrgEx(dc, &oldOrigin);
    GetWindowExtEx(dc, &oldWindowExtent);
    GetViewportExtEx(dc, &oldViewportExtent);
    if (GetDeviceCaps(dc, TECHNOLOGY) != DT_METAFILE) {
        RECT own{0, 0, 0, 0};
        if (m_window != nullptr)
            GetClientRect(m_window, &own);
        SIZE size{own.right - own.left, own.bottom - own.top};
        if (m_window == nullptr || size.cx <= 0 || size.cy <= 0)
            size = ControlSize();
        SIZE given{bounds.right - bounds.left, bounds.bottom - bounds.top};
        if (size.cx != given.cx || size.cy != given.cy) {
            SetMapMode(dc, MM_ANISOTROPIC);
            SetWindowExtEx(dc, size.cx, size.cy, nullptr);
            SetViewportExtEx(dc, given.cx, given.cy, nullptr);
            DPtoLP(dc, reinterpret_cast<POINT*>(&place), 2);
        }
        if (m_window == nullptr) {
            SetWindowOrgEx(dc, -place.left, -place.top, nullptr);
            place = RECT{0, 0, place.right - place.left, place.bottom - place.top};
        }
    }
    RECT clip{};
    GetClipBox(dc, &clip);
    bool attached = m_window != nullptr && view->GetWindow() == m_window;
    if (m_borderStyle != 0 && !attached) {
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
        Rectangle(dc, place.left, place.top, place.right, place.bottom);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        InflateRectBy(place, -1);
    }
    view->PaintToDC(dc, 0, &place, &clip);
    SetMapMode(dc, oldMode);
    SetWindowOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    SetWindowExtEx(dc, oldWindowExtent.cx, oldWindowExtent.cy, nullptr);
    SetViewportExtEx(dc, oldViewportExtent.cx, oldViewportExtent.cy, nullptr);
}

DWORD CWBOleControl::AdjustCreateStyles(DWORD styles) {
    if (m_borderStyle == 1)
        styles |= WS_BORDER;
    if (!m_enabled && !IsDesignMode())
        styles |= WS_DISABLED;
    return styles;
}

namespace {
constexpr char kControlWindowClass[] = "VELD1.WndClass";

LRESULT CALLBACK ControlFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCT*>(lParam);
        SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        if (auto* made = static_cast<CWBOleControl*>(create->lpCreateParams))
            made->AdoptWindow(window);
    }
    auto* control = reinterpret_cast<CWBOleControl*>(GetWindowLongPtr(window, GWLP_USERDATA));
    if (control == nullptr || control->ControlWindow() != window)
        return DefWindowProc(window, message, wParam, lParam);
    LRESULT result = control->ControlWindowProc(message, wParam, lParam);
    if (message == WM_NCDESTROY)
        control->AdoptWindow(nullptr);
    return result;
}
} // namespace

void CWBOleControl::RegisterWindowClass() {
    WNDCLASS existing{};
    if (GetClassInfo(nullptr, kControlWindowClass, &existing))
        return;
    WNDCLASS wc{};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = ControlFrameProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = kControlWindowClass;
    RegisterClass(&wc);
}

HWND CWBOleControl::CreateControlWindow(HWND parent, const RECT& place) {
    RegisterWindowClass();
    // Messages reach the control from WM_NCCREATE on: the window is known
    // before CreateWindowEx returns.
    HWND window =
        CreateWindowEx(0, kControlWindowClass, "", AdjustCreateStyles(WS_CHILD | WS_VISIBLE),
                       place.left, place.top, place.right - place.left, place.bottom - place.top,
                       parent, nullptr, nullptr, this);
    return window;
}

HRESULT CWBOleControl::PreTranslateMessage(MSG* message) {
    if (message == nullptr)
        return S_FALSE;
    bool wanted = false;
    if (m_window != nullptr && (message->message == WM_KEYDOWN || message->message == WM_KEYUP)) {
        bool own = message->hwnd == m_window;
        bool child = !own && message->hwnd != nullptr && IsChild(m_window, message->hwnd);
        LRESULT codes = own ? SendMessage(m_window, WM_GETDLGCODE, 0, 0) : 0;
        switch (message->wParam) {
        case VK_TAB:
            wanted = child || (own && (codes & DLGC_WANTTAB) != 0);
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            wanted = child || (own && (codes & DLGC_WANTARROWS) != 0);
            break;
        case VK_DECIMAL:
            wanted = own || child;
            break;
        default:
            break;
        }
    }
    // The view's own filter (a key ends panning) comes next.
    if (CWBWindowView* view = View(); view != nullptr && view->PreTranslate(message))
        return S_OK;
    if (!wanted)
        return S_FALSE;
    if (message->hwnd == m_window)
        ControlWindowProc(message->message, message->wParam, message->lParam);
    else
        DispatchMessage(message);
    return S_OK;
}

void CWBOleControl::SetControlWindow(HWND window) {
    m_window = window;
    if (CWBWindowView* view = View()) {
        if (window != nullptr)
            view->Attach(window);
        else
            BindView(view, nullptr);
    }
}

void CWBOleControl::RefreshDisplay() {
    InvalidateControl(nullptr);
}

void CWBOleControl::InvalidateControl(const RECT* rect) {
    if (m_window != nullptr)
        InvalidateRect(m_window, rect, FALSE);
}

void CWBOleControl::TakeFocus() {
    if (m_window != nullptr)
        SetFocus(m_window);
}

void CWBOleControl::OnFirstChange() {
    static const EventDescriptor firstChange{15, 0, nullptr};
    FireEvent(firstChange, nullptr);
    if (IsDesignMode()) {
        SendPropertyChanged(DISPID_UNKNOWN);
        if (CWBWindowView* view = View())
            SetModifiedFlag(view, 0);
        SetDirty(true);
    }
}

void CWBOleControl::SetEnabled(bool enabled) {
    m_enabled = enabled;
    if (m_window != nullptr)
        EnableWindow(m_window, enabled || IsDesignMode());
}

void CWBOleControl::SetBorderStyle(LONG style) {
    m_borderStyle = style;
    if (m_window != nullptr) {
        LONG styles = GetWindowLong(m_window, GWL_STYLE);
        SetWindowLong(m_window, GWL_STYLE,
                      style == 1 ? (styles | WS_BORDER) : (styles & ~LONG(WS_BORDER)));
        InvalidateRect(m_window, nullptr, TRUE);
    }
}

// ---- Files and shared books

BSTR CWBOleControl::FileName() {
    return ToBstr(m_fileName);
}

BSTR CWBOleControl::ShareName() {
    return ToBstr(m_shareName);
}

WBError CWBOleControl::ShareWithNamed(const std::u16string& name, bool byShareName) {
    for (CWBOleControl* other = g_firstLive; other != nullptr; other = other->m_next) {
        const std::u16string& otherName = byShareName ? other->m_shareName : other->m_fileName;
        if (other == this || other->View() == View() || otherName.empty() || otherName != name)
            continue;
        return ShareBook(View(), ViewIdOf(other->View()));
    }
    return -1;
}

HRESULT CWBOleControl::LoadFile(const std::string& path) {
    int fileType = 0;
    WBError error = m_dispatch->Control().Load(path.c_str(), &fileType);
    return error != WBERR_NONE ? m_dispatch->RaiseError(error) : S_OK;
}

// Whether the named file can be used: an existing file opened for reading
// and writing is offered for loading in design mode; a missing one is
// created and removed again to show the folder takes it. The probe never
// changes a file it did not create.
HRESULT CWBOleControl::ProbeFile(const std::string& path) {
    std::string fsPath = ToFsPath(CString(path.c_str()));
    int fd = open(fsPath.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        close(fd);
        if (!IsDesignMode())
            return S_OK;
        HWND owner = DisableWindowAndOwners(m_window);
        int answer =
            MessageBoxA(m_window, LanguageText(kFileExistsQuestion).c_str(),
                        LanguageText(kFileExistsCaption).c_str(), MB_ICONQUESTION | MB_YESNOCANCEL);
        EnableWindowAndOwners(m_window, owner);
        if (answer == IDCANCEL)
            return CTL_E_FILEALREADYEXISTS;
        return answer == IDYES ? LoadFile(path) : S_OK;
    }
    fd = open(fsPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return CTL_E_BADFILENAME;
    close(fd);
    unlink(fsPath.c_str());
    return S_OK;
}

HRESULT CWBOleControl::SetFileName(BSTR name) {
    if (SysStringLen(name) == 0) {
        m_fileName.clear();
        return S_OK;
    }
    std::string narrow = BstrToAnsi(name);
    std::vector<char> full(kMaxPathBytes, '\0');
    DWORD length =
        GetFullPathNameA(narrow.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size())
        return CTL_E_BADFILENAME;
    std::u16string wide = cp1252::ToUtf16(full.data());
    WBError shared = ShareWithNamed(wide, false);
    HRESULT hr = shared > 0    ? m_dispatch->RaiseError(shared)
                 : shared == 0 ? S_OK
                               : ProbeFile(full.data());
    if (SUCCEEDED(hr))
        m_fileName = wide;
    return hr;
}

HRESULT CWBOleControl::SetShareName(BSTR name) {
    std::u16string text(name != nullptr ? name : u"", SysStringLen(name));
    size_t start = text.find_first_not_of(u" \t");
    text = start == std::u16string::npos ? std::u16string() : text.substr(start);
    if (!text.empty() && !IsDesignMode())
        ShareWithNamed(text, true);
    m_shareName = text;
    return S_OK;
}

// ---- Window messages

void CWBOleControl::FireMouseEvent(DISPID id, SHORT button, WPARAM keyFlags, LPARAM position) {
    m_events->FireMouse(id, button, keyFlags, position);
}

LRESULT CWBOleControl::ControlWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP: {
        SHORT key = static_cast<SHORT>(wParam);
        m_events->FireKey(message == WM_KEYDOWN ? -602 : -604, &key);
        wParam = static_cast<WPARAM>(static_cast<WORD>(key));
        break;
    }
    case WM_CHAR: {
        SHORT character = static_cast<SHORT>(wParam);
        m_events->FireKeyPress(&character);
        if (character == 0)
            return 0;
        wParam = static_cast<WPARAM>(static_cast<WORD>(character));
        break;
    }
    case WM_MOUSEMOVE:
        FireMouseEvent(-606, -1, wParam, lParam);
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        bool down =
            message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
        SHORT button = message == WM_LBUTTONDOWN || message == WM_LBUTTONUP   ? 1
                       : message == WM_RBUTTONDOWN || message == WM_RBUTTONUP ? 2
                                                                              : 4;
        FireMouseEvent(down ? -605 : -607, button, wParam, lParam);
        break;
    }
    case WM_RBUTTONDBLCLK:
        if (m_dispatch->Switch(1) || IsDesignMode()) {
            RunVerb(2);
            return 0;
        }
        break;
    case WM_DESTROY:
        if (CWBWindowView* view = View())
            BindView(view, nullptr);
        break;
    case WM_CREATE: {
        LRESULT created = DefWindowProc(m_window, message, wParam, lParam);
        if (created != -1)
            if (CWBWindowView* view = View())
                view->Attach(m_window);
        return created;
    }
    default:
        break;
    }
    CWBWindowView* view = View();
    bool input =
        (message >= 0x0100 && message <= 0x0108) || (message >= 0x0200 && message <= 0x020A);
    bool attached = view != nullptr && m_window != nullptr && view->GetWindow() == m_window;
    if (!attached || (IsDesignMode() && input))
        return DefWindowProc(m_window, message, wParam, lParam);
    return m_dispatch->Control().WindowProc(m_window, message, wParam, lParam);
}
