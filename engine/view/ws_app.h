// CWSApp: the engine's application object, made when the library is
// attached. It owns what every view shares: the cursor table, the shared
// brushes, pens and interface fonts, the default printer, the scratch
// regions and the book counter. Process-wide values beside it: the screen's
// resolution, the platform identifier, the wheel's line count and the
// system colours the engine draws with.
#pragma once

#include "engine/core/book/printer_defaults.h"
#include "engine/core/framework/book_counter.h"
#include "engine/core/window/ws_gdi.h"
#include "platform/types.h"
#include "platform/window/window_types.h"

// The book counter and the default printer are the parts the books reach,
// below them.
class CWSApp : public CWSBookCounter, public CWSPrinterDefaults {
public:
    static constexpr int kCursorKinds = 16;
    // Stock objects, in the order of the wrappers.
    enum Stock {
        kNullBrush,
        kWhiteBrush,
        kLightGreyBrush,
        kGreyBrush,
        kDarkGreyBrush,
        kBlackBrush,
        kNullPen,
        kWhitePen,
        kBlackPen,
        kStockCount
    };
    // Brushes in system colours.
    enum SysBrushKind { kFaceBrush, kWindowBrush, kShadowBrush, kHighlightBrush, kSysBrushCount };

    // Traces "APP" "Init App" ... "Init App done"; reads the platform and
    // the screen's resolution.
    CWSApp();
    // The wrappers free the fonts and brushes, the base the printer.
    ~CWSApp();
    CWSApp(const CWSApp&) = delete;
    CWSApp& operator=(const CWSApp&) = delete;

    // Starts the string tables, the shared buffers, the locale and the
    // start-up list, loads the caption, sets the help path, checks the
    // automation library's build, then makes the cursors, the dialog font
    // and the shared brushes and registers the window classes "GRX_WIN"
    // and "GRX_SCRLBAR"; the tab font waits for its first use.
    // engineModule and resourceModule name the string tables (the resource
    // module is a language table, or null). False, after a message, when
    // the strings or the locale cannot start; false silently for another
    // automation build. helpFile: the help file's name.
    bool InitInstance(const char* engineModule, const char* resourceModule,
                      const char* helpFile = "VELD1.hlp");
    // Unregisters the window classes and frees the shared buffers.
    void ExitInstance();

    // Re-reads the window-text, window and button-face colours, puts the
    // first two into the default colour table and makes the four brushes
    // in system colours again.
    void UpdateSysColors();
    // Makes a DEVNAMES block of the three texts (not marked as the system
    // default) the default printer's, freeing the previous one. 3 when no
    // block can be made, or when the texts are too long for the block's
    // 16-bit offsets; the previous block then stays.
    WBError SetDefaultPrinter(const char* driver, const char* device, const char* port);

    // The pre-translate result of the engine window object registered for
    // the message's window; 0 when there is none.
    static BOOL PreTranslateMessage(MSG* msg);

    // Kinds 0-8 are the arrow, 9-15 the pan cursors; null outside.
    HCURSOR Cursor(int kind) const;
    HCURSOR GetStartupCursor() const { return m_startupCursor; }
    const CWSFont& GetDialogFont() const { return m_dialogFont; }
    // The sheet-tab font, made when first asked for (listing the screen's
    // font families is the costliest part of starting the engine, and a
    // host that never shows a sheet tab never needs it).
    const CWSFont& GetTabFont();
    HGDIOBJ StockObject(Stock which) const { return m_stock[which].GetSafeHandle(); }
    HBRUSH SysBrush(SysBrushKind which) const {
        return static_cast<HBRUSH>(m_sysBrushes[which].GetSafeHandle());
    }
    CWSRgn& ScratchRegion(int n) { return m_scratch[n & 1]; }
    // The pattern cache's resolution (the fill-pattern brushes of cell
    // rendering are made at it).
    int GetPatternResolution() const { return m_patternResolution; }

private:
    void InitCursors();
    void InitDialogFont();
    void InitTabFont();
    void InitGdiObjects();

    HCURSOR m_cursors[kCursorKinds] = {};
    HCURSOR m_startupCursor = nullptr;
    const char* m_engineModule = nullptr;
    const char* m_resourceModule = nullptr;
    CWSRgn m_scratch[2];
    CWSGdiObject m_stock[kStockCount];
    CWSGdiObject m_sysBrushes[kSysBrushCount];
    CWSFont m_dialogFont;
    CWSFont m_tabFont;
    bool m_tabFontMade = false;
    int m_patternResolution = 0;
};

// The application object while the library is attached, else null.
CWSApp* TheApp();

// Process-wide values read at start-up.
struct EngineScreen {
    DWORD platformId = 0;
    int pixelsPerInchX = 96;
    int pixelsPerInchY = 96;
    UINT wheelScrollLines = 3;
    COLORREF windowText = 0;
    COLORREF window = 0;
    COLORREF buttonFace = 0;
};
EngineScreen& TheEngineScreen();
// Lines per wheel notch (wheel_lines.cpp): the system's setting, else a
// running "MouseZ" window's answer, else 3. WheelScrollLines reads it again
// once the system settings changed.
void ReadWheelScrollLines();
UINT WheelScrollLines();

// Bit 0 set: the host asked the engine to behave safely, and CALL and
// REGISTER.ID refuse. Nothing clears it.
DWORD GetObjectSafety();
void SetObjectSafety();

// Library attach and detach (grx_library.cpp) make and drop the object;
// its book counter becomes the one books count in (TheBookCounter).
void SetTheApp(CWSApp* app);
