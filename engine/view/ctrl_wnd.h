// The worksheet control window behind each handle the exports take:
// CWBCtrlWnd is the framework window CreateWS makes; it owns a CWBCtrl,
// which owns the view, and the view holds the workbook. The exports find
// the window of a handle with CWBCtrlWnd::FromHandle and run inside a
// CWBCtrlWnd::Call, so a host that releases the window from its callback
// never pulls the objects from under the operation that called it.
#pragma once

#include "engine/core/framework/errors.h"
#include "engine/core/window/ws_wnd.h"

class CWBSearch;
class CWBWindowView;

class CWBCtrl {
public:
    CWBCtrl() = default;
    ~CWBCtrl() { Destroy(); }
    CWBCtrl(const CWBCtrl&) = delete;
    CWBCtrl& operator=(const CWBCtrl&) = delete;

    // Makes the view, bound to no window: 0, or 3 when the engine ran out
    // of memory (no view then). A view given is taken instead (a test's
    // instrumented one).
    WBError Create(CWBWindowView* view = nullptr);
    // Lets go of the book and deletes the view.
    void Destroy();
    // An empty workbook with its defaults (the view made first when there
    // is none).
    WBError Reset();
    // A workbook from a file or a memory block, into the view's own book
    // (the view made first when there is none).
    WBError Load(const char* path, int* fileType);
    WBError LoadBin(HGLOBAL block, int reservedBytes);
    // The window's messages while the view is bound to it.
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // The multi-sheet selection of the view's book window: whether 1-based
    // sheet n is selected (0 on any failure), and a change of its mark.
    int GetSelectedWS(LONG sheet);
    WBError SetSelectedWS(LONG sheet, bool selected);

    // Null while the view could not be made.
    CWBWindowView* View() const { return m_view; }
    bool IsValid() const { return m_valid != 0; }

private:
    DWORD m_valid = 0;
    CWBWindowView* m_view = nullptr;
};

class CWBCtrlWnd : public CWSWnd {
public:
    // The kind tag on the handle of every window CreateWS made.
    static constexpr DWORD kWindowKind = 0x47525843; // "GRXC"

    // The control with an empty workbook and the host's five events on;
    // no window yet. view: the view to own instead of a new one.
    explicit CWBCtrlWnd(CWBWindowView* view = nullptr);
    // The view and the running search go; a window still bound is
    // destroyed.
    ~CWBCtrlWnd() override;

    // CreateWS for an object made for it: the host's class registered, the
    // window made as a child of parent at rect. Null, after the box
    // "Create Failed (%d)" with the system's error, when the window cannot
    // be made; the object is then gone.
    static HWND CreateWorksheet(CWBCtrlWnd* window, LPCSTR className, LPCSTR windowName,
                                DWORD style, const RECT& rect, HWND parent, UINT id);

    // The live control window of a handle CreateWS gave; null for a null
    // handle, any other window, and one that was released or destroyed.
    static CWBCtrlWnd* FromHandle(HWND hwnd);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Keys and clicks pass the view first (a key ends panning).
    BOOL PreTranslateMessage(MSG* msg) override;
    // The window is gone (its parent destroyed it, or ReleaseWS): the
    // objects go once no call of this window is running.
    void OnNcDestroy() override;

    // ReleaseWS: the handle is foreign at once, the window is destroyed,
    // and the objects go once no call of this window is running.
    void Release();
    // Releases every control window of the process, as the library ends;
    // false, and every window left as it is, while a call of one runs.
    static bool ReleaseAll();

    CWBCtrl& Control() { return m_control; }
    CWBSearch* GetSearch() const { return m_search; }
    // Takes ownership; the previous search goes.
    void SetSearch(CWBSearch* search);

    // One export or message of the window in progress. The window's
    // objects outlive every call running when it ends; the last one to
    // return deletes them.
    class Call {
    public:
        explicit Call(CWBCtrlWnd* window) : m_window(window) { ++window->m_calls; }
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        CWBCtrlWnd* m_window;
    };

private:
    // Unmarks the handle, unbinds the view and destroys a window that
    // still exists; from then on its messages reach no view.
    void End();
    // The view lets go of the window (WM_DESTROY, or the end).
    void Unbind();

    CWBCtrl m_control;
    DWORD m_attached = 0; // the view is bound to the window
    CWBSearch* m_search = nullptr;
    int m_calls = 0;
    bool m_ended = false;
};

// Registers the host's window class for worksheet windows (the engine's
// window procedure); a class registered before stays in use. Null: the
// engine's own "GRX_WIN", registered at start-up.
void RegisterCtrlClass(LPCSTR className);
