// The Add Forms dialog's rules: the catalogues and their order, the
// keyword search, the filing notes, the Ontario message's conditions, the
// keyword's rest timer on the fixed clock, and the choice Add makes.
#include "forms_test_support.h"

#include "Ledgerly/shell/FormsCatalog.h"

#include <algorithm>

namespace {

using namespace forms_catalog;

class FormsCatalogTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        WriteVexaDat("[TITLES]\r\nT2=T2 Corporation Income Tax Return,Jacket\r\n"
                     "S1=S1,Net income (loss) for income tax purposes\r\n"
                     "S2=S2,Charitable donations and gifts\r\n"
                     "S100=S100,Balance sheet information\r\n"
                     "S125=S125,Income statement information\r\n"
                     "T106=T106 Summary,Information return of non-arm's length transactions\r\n"
                     "T1135=T1135,Foreign income verification statement\r\n"
                     "RC59=RC59,Business consent\r\nT1134=T1134,Foreign affiliates\r\n"
                     "CBC=CBC,Country-by-country report\r\nT1044=T1044,Non-profit information\r\n"
                     "CLIENTLETTER=Client Letter,Letter to the client\r\n");
    }
    static std::ptrdiff_t Position(const std::vector<FORM_TYPE>& list, FORM_TYPE form) {
        const auto it = std::find(list.begin(), list.end(), form);
        return it == list.end() ? -1 : it - list.begin();
    }
};

TEST_F(FormsCatalogTest, EveryCatalogueHoldsItsKindInOrderWithTheT2First) {
    const std::vector<FORM_TYPE> all = FillCatalogue(kAllForms);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), forms::T2);
    EXPECT_EQ(Position(all, FORM_TYPE(239)), -1);
    EXPECT_EQ(Position(all, forms::T2054), -1); // not offered
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_LE(CompareForms(all[i - 1], all[i]), 0) << i;
    const struct {
        int button;
        int (*test)(FORM_TYPE);
    } kinds[] = {{kFederalForms, sundry::IsFederalForm},
                 {kProvincialForms, sundry::IsProvincialForm},
                 {kGifiForms, sundry::IsSlipForm},
                 {kOtherForms, sundry::IsWorksheetForm},
                 {kAlbertaAT1, sundry::IsAlbertaAT1}};
    for (const auto& k : kinds) {
        const std::vector<FORM_TYPE> list = FillCatalogue(k.button);
        for (FORM_TYPE form : list)
            EXPECT_TRUE(k.test(form)) << k.button << " " << form;
        std::size_t expected = 0;
        for (FORM_TYPE form : all)
            expected += k.test(form) ? 1 : 0;
        EXPECT_EQ(list.size(), expected) << k.button;
        if (Position(list, forms::T2) != -1) {
            EXPECT_EQ(list.front(), forms::T2) << k.button;
        }
    }
    // S1 before S2 before S100 of one category; the client letter after
    // the numbered forms of its category.
    const std::vector<FORM_TYPE> federal = FillCatalogue(kFederalForms);
    EXPECT_LT(Position(federal, forms::S1), Position(federal, forms::S2));
    EXPECT_LT(Position(federal, forms::S2), Position(federal, forms::S100) == -1
                                                ? static_cast<std::ptrdiff_t>(federal.size())
                                                : Position(federal, forms::S100));
}

TEST_F(FormsCatalogTest, TheOrderUsesTheSpecialNumberKeys) {
    const struct {
        FORM_TYPE form;
        int key;
    } keys[] = {{FORM_TYPE(166), 32},  {FORM_TYPE(167), 425}, {FORM_TYPE(169), 47},
                {FORM_TYPE(170), 48},  {FORM_TYPE(171), 423}, {FORM_TYPE(172), 423},
                {FORM_TYPE(174), 30},  {FORM_TYPE(208), 61},  {FORM_TYPE(209), 62},
                {forms::S100, 100},    {forms::CLIENTLETTER, 0}};
    for (const auto& k : keys)
        EXPECT_EQ(FormNumberKey(k.form), k.key) << k.form;
    EXPECT_LT(CompareForms(forms::T2, forms::S1), 0);
    EXPECT_GT(CompareForms(forms::S1, forms::T2), 0);
    EXPECT_EQ(CompareForms(forms::T2, forms::T2), 0);
    if (CompareFormCategory(forms::S1, forms::CLIENTLETTER) == 0) {
        EXPECT_LT(CompareForms(forms::S1, forms::CLIENTLETTER), 0);
    }
}

