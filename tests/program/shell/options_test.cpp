// The options through the user's profile: every value's default, its rule
// at load, the names and the order they are written in, and the special
// steps of saving (autocomplete history, AT1 details).
#include "shell_test_support.h"

#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/shell/BarLayout.h"
#include "Sundry/Registry.h"
#include "VexaExt/window/ACEditCtrl.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>

namespace {

class OptionsTest : public ShellTest {
protected:
    void TearDown() override {
        CACEditCtrl::ClearAllEntries();
        ShellTest::TearDown();
    }

    // The value names of the "Options" key in the order the file holds them
    // (the order they were first written).
    std::vector<std::string> WrittenNames() const {
        std::vector<std::string> names;
        std::istringstream lines(UserRegistry());
        std::string line;
        bool inOptions = false;
        const std::regex value(R"re(^value "((?:[^"\\]|\\.)*)" )re");
        while (std::getline(lines, line)) {
            if (line.rfind("key ", 0) == 0)
                inOptions = line.find("\\\\Options\"") != std::string::npos;
            std::smatch match;
            if (inOptions && std::regex_search(line, match, value))
                names.push_back(match[1]);
        }
        return names;
    }
    // The line of one value of "Options", "" when absent.
    std::string ValueLine(const std::string& name) const {
        const std::string registry = UserRegistry();
        const size_t at = registry.find("value \"" + name + "\" ");
        return at == std::string::npos ? "" : registry.substr(at, registry.find('\n', at) - at);
    }
};

TEST_F(OptionsTest, AbsentValuesTakeTheirDefaults) {
    AppOptions options;
    options.Load(Profile());
    const CString folder = GetDefaultReturnFolder();
    EXPECT_EQ(options.folderHeight, 300);
    EXPECT_EQ(options.folderWidth, 230);
    EXPECT_EQ(options.savedFolder, folder);
    EXPECT_EQ(options.netfileSavedFolder, folder);
    EXPECT_EQ(options.importSavedFolder, folder);
    EXPECT_EQ(options.copiesFileFolder, folder + "/Copies");
    EXPECT_EQ(options.saveCopy, 0);
    EXPECT_EQ(options.printOrientation, 0);
    EXPECT_DOUBLE_EQ(options.leftMargin, 0.2);
    EXPECT_DOUBLE_EQ(options.rightMargin, 0.1);
    EXPECT_DOUBLE_EQ(options.topMargin, 0.25);
    EXPECT_DOUBLE_EQ(options.bottomMargin, 0.2);
    EXPECT_TRUE(options.recentReturns.empty());
    EXPECT_EQ(options.printColor, 1);
    EXPECT_EQ(options.hideWizard, 0);
    EXPECT_EQ(options.folderViewType, 1);
    EXPECT_EQ(options.frameRect, RECT{});
    EXPECT_EQ(options.validationDialogRect, RECT{});
    EXPECT_EQ(options.efileInfo.businessType, -1);
    EXPECT_EQ(options.documentControlNumber, 0);
    EXPECT_EQ(options.controlNumber, 1);
    EXPECT_EQ(options.notShowBeforeReadyFile, 0);
    EXPECT_EQ(options.disableAutoComplete, 1);
    EXPECT_EQ(options.saveToolbarPosition, 0);
    EXPECT_EQ(options.beginningColumn1, 0);
    EXPECT_EQ(options.defaultDisclaimer,
              "Disclaimer*** the information is prepared for tax purposes only");
    EXPECT_EQ(options.defaultWatermark, "");
    EXPECT_EQ(options.formFontSize, 100);
    EXPECT_EQ(options.federalFormColor, int(RGB(209, 226, 255)));
    EXPECT_EQ(options.provincialFormColor, int(RGB(228, 241, 228)));
    EXPECT_EQ(options.worksheetColor, int(RGB(231, 243, 254)));
    EXPECT_EQ(options.at1SaveInfo, 0);
    EXPECT_EQ(options.at1.thirdParty, 0);
    EXPECT_EQ(options.at1.orgType, 0);
    EXPECT_EQ(options.beginWindowWidth, 0);
    EXPECT_EQ(options.beginWindowHeight, 0);
    EXPECT_EQ(options.returnSortItem, 0);
    EXPECT_EQ(options.returnSortAscend, 1);
    EXPECT_EQ(options.historySortColumn, 0);
    EXPECT_EQ(options.historySortOrder, 1);
    EXPECT_EQ(options.addBookmarks, 0);
    EXPECT_EQ(AppOptions::ReadAboutUpdateShowingOnce(Profile()), 0);
}

TEST_F(OptionsTest, SavedValuesComeBack) {
    AppOptions saved;
    saved.folderHeight = 250;
    saved.savedFolder = "/returns/caf\xe9";
    saved.netfileSavedFolder = "/netfile";
    saved.importSavedFolder = "/import";
    saved.copiesFileFolder = "/copies";
    saved.saveCopy = 1;
    saved.maskSinNumber = 1;
    saved.frameMaximized = 1;
    saved.frameRect = RECT{-5, 10, 1205, 810};
    saved.validationDialogRect = RECT{1, 2, 3, 4};
    saved.hideWizard = 1;
    saved.aboutUpdateShowingOnce = 1;
    saved.controlNumber = 42;
    saved.documentControlNumber = 17;
    saved.saveToolbarPosition = 1;
    saved.defaultWatermark = "DRAFT";
    saved.formFontSize = 300;
    saved.worksheetColor = int(RGB(1, 2, 3));
    saved.lastUpdateDate = "2025/03/04";
    saved.gifiReportNote = "note";
    saved.efileInfo.efileNumber = "E77";
    saved.beginWindowWidth = 900;
    saved.returnSortItem = 1;
    saved.returnSortAscend = 0;
    saved.Save(Profile());

    AppOptions loaded;
    loaded.Load(Profile());
    EXPECT_EQ(loaded.folderHeight, 250);
    EXPECT_EQ(loaded.savedFolder, saved.savedFolder);
    EXPECT_EQ(loaded.netfileSavedFolder, saved.netfileSavedFolder);
    EXPECT_EQ(loaded.importSavedFolder, saved.importSavedFolder);
    EXPECT_EQ(loaded.copiesFileFolder, saved.copiesFileFolder);
    EXPECT_EQ(loaded.saveCopy, 1);
    EXPECT_EQ(loaded.maskSinNumber, 1);
    EXPECT_EQ(loaded.frameMaximized, 1);
    EXPECT_EQ(loaded.frameRect, saved.frameRect);
    EXPECT_EQ(loaded.validationDialogRect, saved.validationDialogRect);
    EXPECT_EQ(loaded.hideWizard, 1);
    EXPECT_EQ(loaded.controlNumber, 42);
    EXPECT_EQ(loaded.documentControlNumber, 17);
    EXPECT_EQ(loaded.saveToolbarPosition, 1);
    EXPECT_EQ(loaded.defaultWatermark, "DRAFT");
    EXPECT_EQ(loaded.formFontSize, 300);
    EXPECT_EQ(loaded.worksheetColor, int(RGB(1, 2, 3)));
    EXPECT_EQ(loaded.lastUpdateDate, "2025/03/04");
    EXPECT_EQ(loaded.gifiReportNote, "note");
    EXPECT_EQ(loaded.efileInfo.efileNumber, "E77");
    EXPECT_EQ(loaded.beginWindowWidth, 900);
    EXPECT_EQ(loaded.returnSortItem, 1);
    EXPECT_EQ(loaded.returnSortAscend, 0);
    // The about-update flag is the start-up's own read, not the options'.
    EXPECT_EQ(loaded.aboutUpdateShowingOnce, 0);
    EXPECT_EQ(AppOptions::ReadAboutUpdateShowingOnce(Profile()), 1);
}

TEST_F(OptionsTest, LoadRulesHoldTheFolderPaneAtOneHundredAtLeast) {
    const struct {
        int height, width, expectedHeight, expectedWidth;
    } cases[] = {
        {50, 100, 100, 100},
        {100, 99, 100, 100},
        {101, 101, 101, 101},
        {-7, 0, 100, 100},
    };
    for (const auto& c : cases) {
        Profile().WriteProfileInt("Options", "Folder Height", c.height);
        Profile().WriteProfileInt("Options", "Folder Width", c.width);
        AppOptions options;
        options.Load(Profile());
        EXPECT_EQ(options.folderHeight, c.expectedHeight) << c.height;
        EXPECT_EQ(options.folderWidth, c.expectedWidth) << c.width;
    }
}

TEST_F(OptionsTest, MarginsAreReadAsAtofReadsAndWrittenWithTwoDecimals) {
    const struct {
        const char* stored;
        double expected;
    } cases[] = {{"0.5", 0.5}, {" 0.75in", 0.75}, {"abc", 0.0}, {"1e-1", 0.1}, {"", 0.0}};
    for (const auto& c : cases) {
        Profile().WriteProfileString("Options", "Left Margin", c.stored);
        AppOptions options;
        options.Load(Profile());
        EXPECT_DOUBLE_EQ(options.leftMargin, c.expected) << c.stored;
    }
    AppOptions options;
    options.leftMargin = 0.256;
    options.rightMargin = 1;
    options.topMargin = 0.25;
    options.bottomMargin = 0.2;
    options.Save(Profile());
    EXPECT_EQ(ValueLine("Left Margin"), "value \"Left Margin\" sz \"0.26\"");
    EXPECT_EQ(ValueLine("Right Margin"), "value \"Right Margin\" sz \"1.00\"");
    EXPECT_EQ(ValueLine("Top Margin"), "value \"Top Margin\" sz \"0.25\"");
    EXPECT_EQ(ValueLine("Bottom Margin"), "value \"Bottom Margin\" sz \"0.20\"");
}

TEST_F(OptionsTest, PositionsOfTheStartScreenAndVerifyWindowAreSetAtLoad) {
    for (const char* name : {"Begin Window X", "Begin Window Y", "Begin Min Window Left",
                             "Begin Min Window Top", "Verify Window X", "Verify Window Y"})
        Profile().WriteProfileInt("Options", name, 123);
    Profile().WriteProfileInt("Options", "Verify Window Width", 321);
    Profile().WriteProfileInt("Options", "Verify Window Height", 321);
    AppOptions options;
    options.Load(Profile());
    EXPECT_EQ(options.beginWindowX, -1);
    EXPECT_EQ(options.beginWindowY, -1);
    EXPECT_EQ(options.beginMinWindowLeft, -1);
    EXPECT_EQ(options.beginMinWindowTop, -1);
    EXPECT_EQ(options.verifyWindowX, -1);
    EXPECT_EQ(options.verifyWindowY, -1);
    EXPECT_EQ(options.verifyWindowWidth, 600);
    EXPECT_EQ(options.verifyWindowHeight, 600);

    // Written at exit all the same.
    options.beginWindowX = 40;
    options.Save(Profile());
    EXPECT_EQ(ValueLine("Begin Window X"), "value \"Begin Window X\" dword 40");
    AppOptions again;
    again.Load(Profile());
    EXPECT_EQ(again.beginWindowX, -1);
}

TEST_F(OptionsTest, ValuesAreWrittenInTheFixedOrderUnderTheirOwnNames) {
    AppOptions options;
    options.Save(Profile());
    const std::vector<std::string> expected = {"Folder Height",
                                               "Folder Width",
                                               "Saved Folder",
                                               "NETFILE Saved Folder",
                                               "Import Saved Folder",
                                               "COPIES FILE FOLDER",
                                               "SAVE COPY",
                                               "Summary Show All",
                                               "Print Acknowledgement",
                                               "Mask SIN Number",
                                               "Frame Maximized",
                                               "Print Orientation",
                                               "Left Margin",
                                               "Right Margin",
                                               "Top Margin",
                                               "Bottom Margin",
                                               "PRINT COLOR",
                                               "Hide Wizard",
                                               "About Update Dialog Showing Once",
                                               "FolderView Type",
                                               "Recent Tax Returns",
                                               "Frame Rect",
                                               "Validation Dialog Rect",
                                               "EFile Info",
                                               "Control Number",
                                               "Auto Complete",
                                               "Not Show Before Ready File",
                                               "Disable Auto Complete",
                                               "Current Client Letter",
                                               "Save Toolbar Position",
                                               "Beginning Column 1",
                                               "Default ClientLetter Template",
                                               "Default DISCLAIMER",
                                               "Default WATERMARK",
                                               "Form Font Size",
                                               "Federal Form Color",
                                               "Provinical Form Color",
                                               "Worksheet Color",
                                               "Last Update Date",
                                               "AT1SaveInfo",
                                               "AT1ThirdParty",
                                               "AT1LegalName",
                                               "AT1OperatingName",
                                               "AT1OrgType",
                                               "AT1Address1",
                                               "AT1Address2",
                                               "AT1City",
                                               "AT1Province",
                                               "AT1Country",
                                               "AT1PostalCode",
                                               "AT1FirstName",
                                               "AT1LastName",
                                               "AT1Position",
                                               "AT1Phone",
                                               "AT1Fax",
                                               "AT1Email",
                                               "GIFI Report Note",
                                               "Show Save as COR file",
                                               "Begin Window X",
                                               "Begin Window Y",
                                               "Begin Window Width",
                                               "Begin Window Height",
                                               "Begin Min Window Left",
                                               "Begin Min Window Top",
                                               "Return Sort Item",
                                               "Return Sort Ascend",
                                               "Histroy Sort Column",
                                               "Histroy Sort Order",
                                               "Add Bookmarks",
                                               "Verify Window X",
                                               "Verify Window Y",
                                               "Verify Window Width",
                                               "Verify Window Height"};
    EXPECT_EQ(WrittenNames(), expected);
    EXPECT_NE(UserRegistry().find("key \"Software\\\\Brimwell\\\\Harbinlow T2 2025.2\\\\Options\""),
              std::string::npos);
    EXPECT_EQ(ValueLine("Provinical Form Color"), "value \"Provinical Form Color\" dword 15004132");
    EXPECT_EQ(ValueLine("Federal Form Color"), "value \"Federal Form Color\" dword 16769745");
    EXPECT_EQ(ValueLine("Worksheet Color"), "value \"Worksheet Color\" dword 16708583");
    EXPECT_EQ(ValueLine("Frame Rect"),
              "value \"Frame Rect\" binary 00000000000000000000000000000000");
}

TEST_F(OptionsTest, TheDocumentControlNumberIsMachineWide) {
    sundry::SetRegString("Software\\brimwell\\Harbinlow EFILE 2025", "Docuemnt Control Number",
                         "12abc", 1);
    AppOptions options;
    options.Load(Profile());
    EXPECT_EQ(options.documentControlNumber, 12);
    options.documentControlNumber = 13;
    options.Save(Profile());
    // Written to this user's overlay of the machine-wide keys.
    const std::string overlay =
        SettingsSandbox::Read(box->Path("home/.local/share/harbinlow/registry-machine.txt"));
    EXPECT_NE(overlay.find("key \"Software\\\\brimwell\\\\Harbinlow EFILE 2025\"\n"
                           "value \"Docuemnt Control Number\" sz \"13\""),
              std::string::npos)
        << overlay;
    EXPECT_EQ(UserRegistry().find("Docuemnt"), std::string::npos);
}

TEST_F(OptionsTest, TheFrameRectangleIsSixteenBytesAndShorterCountsAsAbsent) {
    const int32_t sides[5] = {40, 112, 1240, 912, 99};
    const struct {
        const char* name;
        UINT bytes;
        RECT expected;
    } cases[] = {
        {"15 bytes", 15, RECT{}},
        {"empty", 0, RECT{}},
        {"16 bytes", 16, RECT{40, 112, 1240, 912}},
        {"20 bytes: the first 16", 20, RECT{40, 112, 1240, 912}},
    };
    for (const auto& c : cases) {
        Profile().WriteProfileBinary("Options", "Frame Rect", reinterpret_cast<const BYTE*>(sides),
                                     c.bytes);
        Profile().WriteProfileBinary("Options", "Validation Dialog Rect",
                                     reinterpret_cast<const BYTE*>(sides), c.bytes);
        AppOptions options;
        options.Load(Profile());
        EXPECT_EQ(options.frameRect, c.expected) << c.name;
        EXPECT_EQ(options.validationDialogRect, c.expected) << c.name;
    }
}

TEST_F(OptionsTest, FlagsReadAnyNonZeroValueAsSet) {
    Profile().WriteProfileInt("Options", "Save Toolbar Position", -1);
    Profile().WriteProfileInt("Options", "Hide Wizard", 7);
    Profile().WriteProfileInt("Options", "Disable Auto Complete", 0);
    Profile().WriteProfileInt("Options", "About Update Dialog Showing Once", 42);
    AppOptions options;
    options.Load(Profile());
    EXPECT_EQ(options.saveToolbarPosition, 1);
    EXPECT_EQ(options.hideWizard, 1);
    EXPECT_EQ(options.disableAutoComplete, 0);
    EXPECT_EQ(AppOptions::ReadAboutUpdateShowingOnce(Profile()), 1);
}

TEST_F(OptionsTest, TheAutocompleteHistoryLivesInTheRegistryBetweenRuns) {
    Profile().WriteProfileString("Options", "Auto Complete", "Ottawa\x01Toronto\x01");
    AppOptions options;
    options.Load(Profile());
    CString loaded;
    CACEditCtrl::SaveInString(loaded);
    EXPECT_EQ(loaded, "Ottawa\x01Toronto\x01");
    CACEditCtrl::AddACEntry("Calgary");

    options.Save(Profile());
    EXPECT_EQ(ValueLine("Auto Complete"),
              "value \"Auto Complete\" sz \"Ottawa\\x01Toronto\\x01Calgary\\x01\"");
    CString left;
    CACEditCtrl::SaveInString(left);
    EXPECT_EQ(left, "") << "cleared after saving";
}

TEST_F(OptionsTest, At1DetailsAreKeptOnlyWithAt1SaveInfo) {
    // Not kept: the details filled during the run are written neutral.
    AppOptions run;
    run.at1.legalName = "Acme";
    run.at1.email = "a@example.ca";
    run.at1.thirdParty = 0;
    run.at1.orgType = 3;
    run.Save(Profile());
    EXPECT_EQ(ValueLine("AT1LegalName"), "value \"AT1LegalName\" sz \"\"");
    EXPECT_EQ(ValueLine("AT1Email"), "value \"AT1Email\" sz \"\"");
    EXPECT_EQ(ValueLine("AT1ThirdParty"), "value \"AT1ThirdParty\" dword 1");
    EXPECT_EQ(ValueLine("AT1OrgType"), "value \"AT1OrgType\" dword 4294967295");
    EXPECT_EQ(run.at1.legalName, "");

    // And not read while the switch is off.
    Profile().WriteProfileString("Options", "AT1LegalName", "Stored");
    AppOptions off;
    off.Load(Profile());
    EXPECT_EQ(off.at1.legalName, "");
    EXPECT_EQ(off.at1.thirdParty, 0);
    EXPECT_EQ(off.at1.orgType, 0);

    // Kept: written and read back as they are.
    AppOptions kept;
    kept.at1SaveInfo = 1;
    kept.at1.legalName = "Acme";
    kept.at1.city = "Edmonton";
    kept.at1.thirdParty = 0;
    kept.at1.orgType = 2;
    kept.Save(Profile());
    AppOptions back;
    back.Load(Profile());
    EXPECT_EQ(back.at1SaveInfo, 1);
    EXPECT_EQ(back.at1.legalName, "Acme");
    EXPECT_EQ(back.at1.city, "Edmonton");
    EXPECT_EQ(back.at1.thirdParty, 0);
    EXPECT_EQ(back.at1.orgType, 2);

    // Absent values with the switch on: third party set, type -1.
    Profile().WriteProfileString("Options", "AT1ThirdParty", nullptr);
    Profile().WriteProfileString("Options", "AT1OrgType", nullptr);
    AppOptions defaults;
    defaults.Load(Profile());
    EXPECT_EQ(defaults.at1.thirdParty, 1);
    EXPECT_EQ(defaults.at1.orgType, -1);
}

TEST_F(OptionsTest, RecentReturnsKeepTheirMarksAndDropMissingFiles) {
    const std::string kept = box->Write("returns/kept.t252", "x");
    const std::string text =
        "Kept Ltd|" + kept + "|1\x01" + "Gone Ltd|" + box->Path("returns/gone.t252") + "|0\x01";
    Profile().WriteProfileString("Options", "Recent Tax Returns", text.c_str());
    AppOptions options;
    options.Load(Profile());
    ASSERT_EQ(options.recentReturns.size(), 1u);
    EXPECT_EQ(options.recentReturns[0].name, "Kept Ltd");
    EXPECT_EQ(options.recentReturns[0].mark, 1);
    options.Save(Profile());
    EXPECT_EQ(ValueLine("Recent Tax Returns"),
              "value \"Recent Tax Returns\" sz \"Kept Ltd|" + kept + "|1\\x01\"");
}

// The bars' stored layout is outside input: one whose numbers no screen
// could hold (the bar manager lays out every row up to the largest, and a
// row of 2^31 never ends), with a field the manager does not know (it stops
// on a debug check) or a dock's number it cannot read (left unset) is not
// used. It is read as the manager reads it.
TEST(BarLayoutTest, AStoredLayoutIsUsedOnlyWhenAScreenCouldHoldIt) {
    const std::string pane =
        "name=Main;caption=Main;state=2108156;dir=1;layer=10;row=0;pos=0;prop=100000;"
        "bestw=120;besth=30;minw=-1;minh=-1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;"
        "floath=-1";
    const struct {
        const char* name;
        std::string layout;
        bool sound;
    } cases[] = {
        {"as the manager writes it", "layout2|" + pane + "|dock_size(1,10,0)=32|", true},
        {"an escaped '|' in a caption", "layout2|name=Main;caption=a\\|b;row=1|", true},
        // The manager undoes a pane's escapes before it splits the fields.
        {"an escaped ';' in a caption", "layout2|name=Main;caption=a\\;row=99999|", false},
        {"field names in capitals and blanks", "layout2|NAME=Main; Row =3;pos= 7 |", true},
        {"a field the manager does not know", "layout2|name=Main;colour=red|", false},
        {"a field without a name ends the pane", "layout2|name=Main;;colour=red|", true},
        {"an empty part ends the layout", "layout2|name=Main||row=2147483647|", true},
        {"another version", "layout1|name=Main|", false},
        {"a dock's layer not a number", "layout2|dock_size(1,x,0)=32|", false},
        {"a dock without its closing bracket", "layout2|dock_size(1,10,0=32|", false},
        {"a dock's size with text after", "layout2|dock_size(1,10,0)=32px|", false},
        {"a dock without its row", "layout2|dock_size(1,10)=32|", false},
        {"not a number (read as 0)", "layout2|name=Main;row=lots;pos=|", true},
        {"the largest row", "layout2|name=Main;row=100|", true},
        {"row 2^31 - 1", "layout2|name=Main;row=2147483647|", false},
        {"a layer beyond", "layout2|name=Main;layer=101|", false},
        {"a negative row beyond", "layout2|name=Main;row=-101|", false},
        {"a floating width beyond", "layout2|name=Main;floatw=999999999|", false},
        {"a position beyond", "layout2|name=Main;pos=-32768|", false},
        {"a dock's row beyond", "layout2|" + pane + "|dock_size(1,10,2147483647)=40|", false},
        {"a dock's size beyond", "layout2|" + pane + "|dock_size(1,10,0)=40000|", false},
        {"digits beyond 64 bits", "layout2|name=Main;row=99999999999999999999999|", false},
        {"zeros before a large row", "layout2|name=Main;row=000000000000000002147483647|", false},
        {"text after a large row", "layout2|name=Main;row=2147483647rows|", false},
        {"a row read past 32 bits", "layout2|name=Main;row=6442450943|", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSoundBarLayout(c.layout.c_str()), c.sound) << c.name;
}

} // namespace
