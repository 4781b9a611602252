// The desktop's clipboard under Xvfb, held against xclip: text set through
// the layer is read by xclip as UTF-8, and the other way round.
#include "wx_test_support.h"

#include "platform/clipboard.h"
#include "platform/globalmem.h"
#include "platform/process.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

bool PutText(const std::string& text) {
    if (!OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    bool ok = SetClipboardData(CF_TEXT, block) != nullptr;
    CloseClipboard();
    return ok;
}

std::string TakeText() {
    if (!OpenClipboard(nullptr))
        return "<not open>";
    HANDLE data = GetClipboardData(CF_TEXT);
    std::string text =
        data ? static_cast<const char*>(GlobalLock(static_cast<HGLOBAL>(data))) : "<none>";
    if (data)
        GlobalUnlock(static_cast<HGLOBAL>(data));
    CloseClipboard();
    return text;
}

// Runs xclip while the toolkit answers its requests for our selection.
std::string RunXclip(const std::vector<CString>& args, DWORD* exitCode) {
    Process xclip;
    ProcessOptions options;
    options.output = ProcessStream::Capture;
    EXPECT_TRUE(xclip.Start(args, options));
    WxWindowTest::PumpUntil([&] { return xclip.Wait(5) == ProcessWait::Finished; }, 10000);
    *exitCode = xclip.ExitCode();
    return xclip.Output();
}

} // namespace

TEST_F(WxWindowTest, ClipboardTextReachesXclipAsUtf8) {
    ASSERT_TRUE(PutText("Caf\xE9 \x80 12,50\r\nsecond\tcell"));
    DWORD exitCode = 1;
    std::string seen = RunXclip({"xclip", "-selection", "clipboard", "-o"}, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(seen, "Caf\xC3\xA9 \xE2\x82\xAC 12,50\nsecond\tcell");
}

TEST_F(WxWindowTest, XclipTextReachesTheLayerAsWindows1252) {
    std::string file = OutputFolder() + "/xclip-input.txt";
    std::ofstream(file) << "Na\xC3\xAFve \xE2\x82\xAC\nline two";
    // xclip serves the selection until someone else takes it.
    Process xclip;
    ASSERT_TRUE(xclip.Start({"xclip", "-selection", "clipboard", "-i", CString::FromUtf8(file)}));
    xclip.Wait(INFINITE); // it forks a server and returns
    std::string text;
    PumpUntil(
        [&] {
            text = TakeText();
            return text.rfind("Na", 0) == 0;
        },
        10000);
    EXPECT_EQ(text, "Na\xEFve \x80\r\nline two");
    PutText("done"); // takes the selection back; xclip's server ends
}
