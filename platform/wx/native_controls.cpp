// Native wx controls for the built-in control classes: "SCROLLBAR" is a
// wxScrollBar, "BUTTON" a wxButton, wxCheckBox or wxRadioButton, "STATIC" a
// wxStaticText for text (any other static is a plain hosted window its
// owner paints into).
#include "platform/wx/internal/backend_impl.h"

#include "platform/clock.h"
#include "platform/cstring.h"
#include "platform/window.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <cstring>
#include <strings.h>

namespace platform_wx {

namespace {

wxString TextOf(LPCSTR text) {
    return wxString::FromUTF8(CString(text ? text : "").ToUtf8());
}

// A click on the native button is the core's click; the control then shows
// the core's check state, which is what a click changed (or not).
template <class Control> void ForwardClicks(Control* control, wxEventType type) {
    control->Bind(wxEventTypeTag<wxCommandEvent>(type), [control](wxCommandEvent&) {
        HWND hwnd = control->Handle();
        if (!hwnd)
            return;
        ButtonClicked(hwnd);
        if (::IsWindow(hwnd))
            ShowButtonCheck(control, static_cast<UINT>(SendMessage(hwnd, BM_GETCHECK, 0, 0)));
    });
}

// The dialog a control sits in, or null.
HWND DialogOf(HWND hwnd) {
    for (HWND w = ::GetParent(hwnd); w; w = ::GetParent(w)) {
        char name[8] = {};
        GetClassName(w, name, sizeof name);
        if (std::strcmp(name, "#32770") == 0)
            return w;
    }
    return nullptr;
}

// Enter and Escape on a native control of a dialog do what the dialog
// manager does with them (the default button, IDCANCEL), not what the
// toolkit would (toggle a check box).
template <class Control> void ForwardDialogKeys(Control* control) {
    control->Bind(wxEVT_KEY_DOWN, [control](wxKeyEvent& event) {
        int key = event.GetKeyCode();
        WPARAM vk = key == WXK_ESCAPE                              ? VK_ESCAPE
                    : key == WXK_RETURN || key == WXK_NUMPAD_ENTER ? VK_RETURN
                                                                   : 0;
        HWND hwnd = control->Handle();
        HWND dialog = hwnd && vk ? DialogOf(hwnd) : nullptr;
        if (!dialog) {
            event.Skip();
            return;
        }
        MSG msg{hwnd, WM_KEYDOWN, vk, 1, GetTickCount(), {}};
        IsDialogMessage(dialog, &msg);
    });
}

class ControlButton : public wxButton, public CoreControl {
public:
    ControlButton(wxWindow* parent, HWND hwnd, const NativeWindowRequest& r)
        : wxButton(parent, wxID_ANY, TextOf(r.title)), CoreControl(hwnd) {
        Place(this);
        if ((r.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            SetDefault();
        ForwardClicks(this, wxEVT_BUTTON);
        ForwardDialogKeys(this);
    }
    ~ControlButton() override { Release(this); }
};

class ControlCheckBox : public wxCheckBox, public CoreControl {
public:
    ControlCheckBox(wxWindow* parent, HWND hwnd, const NativeWindowRequest& r)
        : wxCheckBox(parent, wxID_ANY, TextOf(r.title)), CoreControl(hwnd) {
        Place(this);
        ForwardClicks(this, wxEVT_CHECKBOX);
        ForwardDialogKeys(this);
    }
    ~ControlCheckBox() override { Release(this); }
};

// The core keeps the groups. A toolkit radio button cannot be unchecked on
// its own, only by checking another of its group: each one shares a group
// with a hidden partner that is checked to uncheck it.
class ControlRadioButton : public wxRadioButton, public CoreControl {
public:
    ControlRadioButton(wxWindow* parent, HWND hwnd, const NativeWindowRequest& r)
        : CoreControl(hwnd),
          m_off(new wxRadioButton(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxRB_GROUP)) {
        m_off->Hide();
        Create(parent, wxID_ANY, TextOf(r.title));
        Place(this);
        ForwardClicks(this, wxEVT_RADIOBUTTON);
        ForwardDialogKeys(this);
    }
    ~ControlRadioButton() override {
        Release(this);
        if (m_off)
            m_off->Destroy();
    }
    void ShowCheck(bool checked) {
        if (checked)
            SetValue(true);
        else if (m_off)
            m_off->SetValue(true);
    }

private:
    wxWeakRef<wxRadioButton> m_off;
};

class ControlLabel : public wxStaticText, public CoreControl {
public:
    ControlLabel(wxWindow* parent, HWND hwnd, const NativeWindowRequest& r, long align)
        : wxStaticText(parent, wxID_ANY, TextOf(r.title), wxDefaultPosition, wxDefaultSize,
                       align | wxST_NO_AUTORESIZE),
          CoreControl(hwnd) {
        Place(this);
    }
    ~ControlLabel() override { Release(this); }
};

bool Is(const NativeWindowRequest& r, const char* nativeClass) {
    return r.nativeClass && strcasecmp(r.nativeClass, nativeClass) == 0;
}

} // namespace

void CoreControl::Place(wxWindow* self) const {
    // At the core window's place in the parent's client area.
    RECT window{};
    ::GetWindowRect(m_hwnd, &window);
    HWND owner = ::GetParent(m_hwnd);
    ::MapWindowPoints(nullptr, owner, reinterpret_cast<POINT*>(&window), 2);
    wxPoint offset = WxBackend::Get().OffsetOf(owner);
    self->SetSize(window.left + offset.x, window.top + offset.y, window.right - window.left,
                  window.bottom - window.top);
}

void CoreControl::Release(wxWindow* self) {
    WxBackend::Get().ForgetNative(self);
    if (HWND hwnd = m_hwnd; hwnd && ::IsWindow(hwnd)) {
        m_hwnd = nullptr;
        ::DestroyWindow(hwnd);
    }
}

wxWindow* MakeNativeControl(wxWindow* parent, const NativeWindowRequest& r) {
    if (!parent)
        return nullptr;
    if (Is(r, "SCROLLBAR"))
        return new ControlScrollBar(parent, r.hwnd, (r.style & SBS_VERT) != 0);
    if (Is(r, "BUTTON")) {
        switch (r.style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
            return new ControlCheckBox(parent, r.hwnd, r);
        case BS_AUTORADIOBUTTON:
            return new ControlRadioButton(parent, r.hwnd, r);
        default:
            return new ControlButton(parent, r.hwnd, r);
        }
    }
    if (Is(r, "STATIC")) {
        switch (r.style & SS_TYPEMASK) {
        case SS_LEFT:
            return new ControlLabel(parent, r.hwnd, r, wxALIGN_LEFT);
        case SS_CENTER:
            return new ControlLabel(parent, r.hwnd, r, wxALIGN_CENTRE_HORIZONTAL);
        case SS_RIGHT:
            return new ControlLabel(parent, r.hwnd, r, wxALIGN_RIGHT);
        default:
            return nullptr;
        }
    }
    return nullptr;
}

void ShowButtonCheck(wxWindow* native, UINT check) {
    if (auto* box = dynamic_cast<wxCheckBox*>(native))
        box->SetValue(check == BST_CHECKED);
    else if (auto* radio = dynamic_cast<ControlRadioButton*>(native))
        radio->ShowCheck(check == BST_CHECKED);
}

bool ShowControlText(wxWindow* native, LPCSTR text) {
    auto* control = dynamic_cast<CoreControl*>(native);
    if (!control || dynamic_cast<wxScrollBar*>(native))
        return false;
    native->SetLabel(TextOf(text));
    return true;
}

} // namespace platform_wx
