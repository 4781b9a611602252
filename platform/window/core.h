// Calls shared between the files of the window layer. Internal.
#pragma once

#include "platform/types.h"
#include "platform/window/registry.h"
#include "platform/window/window_types.h"

#include <memory>
#include <string>

namespace wincore {

// WINDOWPOS flags the core adds for WM_WINDOWPOSCHANGED: the client area
// kept its size, its place. DefWindowProc sends WM_SIZE/WM_MOVE otherwise.
constexpr UINT kPosNoClientSize = 0x0800;
constexpr UINT kPosNoClientMove = 0x1000;

// Atoms shared by class names and registered messages: from 0xC000 up,
// case-insensitive names; 0 when the name is empty or the table is full.
ATOM AddAtom(const std::string& name);
ATOM FindAtom(const std::string& name);

// A class by name or by atom (MAKEINTATOM); null when unknown.
std::shared_ptr<WindowClassInfo> FindClass(LPCSTR nameOrAtom);
LRESULT ScrollBarControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// What a click does to a button: its check state, then BN_CLICKED.
void ClickButton(HWND hwnd);

LRESULT CallProc(const RecordPtr& record, UINT message, WPARAM wParam, LPARAM lParam);

// Input messages (keys, characters, mouse) pass the pre-translate hook.
bool IsInputMessage(UINT message);
// Whether the hook swallows the message (it may change it).
bool PreTranslated(MSG& msg);
// DispatchMessage without the hook, for the dialog manager, which runs
// after it.
LRESULT DispatchToWindow(const MSG* msg);

// Clean-up of one window that is being destroyed.
void DropQueuedMessages(HWND hwnd);
void KillTimersOf(HWND hwnd);
void ReleaseInputOf(const RecordPtr& record);

// Geometry.
POINT ClientOriginOnScreen(const RecordPtr& record);
// The client origin in the parent's client coordinates (screen for a
// top-level window): what WM_MOVE reports.
POINT ClientOriginInParent(const RecordPtr& record);
LPARAM SizeParam(const RecordPtr& record);
// The window rectangle in its parent's client coordinates as SetWindowPos
// takes it; `fromBackend` keeps the change from being echoed back.
BOOL PlaceWindow(const RecordPtr& record, HWND insertAfter, int x, int y, int cx, int cy,
                 UINT flags, bool fromBackend);
bool IsVisibleChain(const RecordPtr& record);
// Asks a top-level window WM_GETMINMAXINFO and hands the answer to the
// backend.
void AskSizeLimits(const RecordPtr& record);

// Painting.
void Invalidate(const RecordPtr& record, const RECT& rect, bool erase);
void InvalidateWholeClient(const RecordPtr& record, bool erase);
// The area a window covered in its parent (its rectangle, less `keep`).
void InvalidateParentArea(const RecordPtr& record, const RECT& area, const RECT& keep);
HWND NextWindowToPaint(std::thread::id thread, HWND filter, const std::vector<HWND>& skip);

// Scroll bars.
int ApplyScrollInfo(const RecordPtr& record, int bar, const SCROLLINFO& info);
BOOL ReadScrollInfo(const RecordPtr& record, int bar, SCROLLINFO* info);
void NotifyScrollBar(const RecordPtr& record, int bar);

} // namespace wincore
