// The application object's start-up services: the language table, the
// interface fonts, the cursors, the colours and brushes, the default
// printer, texts with inserts, the help path and the floating-point mask.
#include "engine/GRX.h"
#include "engine/core/formats/palette.h"
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/framework/shared_buffers.h"
#include "engine/view/fpu_mask.h"
#include "engine/view/help_path.h"
#include "engine/view/string_inserts.h"
#include "engine/view/ws_app.h"
#include "platform/gdi.h"
#include "platform/globalmem.h"
#include "platform/printing.h"
#include "platform/responder.h"
#include "platform/string_table.h"
#include "platform/window/input.h"
#include "private_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fenv.h>
#include <optional>
#include <string>

namespace {

class EngineStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_responder.SetFailureHandler([](const std::string& f) { ADD_FAILURE() << f; });
    }
    void TearDown() override { GRXLibraryDetach(); }

    static LOGFONTA FontOf(const CWSFont& font) {
        LOGFONTA logFont{};
        GetObject(font.GetSafeHandle(), sizeof logFont, &logFont);
        return logFont;
    }

    PrivateFolders m_folders;
    ScriptedResponder m_responder;
    ResponderScope m_scope{m_responder};
};

// Language tables a test registers: each holds its own caption.
const StringTableEntry kFrcTable[] = {{12025, "GRX-FRC", 7}};
const StringTableEntry kFrTable[] = {{12025, "GRX-FR", 6}};
const StringTableEntry kEnuTable[] = {{12025, "GRX-ENU", 7}};

struct LanguageCase {
    const char* locale;
    std::vector<const char*> registered;
    const char* chosen; // null: the engine's own texts
    const char* caption;
};

class LanguageTableTest : public EngineStartupTest,
                          public ::testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override {
        EngineStartupTest::SetUp();
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            m_saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        EngineStartupTest::TearDown();
        for (const char* name : {"VELDFRC", "VELDFR", "VELDENU"})
            UnregisterStringTable(name);
        const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        for (size_t i = 0; i < m_saved.size(); ++i) {
            if (m_saved[i])
                setenv(names[i], m_saved[i]->c_str(), 1);
            else
                unsetenv(names[i]);
        }
    }
    static void Register(const char* name) {
        if (std::string(name) == "VELDFRC")
            RegisterStringTable(name, kFrcTable, 1, StringTableKind::Library);
        if (std::string(name) == "VELDFR")
            RegisterStringTable(name, kFrTable, 1, StringTableKind::Library);
        if (std::string(name) == "VELDENU")
            RegisterStringTable(name, kEnuTable, 1, StringTableKind::Library);
    }

    std::vector<std::optional<std::string>> m_saved;
};

bool IsRegistered(const char* name) {
    std::vector<std::string> tables = RegisteredStringTables();
    return std::find(tables.begin(), tables.end(), name) != tables.end();
}

} // namespace

