// CWSWnd: the engine's window object, tied to one window handle and
// receiving its messages through virtual operations. Windows of the classes
// "GRX_WIN" and "GRX_SCRLBAR" (and every engine dialog) route their messages
// through WSWndProc, which finds the object in the window map.
//
// An object is tied to its window by the creation chain: CreateEx pushes the
// object, and the first message that reaches WSWndProc for a window without
// an object attaches the chain's head to it.
#pragma once

#include "engine/core/framework/errors.h"
#include "platform/window.h"

class CWSWnd;

// Flag byte of CWSWnd
constexpr BYTE WSWND_EXCHANGING = 0x01; // a dialog is exchanging data
constexpr BYTE WSWND_DIALOG = 0x02;
constexpr BYTE WSWND_OWNER_DRAW = 0x04; // the parent answers WM_DRAWITEM with 1
constexpr BYTE WSWND_MODELESS = 0x20;
constexpr BYTE WSWND_KEPT = 0x80; // left as the constructor found it

// Frame flags
constexpr UINT WSFRAME_RESULT_SET = 0x01;
constexpr UINT WSFRAME_FROM_DIALOG = 0x02;

// One message being handled, on the stack of the procedure handling it.
struct CWSMsgFrame {
    UINT m_message;
    WPARAM m_wParam;
    LPARAM m_lParam;
    LRESULT m_result;
    UINT m_flags;
    CWSMsgFrame* m_prev;
    CWSWnd* m_wnd; // cleared when the object goes while the message is handled
};

class CWSWnd : public CWSDynamicObject {
public:
    CWSWnd();
    ~CWSWnd() override;
    CWSWnd(const CWSWnd&) = delete;
    CWSWnd& operator=(const CWSWnd&) = delete;

    // A child window: CreateEx with extended style 0, WS_CHILD added, the
    // rectangle's place and size, the parent's handle and no parameter.
    virtual BOOL Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect,
                        CWSWnd* parent, UINT id);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL DestroyWindow();
    virtual void DoDataExchange(BOOL /*save*/) {}
    // True when the command was handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual void OnNcDestroy();
    virtual BOOL PreCreateWindow(CREATESTRUCT& /*cs*/) { return TRUE; }
    virtual BOOL PreTranslateMessage(MSG* /*msg*/) { return FALSE; }
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // className null: "GRX_WIN". Answers whether the object has a window.
    BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menuOrId, LPVOID param);

    BOOL Attach(HWND hwnd);
    HWND Detach();
    // The permanent object, else one of eight temporary ones in turn.
    static CWSWnd* FromHwnd(HWND hwnd);
    static CWSWnd* FromHwndPermanent(HWND hwnd);

    // Hands the current message to DefWindowProc and keeps the result.
    LRESULT DefaultProc();

    void InvalidateClient(BOOL erase);
    void InvalidateRgn(HRGN region, BOOL erase);
    CWSWnd* GetDlgItem(int id) const;
    void MoveWindow(const RECT& rect, BOOL repaint);
    void ScrollWindow(int dx, int dy, const RECT* area, const RECT* clip);

    // Delivers a message without going through the system, with a frame as
    // the window procedure makes one; a dialog takes it as its dialog
    // procedure would (ws_dialog.cpp).
    static LRESULT DispatchToObject(CWSWnd* object, UINT message, WPARAM wParam, LPARAM lParam);

    // A temporary wrapper of the window map takes a handle it does not own.
    void SetTemporaryHandle(HWND hwnd) { m_hWnd = hwnd; }

    HWND m_hWnd = nullptr;
    WNDPROC m_prevProc = nullptr; // a subclassed control's procedure
    BYTE m_flags = WSWND_KEPT;
    WNDPROC m_superProc = nullptr; // a superclassed control's class procedure
    CWSMsgFrame* m_frame = nullptr;
};

// Runs deliver() as the object's current message, in a frame on this stack:
// the result is the frame's when DefaultProc set one. An object deleted
// meanwhile cleared the frame and is not touched again; otherwise its
// previous frame comes back, and with fromSystem a WM_NCDESTROY detaches it.
template <class Deliver>
LRESULT RunInMessageFrame(CWSWnd* object, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                          bool fromSystem, Deliver deliver) {
    CWSMsgFrame frame{message, wParam, lParam, 0, flags, object->m_frame, object};
    object->m_frame = &frame;
    LRESULT result = deliver();
    if (frame.m_flags & WSFRAME_RESULT_SET)
        result = frame.m_result;
    if (frame.m_wnd != nullptr) {
        object->m_frame = frame.m_prev;
        if (fromSystem && message == WM_NCDESTROY)
            object->OnNcDestroy();
    }
    return result;
}

// The window procedure of "GRX_WIN" and "GRX_SCRLBAR".
LRESULT WSWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The creation chain: CreateEx and the dialog creators push the object that
// is about to get a window and pop it afterwards when it is still there.
void PushCreatingWindow(CWSWnd* object);
void PopCreatingWindow(CWSWnd* object);
// Attaches the chain's head to hwnd when hwnd has no object yet.
void AttachCreatingWindow(HWND hwnd);

// Set by WM_SETTINGCHANGE; the view clears it when it has re-read settings.
extern BOOL g_wsSettingsChanged;

// Disables the window and, while each was enabled, its parents or owners;
// answers the first window met that was already disabled, or null.
HWND DisableWindowAndOwners(HWND hwnd);
// Enables the window and its parents or owners up to, not including, stop.
void EnableWindowAndOwners(HWND hwnd, HWND stop);

// A scroll bar of class "GRX_SCRLBAR", whose unhandled messages go to the
// system scroll bar's procedure.
class CWSScrollBar : public CWSWnd {
public:
    using CWSWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWSWnd* parent, UINT id);
};

// The engine's instance handle, as its window classes are registered.
HINSTANCE EngineInstance();
// Registers "GRX_WIN" and "GRX_SCRLBAR"; false when either fails.
bool RegisterEngineWindowClasses();
void UnregisterEngineWindowClasses();
