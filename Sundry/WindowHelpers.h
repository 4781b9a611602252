// Small user-interface services of the program's dialogs and views: the
// splash window, a delay that keeps windows answering, clipboard text,
// pasting with a field's formatting, printing a text on one page, the file
// dialog, a list's sort arrow, centring, the modeless wait dialog and
// lightening a colour. All run on the user-interface thread.
//
// Those that take or make windows need the wx backend installed; the rest
// (LightenColor, ShowFileDialogEx through the responder, the screen size)
// work without a display.
#pragma once

#include "Sundry/SundryExport.h"
#include "platform/cstring.h"
#include "platform/types.h"
#include "platform/wx/controls/class_shapes.h"

namespace sundry {

// A borderless window without title or taskbar entry showing the BMP file
// at its own size, centred on the screen; null when the file is missing or
// cannot be read.
SUNDRY_API CWnd* ShowSplashWnd(CString bitmapPath);
// Destroys the window *splash points to, if any, and sets *splash to null.
SUNDRY_API void ReleaseSplashScreen(CWnd** splash);

// Returns after the milliseconds have passed on a monotonic clock, handling
// the pending window events in the meantime. It waits for the next event
// or about 10 ms between checks, so it never spins.
SUNDRY_API void Delay(unsigned int milliseconds);

// The clipboard's text; "" when it holds none.
SUNDRY_API CString GetClipBoardString();
// Puts the text on the clipboard; false when the clipboard cannot be had.
SUNDRY_API bool SetClipData(CString text);

// Replaces the edit's text with the clipboard's, formatted for the field
// kind, and marks the edit modified: 0 a date (eight digits as YYYY/MM/DD),
// 1 a telephone number (ten digits as (999)999-9999), 2 a postal code
// ("K1A 0B1"), 3 a business number ("123456782 RC0001"), 4 a social
// insurance number (999-999-999); any other kind pastes the text as it is.
// A text that does not fit its kind changes nothing.
SUNDRY_API void PasteFormatText(CEdit* edit, int kind);

// Prints the text on one page through the print dialog, in 12-point Arial
// inside margins of 0.75 inch, with word breaks; what does not fit on the
// page is not printed. Nothing happens when the user cancels.
SUNDRY_API void PrintText(CString documentName, CString text);

// The open (open non-zero) or save dialog with the one filter
// "filterName (extension)" for "*.extension", starting in folder with the
// proposed file name (cleaned of / \ : * ? " < > |). On OK, path receives
// the chosen path, with "." and the extension appended when addExtension
// is set and the path holds no ".extension" anywhere, and folder receives
// its folder. IDOK or IDCANCEL; on cancel both references stay as they were.
SUNDRY_API int ShowFileDialogEx(int open, CString& path, CString& folder, CString fileName,
                                CString filterName, CString extension, CString title,
                                int addExtension);

// Shows the program's bitmap bitmapId on the header of the given column and
// takes the header image off every other column.
SUNDRY_API void SetSortArrow(CListCtrl& list, int column, UINT bitmapId);

// The screen's width and height in pixels.
SUNDRY_API void GetDesktopResolution(int& width, int& height);
// Moves the window to the middle of the screen with the given size (its
// current size when either is 0) and repaints it; a negative coordinate
// becomes 0, so a window larger than the screen sits at its top left.
SUNDRY_API void MoveToCenter(CWnd* window, int width, int height);

// Creates the dialog from its template modeless under the parent, shows it
// centred and paints it at once; the caller destroys it.
SUNDRY_API void ShowWaitingDlg(CDialog& dialog, UINT templateId, CWnd* parent);

// Each of red, green and blue moved towards 255 by the amount (0 < amount
// <= 1), the fraction dropped; the top byte becomes 0. Any other amount
// returns the colour unchanged.
SUNDRY_API COLORREF LightenColor(COLORREF colour, double amount);

} // namespace sundry
