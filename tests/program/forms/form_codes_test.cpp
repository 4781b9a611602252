// Form codes, titles and e-file codes: the table round trip over every
// named form and its copies, the reverse lookup's pages, copies and the
// names that make no form, titles from Vexa.dat and the per-form tests.
#include "forms_test_support.h"

#include "Ledgerly/forms/FormCodes.h"

namespace {

class FormCodesTest : public FormsTest {};

FORM_TYPE Form(int value) {
    return FORM_TYPE(value);
}

TEST_F(FormCodesTest, EveryNamedFormAndItsCopiesComeBackFromTheirNames) {
    for (const forms::FormCode& entry : forms::kFormCodes) {
        for (int copy = 0; copy <= 3; ++copy) {
            const FORM_TYPE form = MakeFormCopy(Form(entry.number), copy);
            const CString name = GetFormCodeName(form);
            int page = 7;
            EXPECT_EQ(GetFormTypeFromName(name, &page), form) << name;
            EXPECT_EQ(page, -1) << name;
        }
    }
    EXPECT_EQ(std::size(forms::kFormCodes), 281u);
}

TEST_F(FormCodesTest, CodeNamesOfNumbersCopiesAndFolders) {
    struct Case {
        int form;
        const char* name;
    };
    const Case cases[] = {
        {forms::T2 + (3 << 16), "T2__3"},
        {forms::S8 + (2 << 16), "S8__2"},
        {0, "GIFI"},
        {0 + (1 << 16), "GIFI"},
        {1, "Other Worksheets"},
        {2, "Federal Forms"},
        {3, "Provincial Forms"},
        {4, "Report"},
        {239, "Alberta AT1"},
        {239 + (2 << 16), "Alberta AT1"},
        {25, ""},
        {5, ""},
        {308, ""},
        {-1, ""},
        {-65536 + forms::T2, ""},
        {25 + (1 << 16), "__1"},
        {forms::t217, "t217"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFormCodeName(Form(c.form)), c.name) << c.form;
}

TEST_F(FormCodesTest, NamesGiveFormPageAndCopy) {
    struct Case {
        const char* name;
        int form;
        int page;
    };
    const Case cases[] = {
        {"T2_9", forms::T2, 9},
        {"s100", forms::S100, -1},
        {"S1_", forms::S1, 0},
        {"S8__2_1", forms::S8 + (2 << 16), 1},
        {"S8__2", forms::S8 + (2 << 16), -1},
        {"T661_WS", forms::T661_WS, -1},
        {"T661_WS_2", forms::T661_WS, 2},
        {"T217", forms::t217, -1},
        {"S8__0", forms::S8, -1},
        {"NOFORM", -1, -1},
        {"NOFORM__2", -1, -1},
        {"NOFORM_1", -1, 1},
        {"", -1, -1},
        {"_1", -1, -1},
        // A copy part that is no number, and numbers that do not fit.
        {"S8__", -1, -1},
        {"S8__x", -1, -1},
        {"S8__2__3", -1, -1},
        {"S8__32767", forms::S8 + (32767 << 16), -1},
        {"S8__32768", -1, -1},
        {"S8__99999999999", -1, -1},
        {"T2_32767", forms::T2, 32767},
        {"T2_32768", -1, -1},
    };
    for (const Case& c : cases) {
        int page = 99;
        EXPECT_EQ(GetFormTypeFromName(c.name, &page), Form(c.form)) << c.name;
        if (c.form != -1 || c.page != -1) {
            EXPECT_EQ(page, c.page) << c.name;
        }
    }
    EXPECT_EQ(GetFormTypeFromName("T2_2", nullptr), forms::T2);
}

TEST_F(FormCodesTest, TitlesAndSubtitlesComeFromVexaDat) {
    WriteVexaDat("[TITLES]\r\nT2=T2 Corporation Income Tax Return,Jacket\r\nS50=S50,Shareholder "
                 "information\r\nS8=S8\r\nS60=S60,Expenditures\r\n");
    CString subtitle = "stale";
    EXPECT_EQ(GetFormTitle(forms::T2, &subtitle), "T2 Corporation Income Tax Return");
    EXPECT_EQ(subtitle, "Jacket");
    EXPECT_EQ(GetFormTitle(MakeFormCopy(forms::S50, 2), &subtitle), "S50");
    EXPECT_EQ(subtitle, "Shareholder information");
    // A title without "," empties the subtitle.
    subtitle = "stale";
    EXPECT_EQ(GetFormTitle(forms::S8, &subtitle), "S8");
    EXPECT_EQ(subtitle, "");
    // Numbered copies carry "-#" and their index + 1; others do not.
    EXPECT_EQ(GetFormTitle(forms::S60, nullptr, 0), "S60-#1");
    EXPECT_EQ(GetFormTitle(MakeFormCopy(forms::S60, 3), nullptr, 2), "S60-#3");
    EXPECT_EQ(GetFormTitle(forms::S50, nullptr, 4), "S50");
    // Form 25 has no code name but a title.
    EXPECT_EQ(GetFormTitle(Form(25), &subtitle), "EFILE Worksheet");
    EXPECT_EQ(subtitle, "EFILE Worksheet");
    EXPECT_EQ(GetFormTitle(forms::S100, &subtitle), "");
}

TEST_F(FormCodesTest, EfileCodesBothWays) {
    WriteVexaDat("[TITLES]\r\nS50=S50,Shareholder information\r\nS8=S8\r\nT661=T661,R&D\r\n"
                 "S1=S1,Net income\r\nS100=S100,Balance sheet\r\n");
    struct Case {
        int form;
        const char* code;
    };
    const Case cases[] = {
        {forms::T2, "200"},      {forms::T661, "032"},  {forms::T666, "425"},
        {forms::T1131, "047"},   {forms::T1177, "048"}, {forms::T1196, "422"},
        {forms::T1197, "423"},   {forms::T1263, "030"}, {forms::T1145, "061"},
        {forms::T1146, "062"},   {forms::S50, "050"},   {forms::S8, "008"},
        {forms::S1, "001"},      {forms::S100, "100"},
        {forms::T661 + (2 << 16), "032"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetFormEfileCode(Form(c.form)), c.code) << c.form;
        EXPECT_EQ(GetFormTypeFromEfileCode(c.code), Form(c.form & 0xFFFF)) << c.code;
    }
    EXPECT_EQ(GetFormTypeFromEfileCode("999"), Form(-1));
    EXPECT_EQ(GetFormTypeFromEfileCode("abc"), Form(-1));
}

TEST_F(FormCodesTest, PerFormTestsAsTables) {
    struct Case {
        int form;
        int numberedCopy;
        BOOL optional, separate, selectable;
    };
    const Case cases[] = {
        {forms::T2, -1, FALSE, FALSE, TRUE},
        {forms::INFO, -1, FALSE, FALSE, TRUE},
        {0, -1, FALSE, FALSE, TRUE},
        {239, -1, FALSE, FALSE, TRUE},
        {forms::S8, -1, TRUE, FALSE, TRUE},
        {forms::S60, 0, TRUE, FALSE, TRUE},
        {forms::S125 + (1 << 16), 0, TRUE, FALSE, TRUE},
        {forms::S550, 0, TRUE, FALSE, TRUE},
        {forms::S564, 0, TRUE, FALSE, TRUE},
        {forms::S566, -1, TRUE, FALSE, TRUE},
        {forms::S74, 0, TRUE, FALSE, TRUE},
        {forms::T2054, -1, TRUE, TRUE, FALSE},
        {forms::T2054 + (1 << 16), -1, TRUE, FALSE, TRUE},
        {forms::S89, -1, TRUE, TRUE, FALSE},
        {forms::t217, -1, TRUE, TRUE, FALSE},
        {forms::t217 + (1 << 16), -1, TRUE, FALSE, TRUE},
        {25, -1, TRUE, FALSE, FALSE},
        {forms::T2005, -1, TRUE, FALSE, FALSE},
        {forms::S342, -1, TRUE, FALSE, FALSE},
        {forms::S345, -1, TRUE, FALSE, FALSE},
        {forms::S346, -1, TRUE, FALSE, TRUE},
        {forms::T2010, -1, TRUE, FALSE, FALSE},
        {forms::T2142, -1, TRUE, FALSE, FALSE},
        {forms::S140, -1, TRUE, FALSE, TRUE},
        {forms::AS9SUPP, -1, TRUE, FALSE, FALSE},
        {forms::AS10, -1, TRUE, FALSE, TRUE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindNumberedCopyForm(Form(c.form)), c.numberedCopy) << c.form;
        EXPECT_EQ(IsOptionalForm(Form(c.form)), c.optional) << c.form;
        EXPECT_EQ(IsSeparatelyFiledForm(Form(c.form)), c.separate) << c.form;
        EXPECT_EQ(IsSelectableForm(Form(c.form)), c.selectable) << c.form;
    }
    int notSelectable = 0;
    for (int form = 0; form <= forms::kHighestFormNumber; ++form)
        notSelectable += IsSelectableForm(Form(form)) ? 0 : 1;
    EXPECT_EQ(notSelectable, 77);
}

TEST_F(FormCodesTest, CategoriesOrderSlipFederalProvincialAlbertaWorksheet) {
    const FORM_TYPE ordered[] = {forms::S100, forms::T2, forms::S500, forms::AT1, forms::INFO};
    for (std::size_t a = 0; a < std::size(ordered); ++a)
        for (std::size_t b = 0; b < std::size(ordered); ++b)
            EXPECT_EQ(CompareFormCategory(ordered[a], ordered[b]), a < b ? -1 : a > b ? 1 : 0)
                << a << " " << b;
    EXPECT_EQ(CompareFormCategory(forms::S8, MakeFormCopy(forms::S1, 2)), 0);
}

} // namespace
