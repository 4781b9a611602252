// The in-cell editor's choices without a window: the editor a format text
// picks with its mask and first text, the text a chosen list item commits,
// whether an editor's content counts as changed, the paste kinds, the forms
// whose lists drop down by themselves and the code-list names.
#include "Ledgerly/forms/InplaceEditorRules.h"
#include "Ledgerly/forms/PickLists.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const char* KindName(EditorKind kind) {
    static const char* const names[] = {"autocomplete", "numeric",   "date",
                                        "sin",          "list",      "phone",
                                        "postal",       "multiline", "bn",
                                        "industry"};
    return names[static_cast<int>(kind)];
}

TEST(EditorChoiceTest, EachFormatTextPicksItsEditorMaskAndFirstText) {
    const struct {
        const char* format;
        const char* value;
        BOOL wrap;
        EditorKind kind;
        const char* mask;
        const char* text;
    } cases[] = {
        // Date and time masks, in any case; the mask keeps the table's case.
        {"YYYY/MM/DD", "", FALSE, EditorKind::Date, "YYYY/MM/DD", "0000/00/00"},
        {"yyyy/mm/dd", " 2024/02/29 ", FALSE, EditorKind::Date, "YYYY/MM/DD", "2024/02/29"},
        {"mm/dd", "", FALSE, EditorKind::Date, "MM/DD", "00/00"},
        {"Yyyy/Mm", "", FALSE, EditorKind::Date, "YYYY/MM", "0000/00"},
        {"HH:MM", "", FALSE, EditorKind::Date, "hh:mm", "00:00"},
        {"hh:mm:ss", "12:30:05", FALSE, EditorKind::Date, "hh:mm:ss", "12:30:05"},
        // The social insurance number shows the empty pattern for a value
        // whose leading number is 0.
        {"###-###-###", "", FALSE, EditorKind::SocialInsurance, "###-###-###", "000-000-000"},
        {"###-###-###", "000-000-000", FALSE, EditorKind::SocialInsurance, "###-###-###",
         "000-000-000"},
        {"###-###-###", "NA", FALSE, EditorKind::SocialInsurance, "###-###-###", "000-000-000"},
        {"###-###-###", "046-454-286", FALSE, EditorKind::SocialInsurance, "###-###-###",
         "046-454-286"},
        {"(###)###-####", "", FALSE, EditorKind::Telephone, "(###)###-####", "(000)000-0000"},
        {"(###)###-####", "(613)555-1234", FALSE, EditorKind::Telephone, "(###)###-####",
         "(613)555-1234"},
        {"######### RC####", "", FALSE, EditorKind::BusinessNumber, "######### RC####",
         "000000000 RC0000"},
        {"l0l 0l0", "", FALSE, EditorKind::PostalCode, "L0L 0L0", "       "},
        {"L0L 0L0", "K1A 0B1", FALSE, EditorKind::PostalCode, "L0L 0L0", "K1A 0B1"},
        // Lists: "CELL_FORMAT_" names in any case, the others with case.
        {"CELL_FORMAT_PROVINCES", "Ontario", FALSE, EditorKind::PickList, "", "Ontario"},
        {"cell_format_countries", "", TRUE, EditorKind::PickList, "", ""},
        {"CELL_FORMAT_CUSTOM_NUMBER_COMBOBOX", "", FALSE, EditorKind::PickList, "", ""},
        {"CELL_FORMAT_DEPENDANTS_FULL_INFO", "", FALSE, EditorKind::PickList, "", ""},
        {"71", "", FALSE, EditorKind::PickList, "", ""},
        {"ForeignAffiliate", "", FALSE, EditorKind::PickList, "", ""},
        {"foreignaffiliate", "x", FALSE, EditorKind::AutoComplete, "", "x"},
        {"CCA", "10.0", FALSE, EditorKind::PickList, "", "10.0"},
        {"cca", "", TRUE, EditorKind::MultiLine, "", ""},
        {"AssetsDes", "", FALSE, EditorKind::PickList, "", ""},
        {"assetsdes", "", FALSE, EditorKind::AutoComplete, "", ""},
        {"%81", "", FALSE, EditorKind::PickList, "", ""},
        {"*", "Farm", FALSE, EditorKind::PickList, "", "Farm"},
        // The code dialogs.
        {"IndustryCode", "", FALSE, EditorKind::IndustryCode, "", ""},
        {"sic", "", FALSE, EditorKind::IndustryCode, "", ""},
        // Numbers: a trailing "%" is dropped; "#-#" and a three-character
        // "%" code are no number formats.
        {"#,##0.00", "1234.5", TRUE, EditorKind::Numeric, "", "1234.5"},
        {"0.00%", "15%", FALSE, EditorKind::Numeric, "", "15"},
        {"##-##", "12-34", FALSE, EditorKind::AutoComplete, "", "12-34"},
        {"%52", "", FALSE, EditorKind::AutoComplete, "", ""},
        // Anything else: word wrap picks the multi-line edit.
        {"@", "  a note  ", TRUE, EditorKind::MultiLine, "", "a note"},
        {"@", "  a note  ", FALSE, EditorKind::AutoComplete, "", "a note"},
        {"", "", FALSE, EditorKind::AutoComplete, "", ""},
    };
    for (const auto& c : cases) {
        const EditorChoice choice = ChooseEditor(c.format, c.value, c.wrap);
        EXPECT_STREQ(KindName(choice.kind), KindName(c.kind)) << c.format;
        EXPECT_EQ(choice.mask, c.mask) << c.format;
        EXPECT_EQ(choice.text, c.text) << c.format << " " << c.value;
    }
    EXPECT_EQ(ChooseEditor("L0L 0L0", "", FALSE).literal, "___ ___");
}

