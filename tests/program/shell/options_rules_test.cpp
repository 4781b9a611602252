// The Options sheet's rules without its windows: the "General" page's
// check, the sheet's OK over its pages with the confirmed flag, the frame's
// scaling after a new form font size, and the colours of the forms.
#include "shell_test_support.h"

#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/DefaultFolderValues.h"
#include "Ledgerly/shell/FormColors.h"
#include "Ledgerly/shell/FramePlacement.h"
#include "Ledgerly/shell/OptionsSheetFlow.h"

#include <filesystem>

namespace {

class OptionsRulesTest : public ShellTest {};

TEST_F(OptionsRulesTest, TheGeneralPageTakesAnEmptyOrExistingFolderAndFontSizes25To300) {
    const std::string existing = box->Install();
    const std::string missing = box->Install() + "/no such folder";
    const struct {
        std::string folder;
        int fontSize;
        bool accepted;
        std::string message;
        UINT focus;
    } cases[] = {
        {"", 100, true, "", 0},
        {existing, 300, true, "", 0},
        {existing, 25, true, "", 0},
        {existing, 301, false, "Font size should be 25 - 300.", IDC_FORM_FONT_SIZE},
        {"", 24, false, "Font size should be 25 - 300.", IDC_FORM_FONT_SIZE},
        {"", 0, false, "Font size should be 25 - 300.", IDC_FORM_FONT_SIZE},
        {missing, 100, false, "'" + missing + "' does not exist.", IDC_SAVED_FOLDER},
        // The folder is checked first.
        {missing, 301, false, "'" + missing + "' does not exist.", IDC_SAVED_FOLDER},
        // A file is no folder.
        {box->Install() + "/Harbinlow.ini", 100, false,
         "'" + box->Install() + "/Harbinlow.ini' does not exist.", IDC_SAVED_FOLDER},
    };
    box->WriteSettings("[Settings]\n");
    for (const auto& c : cases) {
        DefaultFolderValues values;
        values.savedFolder = c.folder.c_str();
        values.formFontSize = c.fontSize;
        const DefaultFolderCheck check = CheckDefaultFolderValues(values);
        EXPECT_EQ(check.accepted, c.accepted) << c.folder << " " << c.fontSize;
        EXPECT_EQ(check.message, CString(c.message.c_str())) << c.folder << " " << c.fontSize;
        EXPECT_EQ(check.focus, c.focus) << c.folder << " " << c.fontSize;
    }
}

TEST_F(OptionsRulesTest, TheGeneralPageCarriesItsSixValues) {
    AppOptions options;
    options.savedFolder = "/r";
    options.netfileSavedFolder = "/n";
    options.gifiReportNote = "note";
    options.copiesFileFolder = "/c";
    options.saveCopy = 1;
    options.formFontSize = 120;
    options.importSavedFolder = "/i";
    DefaultFolderValues values = DefaultFolderValues::FromOptions(options);
    EXPECT_EQ(values.netfileSavedFolder, "/n");
    EXPECT_EQ(values.formFontSize, 120);
    values.savedFolder = "/r2";
    values.saveCopy = 0;
    AppOptions back;
    values.ToOptions(back);
    EXPECT_EQ(back.savedFolder, "/r2");
    EXPECT_EQ(back.netfileSavedFolder, "/n");
    EXPECT_EQ(back.gifiReportNote, "note");
    EXPECT_EQ(back.copiesFileFolder, "/c");
    EXPECT_EQ(back.saveCopy, 0);
    EXPECT_EQ(back.formFontSize, 120);
    EXPECT_EQ(back.importSavedFolder, ""); // not the page's
}

// A page, recorded; it clears the flag at the OKs listed.
class FlagPage : public OptionsSheetPage {
public:
    FlagPage(BYTE& flag, std::vector<int> clearAt, bool exists = true)
        : m_flag(flag), m_clearAt(std::move(clearAt)), m_exists(exists) {}
    bool PageExists() const override { return m_exists; }
    void OnPageOk() override {
        ++oks;
        if (std::find(m_clearAt.begin(), m_clearAt.end(), oks) != m_clearAt.end())
            m_flag = FALSE;
    }
    int oks = 0;

private:
    BYTE& m_flag;
    std::vector<int> m_clearAt;
    bool m_exists;
};

// A page that cleared the flag makes the first OK show it again; the second
// closes the sheet. Pages after it are not asked until then.
TEST_F(OptionsRulesTest, AClearedFlagShowsItsPageOnceBeforeTheSheetCloses) {
    BYTE confirmed = TRUE;
    FlagPage general(confirmed, {});
    FlagPage efile(confirmed, {1});
    const std::vector<OptionsSheetPage*> pages{&general, &efile};
    EXPECT_EQ(RunOptionsSheetOk(pages, confirmed), 1);
    EXPECT_EQ(confirmed, TRUE);
    EXPECT_EQ(RunOptionsSheetOk(pages, confirmed), -1);
    EXPECT_EQ(general.oks, 2);
    EXPECT_EQ(efile.oks, 2);

    // The first page refuses twice: the second page waits.
    FlagPage refusing(confirmed, {1, 2});
    FlagPage second(confirmed, {});
    const std::vector<OptionsSheetPage*> both{&refusing, &second};
    EXPECT_EQ(RunOptionsSheetOk(both, confirmed), 0);
    EXPECT_EQ(RunOptionsSheetOk(both, confirmed), 0);
    EXPECT_EQ(second.oks, 0);
    EXPECT_EQ(RunOptionsSheetOk(both, confirmed), -1);
    EXPECT_EQ(second.oks, 1);

    // A page without a window is not asked; a flag cleared elsewhere still
    // stops the sheet after it.
    FlagPage unseen(confirmed, {}, false);
    confirmed = FALSE;
    EXPECT_EQ(RunOptionsSheetOk({&unseen}, confirmed), 0);
    EXPECT_EQ(unseen.oks, 0);
    EXPECT_EQ(RunOptionsSheetOk({&unseen}, confirmed), -1);
}

TEST_F(OptionsRulesTest, ANewFontSizeScalesTheFrameWithinItsLimits) {
    const struct {
        const char* name;
        SIZE frame;
        int oldZoom, newZoom, virtualWidth;
        std::optional<SIZE> expected;
    } cases[] = {
        {"100 to 150", SIZE{800, 600}, 100, 150, 1280, SIZE{1200, 900}},
        {"100 to 50: below 600 x 400", SIZE{800, 600}, 100, 50, 1280, std::nullopt},
        {"width limited to the screen", SIZE{1000, 600}, 100, 150, 1280, SIZE{1280, 900}},
        {"unchanged", SIZE{800, 600}, 100, 100, 1280, std::nullopt},
        {"old size 0", SIZE{800, 600}, 0, 150, 1280, std::nullopt},
        {"exactly 600 x 400", SIZE{900, 600}, 150, 100, 1280, SIZE{600, 400}},
        {"399 high", SIZE{900, 599}, 150, 100, 1280, std::nullopt},
        {"integer arithmetic", SIZE{801, 601}, 300, 299, 2000, SIZE{798, 598}},
    };
    for (const auto& c : cases) {
        const auto scaled = ScaledFrameSize(c.frame, c.oldZoom, c.newZoom, c.virtualWidth);
        ASSERT_EQ(scaled.has_value(), c.expected.has_value()) << c.name;
        if (scaled) {
            EXPECT_EQ(scaled->cx, c.expected->cx) << c.name;
            EXPECT_EQ(scaled->cy, c.expected->cy) << c.name;
        }
    }
}

// White is refused and the row keeps its colour; Reset gives the defaults;
// only Store changes the options.
TEST_F(OptionsRulesTest, TheColoursRefuseWhiteAndResetToTheirDefaults) {
    AppOptions options;
    options.provincialFormColor = static_cast<int>(RGB(10, 20, 30));
    FormColors colors(options);
    EXPECT_EQ(colors.Color(FormColors::kProvincial), RGB(10, 20, 30));
    responder.Answer(IDOK);
    EXPECT_FALSE(colors.Choose(FormColors::kFederal, RGB(255, 255, 255)));
    ASSERT_EQ(responder.MessageBoxes().size(), 1u);
    EXPECT_EQ(responder.MessageBoxes()[0].text,
              "White is a reserved color, please choose a different color.");
    EXPECT_EQ(colors.Color(FormColors::kFederal), RGB(209, 226, 255));
    EXPECT_TRUE(colors.Choose(FormColors::kWorksheets, RGB(255, 255, 254)));
    EXPECT_EQ(colors.Color(FormColors::kWorksheets), RGB(255, 255, 254));

    colors.Reset();
    EXPECT_EQ(colors.Color(FormColors::kFederal), RGB(209, 226, 255));
    EXPECT_EQ(colors.Color(FormColors::kProvincial), RGB(228, 241, 228));
    EXPECT_EQ(colors.Color(FormColors::kWorksheets), RGB(231, 243, 254));
    // Reset alone (then Cancel) leaves the options.
    EXPECT_EQ(options.provincialFormColor, static_cast<int>(RGB(10, 20, 30)));
    colors.Store(options);
    EXPECT_EQ(options.federalFormColor, 16769745);
    EXPECT_EQ(options.provincialFormColor, 15004132);
    EXPECT_EQ(options.worksheetColor, 16708583);
}

} // namespace
