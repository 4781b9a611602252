// The window helpers that need no display: colours, paste formats, the file
// dialog through the scripted responder and the screen size.
#include "Sundry/Sundry.h"
#include "Sundry/internal/PasteFormats.h"
#include "platform/responder.h"
#include "platform/window/headless_backend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace sundry;

// Each channel moves towards 255 by the given share of the distance left: 10 at 0.25 becomes 10 +
// 245 * 0.25 = 71.25, stored as 71. Amounts outside 0 to 1, and NaN, give back the input with its
// top byte intact, whereas a real lightening clears that byte.
TEST(SundryLightenColorTest, Amounts) {
    const COLORREF red = RGB(255, 0, 0);
    const struct {
        COLORREF colour;
        double amount;
        COLORREF expected;
    } cases[] = {
        {red, 0.5, RGB(255, 127, 127)},
        {red, 0, red},
        {red, 1.5, red},
        {red, -0.25, red},
        {red, NAN, red},
        {red, 1, RGB(255, 255, 255)},
        {RGB(10, 20, 30), 0.25, RGB(71, 78, 86)},     // fractions dropped
        {0x01000000u | red, 0.5, RGB(255, 127, 127)}, // the top byte cleared
        {0x01000000u | red, 2, 0x01000000u | red},    // unchanged means unchanged
    };
    for (const auto& c : cases)
        EXPECT_EQ(LightenColor(c.colour, c.amount), c.expected)
            << std::hex << c.colour << " " << c.amount;
}

// The kind selects the format: 0 takes a date with a four-digit year, 1 a ten-digit phone number,
// 2 a postal code whose letter case is kept, 3 and 4 numbers with a check digit. Kinds 5 and -1
// pass the text through. The accepted numbers fit the Luhn sum: 123456782 adds up to 40 and
// 046454286 to 50, while the refused ones give 47 and 51.
TEST(SundryPasteFormatTest, KindsAndRefusals) {
    const struct {
        int kind;
        const char* clipboard;
        const char* pasted; // nullptr: refused, nothing pasted
    } cases[] = {
        {0, "2025-12-31", "2025/12/31"},
        {0, "20251231", "2025/12/31"},
        {0, "25/12/31", nullptr},
        {0, "", nullptr},
        {1, "613.555.0199", "(613)555-0199"},
        {1, "1 613 555 0199", nullptr},
        {2, "K1A0B1", "K1A 0B1"},
        {2, "k1a0b1", "k1a 0b1"},
        {2, "K1A 0B1", "K1A 0B1"}, // a valid text of another length as it is
        {2, "K1A0B", nullptr},
        {3, "123456782RC0001", "123456782 RC0001"},
        {3, "123456782 RC0001", "123456782 RC0001"},
        {3, "NR", "NR"},
        {3, "123456789RC0001", nullptr}, // wrong check digit
        {4, "046 454 286", "046-454-286"},
        {4, "046-454-286", "046-454-286"},
        {4, "046 454 287", nullptr},
        {4, "", nullptr},
        {5, "anything at all", "anything at all"},
        {-1, "", ""},
    };
    for (const auto& c : cases) {
        // The starting text shows that a refusal leaves the output alone. It also tells a refusal
        // from the last case, where an empty text is accepted and replaces it.
        CString text = "untouched";
        const bool pasted = internal::FormatPasteText(c.clipboard, c.kind, text);
        EXPECT_EQ(pasted, c.pasted != nullptr) << c.kind << " " << c.clipboard;
        EXPECT_EQ(text.str(), c.pasted ? c.pasted : "untouched") << c.kind << " " << c.clipboard;
    }
}

namespace {

// Path and folder are passed to the dialog by reference, so they start with recognisable values
// that show whether a call changed them.
struct FileDialogCall {
    int result = 0;
    CString path = "/old/path.pdf";
    CString folder = "/start/here/";
};

// The scope is declared first and lasts until the return, so the dialog runs while the script is
// in place. The check for script failures sits here so that the dialog tests share it.
FileDialogCall ShowDialog(ScriptedResponder& script, int open, const char* fileName,
                          int addExtension, const char* title = "Save a copy") {
    ResponderScope scope(script);
    FileDialogCall call;
    call.result =
        ShowFileDialogEx(open, call.path, call.folder, fileName, "PDF", "pdf", title, addExtension);
    EXPECT_TRUE(script.Failures().empty());
    return call;
}

} // namespace