TEST_F(FormsCatalogTest, KeywordsFindFormsByTitleAndScheduleNumber) {
    const struct {
        const char* keyword;
        int catalogue;
        bool fromStart;
        FORM_TYPE form;
        bool found;
    } cases[] = {
        {"schedule 100", 0, false, forms::S100, true},
        {"schedule100", 0, false, forms::S100, true},
        {"SCHEDULE 100", 5, false, forms::S100, true},
        {"balance sheet", 0, false, forms::S100, true},
        {"balance sheet", 0, true, forms::S100, false},
        {"s100", 0, true, forms::S100, true},
        {"schedule 1x", 0, false, forms::S1, false},
        {"charitable", 3, false, forms::S2, false}, // GIFI only
    };
    for (const auto& c : cases) {
        const std::vector<FORM_TYPE> found = SearchForms(c.keyword, c.catalogue, c.fromStart);
        EXPECT_EQ(Position(found, c.form) != -1, c.found) << c.keyword;
    }
    // An empty keyword gives every form, whatever catalogue is chosen.
    EXPECT_EQ(SearchForms("", 1, false), FillCatalogue(kAllForms));
}

TEST_F(FormsCatalogTest, FormsFiledApartCarryTheirNotes) {
    const struct {
        FORM_TYPE form;
        const char* note;
    } cases[] = {
        {FORM_TYPE(204), "T106 is not submitted with T2. Submit via menu: Submit to Government> Submit T106"},
        {FORM_TYPE(220), "T1135 is not submitted with T2. Submit via menu: Submit to Government> Submit T1135"},
        {FORM_TYPE(212), "RC59 is not submitted with T2. Submit via menu: Submit to Government> Submit RC59"},
        {FORM_TYPE(271), "T1134 is not submitted with T2. Submit via menu: Submit to Government> Submit T1134"},
        {FORM_TYPE(272), "CBC is not submitted with T2. Submit via menu: Submit to Government> Submit CBC"},
        {FORM_TYPE(273), "T1044 is not submitted with T2. It should be mailed in to Jonquiere Tax Centre. "
              "Tick off box 1 in line 085 on T2."},
        {forms::S1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFilingNote(c.form), c.note) << c.form;
}

TEST_F(FormsCatalogTest, TheOntarioMessageNeedsTheWholeFormNumber) {
    const struct {
        const char* keyword;
        bool shown;
    } cases[] = {{"S546", true}, {"546", true}, {"t2sch548", true}, {"1546", false},
                 {"54", false},  {"46", false}, {"S547", false},    {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(NamesOntarioAnnualReturn(c.keyword), c.shown) << c.keyword;
    const CString message = OntarioAnnualReturnMessage();
    EXPECT_EQ(message.Find("As of May 15, 2021, you can no longer file"), 0);
    EXPECT_NE(message.Find("go to https://www.ontario.ca/businessregistry or contact "
                           "ServiceOntario at: \n\nTelephone: "),
              -1);
    EXPECT_EQ(Caption(), "Forms - Harbinlow T2 2025.2");
}

// Keys every 150 ms, then rest: ticks come every 200 ms on the fixed
// clock; the search runs once, 200 to 400 ms after the last key.
TEST_F(FormsCatalogTest, TheSearchRunsOnceAfterTheKeywordRests) {
    KeywordRest rest;
    const char* typed[] = {"s", "s1", "s10", "s100"};
    int now = 0, searches = 0, searchedAt = -1, nextTick = -1, lastKey = 0;
    std::size_t key = 0;
    CString keyword;
    for (now = 0; now <= 2000; now += 10) {
        if (key < std::size(typed) && now == static_cast<int>(key) * 150) {
            keyword = typed[key++];
            lastKey = now;
            if (rest.OnChange(keyword))
                nextTick = now + 200;
        }
        if (nextTick == now) {
            if (rest.OnTick(keyword)) {
                ++searches;
                searchedAt = now;
                nextTick = -1;
            } else {
                nextTick = now + 200;
            }
        }
    }
    EXPECT_EQ(searches, 1);
    EXPECT_GE(searchedAt - lastKey, 200);
    EXPECT_LE(searchedAt - lastKey, 400);
    EXPECT_FALSE(rest.Running());
}

TEST_F(FormsCatalogTest, AddTakesTheSelectedRowsOrTheOnlyOne) {
    const std::vector<FORM_TYPE> rows{forms::S1, forms::S2, forms::S100};
    EXPECT_EQ(ChooseForms(rows, {2, 0}), (std::vector<FORM_TYPE>{forms::S1, forms::S100}));
    EXPECT_EQ(ChooseForms(rows, {}), std::vector<FORM_TYPE>{});
    EXPECT_EQ(ChooseForms({forms::S100}, {}), std::vector<FORM_TYPE>{forms::S100});
    EXPECT_EQ(ChooseForms({}, {0}), std::vector<FORM_TYPE>{});
}

} // namespace