TEST_P(LanguageTableTest, TheUsersLanguageThenItsTwoLettersThenTheSystemDefault) {
    const LanguageCase& c = GetParam();
    setenv("LANG", c.locale, 1);
    for (const char* name : c.registered)
        Register(name);
    ASSERT_TRUE(GRXLibraryAttach());
    if (c.chosen == nullptr) {
        EXPECT_EQ(String::SatelliteModule(), nullptr);
    } else {
        ASSERT_NE(String::SatelliteModule(), nullptr);
        EXPECT_STREQ(String::SatelliteModule(), c.chosen);
    }
    CString caption;
    LoadEngineString(12025, caption);
    EXPECT_STREQ(caption.GetString(), c.caption);
    EXPECT_STREQ(EngineCaption().GetText(), c.caption);
    // Other texts still come from the engine's own table.
    CString base;
    LoadEngineString(1001, base);
    EXPECT_STREQ(base.GetString(), "VELD");

    GRXLibraryDetach();
    if (c.chosen != nullptr) {
        EXPECT_FALSE(IsRegistered(c.chosen));
    }
    for (const char* name : c.registered) {
        if (c.chosen == nullptr || std::string(name) != c.chosen) {
            EXPECT_TRUE(IsRegistered(name)) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, LanguageTableTest,
    ::testing::Values(
        LanguageCase{"fr_CA.UTF-8", {"VELDFRC", "VELDFR", "VELDENU"}, "VELDFRC", "GRX-FRC"},
        LanguageCase{"fr_CA.UTF-8", {"VELDFR", "VELDENU"}, "VELDFR", "GRX-FR"},
        LanguageCase{"fr_CA.UTF-8", {"VELDENU"}, "VELDENU", "GRX-ENU"},
        LanguageCase{"fr_CA.UTF-8", {}, nullptr, "GRX"},
        LanguageCase{"de_DE.UTF-8", {"VELDFRC"}, nullptr, "GRX"},
        LanguageCase{"C", {"VELDENU"}, "VELDENU", "GRX-ENU"}));

TEST_F(LanguageTableTest, LcAllComesBeforeLcMessagesAndLang) {
    setenv("LANG", "en_GB.UTF-8", 1);
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    setenv("LC_ALL", "fr_CA@euro", 1);
    Register("VELDFRC");
    ASSERT_TRUE(GRXLibraryAttach());
    EXPECT_STREQ(String::SatelliteModule(), "VELDFRC");
}

TEST_F(EngineStartupTest, InterfaceFontsOnThePinnedFonts) {
    ASSERT_TRUE(GRXLibraryAttach());
    LOGFONTA dialog = FontOf(TheApp()->GetDialogFont());
    EXPECT_STREQ(dialog.lfFaceName, "MS Sans Serif");
    EXPECT_EQ(dialog.lfHeight, -13); // 10 points at 96 pixels per inch
    EXPECT_EQ(dialog.lfOutPrecision, OUT_TT_PRECIS);
    LOGFONTA tab = FontOf(TheApp()->GetTabFont());
    EXPECT_STREQ(tab.lfFaceName, "Liberation Sans");
    EXPECT_EQ(tab.lfHeight, 16); // the scroll bar's 17 less one
    EXPECT_EQ(tab.lfWidth, 0);
    EXPECT_EQ(tab.lfWeight, FW_NORMAL);
}

TEST_F(EngineStartupTest, CursorsAreTheArrowThenThePanCursors) {
    ASSERT_TRUE(GRXLibraryAttach());
    for (int kind = 0; kind <= 8; ++kind)
        EXPECT_EQ(SystemCursorId(TheApp()->Cursor(kind)), 32512) << kind;
    const WORD pan[] = {32763, 32764, 32765, 32766, 32760, 32762, 32761}; // up ... vertical
    for (int kind = 9; kind <= 15; ++kind)
        EXPECT_EQ(SystemCursorId(TheApp()->Cursor(kind)), pan[kind - 9]) << kind;
    EXPECT_EQ(TheApp()->Cursor(16), nullptr);
    EXPECT_EQ(TheApp()->Cursor(-1), nullptr);
}

TEST_F(EngineStartupTest, StockObjectsAndScratchRegions) {
    ASSERT_TRUE(GRXLibraryAttach());
    EXPECT_EQ(TheApp()->StockObject(CWSApp::kNullBrush), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(TheApp()->StockObject(CWSApp::kLightGreyBrush), GetStockObject(LTGRAY_BRUSH));
    EXPECT_EQ(TheApp()->StockObject(CWSApp::kBlackPen), GetStockObject(BLACK_PEN));
    RECT box{1, 1, 1, 1};
    EXPECT_EQ(TheApp()->ScratchRegion(0).GetRgnBox(&box), NULLREGION);
    EXPECT_EQ(TheApp()->ScratchRegion(1).GetRgnBox(&box), NULLREGION);
    EXPECT_EQ(TheApp()->GetPatternResolution(), 96);
}

TEST_F(EngineStartupTest, NewSystemColoursRenewTheBrushesAndTheDefaultColours) {
    ASSERT_TRUE(GRXLibraryAttach());
    const int elements[] = {COLOR_WINDOWTEXT, COLOR_WINDOW, COLOR_BTNFACE, COLOR_BTNSHADOW};
    COLORREF saved[4];
    for (int i = 0; i < 4; ++i)
        saved[i] = GetSysColor(elements[i]);
    HBRUSH face = TheApp()->SysBrush(CWSApp::kFaceBrush);
    HBRUSH window = TheApp()->SysBrush(CWSApp::kWindowBrush);
    const COLORREF changed[] = {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), RGB(10, 11, 12)};
    ASSERT_TRUE(SetSysColors(4, elements, changed));
    TheApp()->UpdateSysColors();

    auto colourOf = [](HBRUSH brush) {
        LOGBRUSH logBrush{};
        GetObject(brush, sizeof logBrush, &logBrush);
        return logBrush.lbColor;
    };
    EXPECT_NE(TheApp()->SysBrush(CWSApp::kFaceBrush), face);
    EXPECT_NE(TheApp()->SysBrush(CWSApp::kWindowBrush), window);
    EXPECT_EQ(GetObjectType(face), 0u); // the old ones are gone
    EXPECT_EQ(colourOf(TheApp()->SysBrush(CWSApp::kFaceBrush)), RGB(7, 8, 9));
    EXPECT_EQ(colourOf(TheApp()->SysBrush(CWSApp::kWindowBrush)), RGB(4, 5, 6));
    EXPECT_EQ(colourOf(TheApp()->SysBrush(CWSApp::kShadowBrush)), RGB(10, 11, 12));
    EXPECT_EQ(TheApp()->SysBrush(CWSApp::kHighlightBrush), GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(CWSPalette::DefaultColours()[0], RGB(1, 2, 3));
    EXPECT_EQ(CWSPalette::DefaultColours()[1], RGB(4, 5, 6));
    EXPECT_EQ(TheEngineScreen().buttonFace, RGB(7, 8, 9));

    SetSysColors(4, elements, saved);
    TheApp()->UpdateSysColors();
    EXPECT_EQ(CWSPalette::DefaultColours()[0], saved[0]);
}

TEST_F(EngineStartupTest, DefaultPrinterNamesReadBackAndReplaceTheOldBlock) {
    ASSERT_TRUE(GRXLibraryAttach());
    EXPECT_EQ(TheApp()->SetDefaultPrinter("winspool", "Office Laser", "LPT1:"), WBERR_NONE);
    HGLOBAL first = TheApp()->GetDefaultDevNames();
    CString driver, device, port;
    ASSERT_TRUE(ReadDevNames(first, &driver, &device, &port));
    EXPECT_EQ(driver, "winspool");
    EXPECT_EQ(device, "Office Laser");
    EXPECT_EQ(port, "LPT1:");
    auto* head = static_cast<const DEVNAMES*>(GlobalLock(first));
    EXPECT_EQ(head->wDefault, 0);
    EXPECT_EQ(head->wDriverOffset, 8);
    GlobalUnlock(first);

    EXPECT_EQ(TheApp()->SetDefaultPrinter("winspool", "PDF File", "FILE:"), WBERR_NONE);
    EXPECT_NE(TheApp()->GetDefaultDevNames(), first);
    EXPECT_EQ(GlobalSize(first), 0u); // freed
    ASSERT_TRUE(ReadDevNames(TheApp()->GetDefaultDevNames(), &driver, &device, &port));
    EXPECT_EQ(device, "PDF File");

    // Texts whose offsets leave the 16-bit fields are refused; the block stays.
    HGLOBAL kept = TheApp()->GetDefaultDevNames();
    std::string longName(70'000, 'x');
    EXPECT_EQ(TheApp()->SetDefaultPrinter(longName.c_str(), "Device", "Port"), WBERR_MEMORY);
    EXPECT_EQ(TheApp()->SetDefaultPrinter("d", longName.c_str(), "Port"), WBERR_MEMORY);
    EXPECT_EQ(TheApp()->GetDefaultDevNames(), kept);
    ASSERT_TRUE(ReadDevNames(kept, &driver, &device, &port));
    EXPECT_EQ(device, "PDF File");
    // A long port starts inside the fields' reach: it is taken whole.
    EXPECT_EQ(TheApp()->SetDefaultPrinter("d", "Device", longName.c_str()), WBERR_NONE);
    ASSERT_TRUE(ReadDevNames(TheApp()->GetDefaultDevNames(), &driver, &device, &port));
    EXPECT_EQ(port.GetLength(), 70'000);
}

TEST_F(EngineStartupTest, HelpPathIsInTheWindowsFolderUntilReplaced) {
    ASSERT_TRUE(GRXLibraryAttach());
    std::string expected =
        (m_folders.Root() / "config" / "harbinlow" / "HELP" / "VELD1.hlp").string();
    EXPECT_EQ(std::string(GetHelpFilePath()), expected);
    SetHelpFilePath("/opt/help/engine.hlp");
    EXPECT_STREQ(GetHelpFilePath(), "/opt/help/engine.hlp");
    SetHelpFilePath(std::string(300, 'h').c_str());
    EXPECT_EQ(std::string(GetHelpFilePath()).size(), 255u);
}

namespace {
struct InsertCase {
    const char* text;
    const char* insert1;
    const char* insert2;
    int size;
    int result;
    const char* written;
};
class StringInsertsTest : public ::testing::TestWithParam<InsertCase> {};
} // namespace

TEST_P(StringInsertsTest, FillsTheInserts) {
    const InsertCase& c = GetParam();
    char buffer[64];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    EXPECT_EQ(FormatStringInserts(buffer, c.size, c.text, c.insert1, c.insert2), c.result);
    EXPECT_STREQ(buffer, c.written);
    EXPECT_EQ(buffer[c.size], '#'); // nothing past the size
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringInsertsTest,
    ::testing::Values(InsertCase{"Sheet %1 of %2", "3", "7", 63, 12, "Sheet 3 of 7"},
                      InsertCase{"Value %1", nullptr, nullptr, 63, 8, "Value %1"},
                      InsertCase{"100%% of %2", "a", nullptr, 63, 10, "100% of %2"},
                      InsertCase{"%3 and %x stay, %", "a", "b", 63, 17, "%3 and %x stay, %"},
                      InsertCase{"%2%1", "one", "two", 63, 6, "twoone"},
                      // One byte too small: the pieces that fitted stay.
                      InsertCase{"ab%1cd", "XY", nullptr, 6, -1, "abXY"},
                      InsertCase{"ab%1cd", "XY", nullptr, 7, 6, "abXYcd"},
                      InsertCase{"abcdef", nullptr, nullptr, 6, -1, ""}));

TEST(EngineStringInserts, WithoutADestinationCountsTheLength) {
    EXPECT_EQ(FormatStringInserts(nullptr, 0, "Page %1 of %2%%", "12", "345"), 15);
    EXPECT_EQ(FormatStringInserts(nullptr, 0, "", "a", "b"), 0);
    char small[1];
    EXPECT_EQ(FormatStringInserts(small, 0, "x", nullptr, nullptr), -1);
}

TEST_F(EngineStartupTest, ResourceTextsTakeInserts) {
    ASSERT_TRUE(GRXLibraryAttach());
    char buffer[64];
    EXPECT_EQ(FormatResString(buffer, sizeof buffer, 12000, nullptr, nullptr), 34);
    EXPECT_STREQ(buffer, "'%s' is not a valid custom format.");
}

TEST(EngineFpuMask, MasksEveryExceptionAndPutsTheOldWordBack) {
    fedisableexcept(FE_ALL_EXCEPT);
    feenableexcept(FE_DIVBYZERO | FE_INVALID);
    unsigned word = MaskFpuExceptions();
    EXPECT_EQ(word, kFpuAllExceptionsMasked & ~0x18u);
    EXPECT_EQ(fegetexcept(), 0);
    EXPECT_EQ(MaskFpuExceptions(), kFpuAllExceptionsMasked);
    RestoreFpuExceptions(word);
    EXPECT_EQ(fegetexcept(), FE_DIVBYZERO | FE_INVALID);
    RestoreFpuExceptions(kFpuAllExceptionsMasked);
    EXPECT_EQ(fegetexcept(), 0);
}