TEST(SundryFileDialogTest, RequestShape) {
    ScriptedResponder script;
    script.ChooseFileAnswer("/docs/out/report");
    // The suggested name loses its colon, quotes, angle brackets, bar, slashes, star and question
    // mark, while its spaces stay. The same call checks how "PDF" and "pdf" are combined into the
    // filter's description and pattern.
    ShowDialog(script, 0, "Q3: \"report\" <a|b> c/d\\e*?", 1);
    ASSERT_EQ(script.FileRequests().size(), 1u);
    const FileChoiceRequest request = script.FileRequests()[0];
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.fileName, "Q3 report ab cde");
    ASSERT_EQ(request.Filters().size(), 1u);
    EXPECT_EQ(request.Filters()[0].description, "PDF (pdf)");
    EXPECT_EQ(request.Filters()[0].patterns, "*.pdf");
    EXPECT_EQ(request.defaultExtension, "pdf");
    EXPECT_EQ(request.initialFolder, "/start/here/");
    EXPECT_EQ(request.title, "Save a copy");
    EXPECT_TRUE(request.flags & OFN_OVERWRITEPROMPT);
    EXPECT_TRUE(request.flags & OFN_HIDEREADONLY);

    ScriptedResponder open;
    open.ChooseFileAnswer("/a/b.pdf");
    // A name of 300 characters is cut to 259. The temporary string lives until the end of the
    // whole call, so the pointer from c_str() stays valid throughout.
    ShowDialog(open, 1, std::string(300, 'n').c_str(), 1, "");
    EXPECT_TRUE(open.FileRequests()[0].open);
    EXPECT_EQ(open.FileRequests()[0].title, "");
    EXPECT_EQ(open.FileRequests()[0].fileName.GetLength(), 259);
}

TEST(SundryFileDialogTest, ChosenPathAndFolder) {
    // The extension is added only when asked for and when ".pdf" occurs nowhere in the chosen
    // path, whatever its case. A folder named x.pdf.d is therefore enough to leave "report"
    // without one. The returned folder keeps its trailing slash.
    const struct {
        const char* chosen;
        int addExtension;
        const char* path;
        const char* folder;
    } cases[] = {
        {"/docs/out/report", 1, "/docs/out/report.pdf", "/docs/out/"},
        {"/docs/out/My.pdf.backup", 1, "/docs/out/My.pdf.backup", "/docs/out/"},
        {"/docs/out/REPORT.PDF", 1, "/docs/out/REPORT.PDF", "/docs/out/"},
        {"/docs/x.pdf.d/report", 1, "/docs/x.pdf.d/report",
         "/docs/x.pdf.d/"}, // anywhere in the path
        {"/docs/out/report", 0, "/docs/out/report", "/docs/out/"},
    };
    for (const auto& c : cases) {
        ScriptedResponder script;
        script.ChooseFileAnswer(c.chosen);
        const FileDialogCall call = ShowDialog(script, 0, "report", c.addExtension);
        EXPECT_EQ(call.result, IDOK);
        EXPECT_EQ(call.path, c.path);
        EXPECT_EQ(call.folder, c.folder);
    }
}

// A cancelled dialog must not write to the caller's path or folder, so both still hold the values
// set in FileDialogCall.
TEST(SundryFileDialogTest, CancelLeavesBothReferences) {
    ScriptedResponder script;
    script.CancelFile();
    const FileDialogCall call = ShowDialog(script, 1, "report", 1);
    EXPECT_EQ(call.result, IDCANCEL);
    EXPECT_EQ(call.path, "/old/path.pdf");
    EXPECT_EQ(call.folder, "/start/here/");
}

TEST(SundryScreenTest, DesktopResolutionIsTheBackendsScreen) {
    HeadlessBackend& backend = DefaultHeadlessBackend();
    backend.SetScreenSize(1024, 600);
    int width = 0, height = 0;
    GetDesktopResolution(width, height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 600);
    // The backend outlives this test, so the size is set again for whatever runs later. The checks
    // above are EXPECT and not ASSERT, so a mismatch still reaches this line.
    backend.SetScreenSize(1280, 1024);
}