TEST(EditorChoiceTest, EditorsSitOnePixelInsideTheCellAndTheListHigher) {
    const RECT cell{100, 40, 180, 58};
    const struct {
        const char* format;
        EditorKind kind;
        RECT place;
    } cases[] = {
        {"@", EditorKind::AutoComplete, {101, 41, 180, 58}},
        {"YYYY/MM/DD", EditorKind::Date, {101, 41, 180, 58}},
        {"CELL_FORMAT_COUNTRIES", EditorKind::PickList, {101, 38, 181, 56}},
        // The provinces' list keeps the cell's left and top.
        {"CELL_FORMAT_PROVINCES", EditorKind::PickList, {100, 37, 181, 56}},
        {"cell_format_provinces", EditorKind::PickList, {101, 38, 181, 56}},
    };
    for (const auto& c : cases) {
        const RECT place = PlaceEditor(c.format, c.kind, cell);
        EXPECT_EQ(place.left, c.place.left) << c.format;
        EXPECT_EQ(place.top, c.place.top) << c.format;
        EXPECT_EQ(place.right, c.place.right) << c.format;
        EXPECT_EQ(place.bottom, c.place.bottom) << c.format;
    }
}

// A list of the given items with one of them chosen.
PickListItems ListOf(const std::vector<const char*>& items, int selected) {
    PickListItems list;
    for (size_t i = 0; i < items.size(); ++i)
        list.SetItemData(list.AddString(items[i]), 100 + i);
    list.SetCurSel(selected);
    return list;
}

TEST(PickListCommitTest, AChosenItemCommitsItsCodeOrItsWholeText) {
    std::vector<const char*> shortList = {"(Empty)", "plain words", "A1:Alpha",
                                          "continued desc", "AB", "B2: Beta"};
    std::vector<const char*> longList = shortList;
    while (longList.size() < 25)
        longList.push_back("Z9:filler");
    const std::vector<const char*> noCodes = {"(Empty)", "plain words", "more words"};
    const struct {
        const std::vector<const char*>* items;
        int selected;
        const char* committed;
        const char* full;
        int data;
    } cases[] = {
        {&shortList, 0, "", "", 100},                              // "(Empty)"
        {&shortList, 4, "AB", "AB", 104},                          // under four characters
        {&shortList, 2, "A1", "A1:Alpha", 102},                    // the code
        {&shortList, 5, "B2", "B2: Beta", 105},
        {&shortList, 3, "A1", "continued desc", 103},              // the code above
        {&shortList, 1, "plain words", "plain words", 101},        // none above has one
        {&longList, 3, "continued desc", "continued desc", 103},   // 20 items or more
        {&noCodes, 2, "more words", "more words", 102},
        {&shortList, -1, "", "", -1},                              // nothing chosen
    };
    for (const auto& c : cases) {
        const PickListItems list = ListOf(*c.items, c.selected);
        CString full;
        int data = -1;
        EXPECT_EQ(list.CommittedText(&full, &data), c.committed) << c.selected;
        EXPECT_EQ(full, c.full) << c.selected;
        EXPECT_EQ(data, c.data) << c.selected;
        EXPECT_EQ(list.CommittedText(nullptr, nullptr), c.committed);
    }
}

TEST(PickListCommitTest, InsertingMovesTheSelectionAndPrefixesIgnoreCase) {
    PickListItems list = ListOf({"Alberta", "British Columbia", "Ontario"}, 2);
    list.InsertString(0, kEmptyItem);
    EXPECT_EQ(list.GetCurSel(), 3);
    EXPECT_EQ(list.SelectString("BRIT"), 2);
    EXPECT_EQ(list.GetCurSel(), 2);
    // A text no item begins with leaves the selection.
    EXPECT_EQ(list.SelectString("Quebec"), CB_ERR);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(list.FindStringPrefix(3, "a"), CB_ERR);
    EXPECT_EQ(list.SetCurSel(9), CB_ERR);
    EXPECT_EQ(list.GetCurSel(), CB_ERR);
}

TEST(EditorQueriesTest, ModifiedPasteKindsAndTheFormsThatDropTheirListDown) {
    const struct {
        bool visible;
        EditorKind kind;
        const char* text;
        BOOL flag;
        BOOL modified;
    } cases[] = {
        {false, EditorKind::AutoComplete, "", FALSE, TRUE},
        {true, EditorKind::PickList, "", FALSE, TRUE},
        {true, EditorKind::Date, "00:00", FALSE, TRUE},
        {true, EditorKind::Date, "23:59", FALSE, TRUE},
        {true, EditorKind::Date, "12:00", TRUE, TRUE},
        {true, EditorKind::Date, "2024/02/29", TRUE, TRUE},
        {true, EditorKind::Date, "2024/02/29", FALSE, FALSE},
        {true, EditorKind::AutoComplete, "x", FALSE, FALSE},
        {true, EditorKind::Telephone, "x", TRUE, TRUE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsEditorModified(c.visible, c.kind, c.text, c.flag), c.modified)
            << KindName(c.kind) << " " << c.text;

    const struct {
        EditorKind kind;
        int paste;
    } kinds[] = {
        {EditorKind::Date, 0},         {EditorKind::Telephone, 1},  {EditorKind::PostalCode, 2},
        {EditorKind::BusinessNumber, 3}, {EditorKind::SocialInsurance, 4},
        {EditorKind::AutoComplete, -1}, {EditorKind::Numeric, -1},  {EditorKind::MultiLine, -1},
        {EditorKind::PickList, -2},
    };
    for (const auto& k : kinds)
        EXPECT_EQ(PasteKindOf(k.kind), k.paste) << KindName(k.kind);

    EXPECT_TRUE(DropsDownByItself(forms::S100));
    EXPECT_TRUE(DropsDownByItself(forms::S101));
    EXPECT_TRUE(DropsDownByItself(forms::S125));
    EXPECT_TRUE(DropsDownByItself(MakeFormCopy(forms::S125, 2)));
    EXPECT_FALSE(DropsDownByItself(MakeFormCopy(forms::S100, 2)));
    EXPECT_FALSE(DropsDownByItself(forms::T2));
    EXPECT_FALSE(DropsDownByItself(forms::S8));
}

TEST(EditorQueriesTest, TwoDigitCodesNameTheirLists) {
    const struct {
        const char* code;
        const char* name;
    } cases[] = {
        {"38", "ForeignAffiliate"}, {"41", "BookClassification"}, {"50", "IndustryCode"},
        {"51", "SIC"},              {"52", "CCA"},                {"53", "COUNTRYCODE1"},
        {"60", "AssetsDes"},        {"61", "LibilitiesDes"},      {"68", "FarmingExp"},
        {"42", ""},                 {"6", ""},                    {"060", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetCodeListName(c.code), c.name) << c.code;
}

} // namespace
