// External books and sheets: interning, linking to open books, the order
// of the open books, evaluation through the links, dropping unused entries.
#include "book_test_support.h"
#include "func_test_support.h"

#include "engine/core/book/ext_book.h"
#include "engine/core/book/name.h"
#include "engine/core/calc/evaluator.h"
#include "engine/core/calc/name_eval.h"
#include "engine/core/formula/tokens.h"
#include "engine/core/model/value_stack.h"

#include <algorithm>
#include <map>

namespace {
std::vector<BYTE> Tokens(std::initializer_list<int> bytes) {
    std::vector<BYTE> out;
    for (int b : bytes)
        out.push_back(static_cast<BYTE>(b));
    return out;
}

// ptgRef3d (value class) into external sheet `ext`, row and column 0-based.
std::vector<BYTE> Ref3d(int ext, int row, int col) {
    return Tokens({ptgRef3d + 0x20, ext & 0xFF, ext >> 8, row & 0xFF, row >> 8, col & 0xFF, 0});
}

std::vector<BYTE> NameX(int ext, int index) {
    return Tokens({ptgNameX + 0x20, ext & 0xFF, ext >> 8, index & 0xFF, index >> 8, 0, 0});
}
} // namespace

class ExtBookTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        ValueStack().Reset();
    }
    void TearDown() override {
        for (CWBBook* book : m_books)
            book->Release(0);
        ValueStack().Reset();
        BookTest::TearDown();
    }

    CWBBook* Book(const char* name, int sheets = 3) {
        CWBBook* book = NewBook();
        book->AddRef();
        book->SetSheetCount(sheets);
        book->SetBookName(name, 0);
        m_books.push_back(book);
        return book;
    }
    static std::vector<CWBBook*> OpenOrder() {
        std::vector<CWBBook*> order;
        for (CWBBook* book = CWBBook::FirstOpenBook(); book != nullptr; book = book->GetNextBook())
            order.push_back(book);
        return order;
    }
    static std::string EvalTokens(CWBBook* book, const std::vector<BYTE>& tokens) {
        CWBCalcFrame frame(book, book->GetSheet(0), nullptr, 0, 0);
        CWBValue* slot = frame.Eval(tokens.data(), static_cast<int>(tokens.size()));
        slot->Resolve();
        std::string shown = Show(*slot);
        slot->SetType(WBV_EMPTY);
        return shown;
    }

    std::vector<CWBBook*> m_books;
};

TEST_F(ExtBookTest, ResolveBookLinksPutsEachBookAfterTheBooksItRefersTo) {
    // Each row: the books (by letter) that a book refers to.
    struct Case {
        const char* what;
        std::map<char, std::string> refersTo;
    };
    const Case cases[] = {
        {"chain", {{'a', "b"}, {'b', "c"}, {'c', ""}, {'d', ""}}},
        {"diamond", {{'a', "bc"}, {'b', "d"}, {'c', "d"}, {'d', ""}}},
        {"cycle", {{'a', "b"}, {'b', "a"}, {'c', "a"}, {'d', ""}}},
    };
    for (const Case& c : cases) {
        std::map<char, CWBBook*> books;
        for (const auto& [letter, targets] : c.refersTo)
            books[letter] = Book((std::string("/f/") + letter + ".xls").c_str());
        for (const auto& [letter, targets] : c.refersTo)
            for (char target : targets)
                books[letter]->AddExtSheet(books[target], 0, 0);
        ResolveBookLinks();
        EXPECT_FALSE(IsRelinkPending());
        std::vector<CWBBook*> order = OpenOrder();
        auto at = [&](CWBBook* b) {
            return std::find(order.begin(), order.end(), b) - order.begin();
        };
        for (const auto& [letter, targets] : c.refersTo)
            for (char target : targets) {
                bool cycleBack = std::string(c.what) == "cycle" && letter == 'b' && target == 'a';
                if (!cycleBack) {
                    EXPECT_LT(at(books[target]), at(books[letter]))
                        << c.what << ": " << letter << " -> " << target;
                }
                EXPECT_TRUE(books[letter]->RefersToBook(books[target])) << c.what;
            }
        EXPECT_EQ(order.size(), m_books.size()) << c.what;
        for (CWBBook* book : m_books)
            book->Release(0);
        m_books.clear();
    }
}

TEST_F(ExtBookTest, LinksJoinOnlyBooksWhosePathsAgree) {
    CWBBook* one = Book("/data/one/Rates.xls");
    CWBBook* two = Book("/data/two/Rates.xls");
    CWBBook* bare = Book("Loose.xls");
    CWBBook* main = Book("/data/Main.xls");
    struct Case {
        const char* entry;
        CWBBook* expected;
    };
    const Case cases[] = {
        {"/data/two/Rates.xls", two},   {"/data/one/./Rates.xls", one},
        {"/DATA/ONE/rates.xls", one},   {"/data/three/Rates.xls", nullptr},
        {"/elsewhere/Loose.xls", bare}, {"Main.xls", main},
        {"Missing.xls", nullptr},
    };
    for (const Case& c : cases) {
        int index = main->FindOrAddExtBook(c.entry);
        ResolveBookLinks();
        EXPECT_EQ(main->GetExtBook(index)->GetBook(), c.expected) << c.entry;
    }
    // The entry for the other folder's book never reaches this one.
    int index = main->FindOrAddExtBook("/data/two/Rates.xls");
    EXPECT_NE(main->GetExtBook(index)->GetBook(), one);
}

TEST_F(ExtBookTest, AddExtSheetInternsEntries) {
    CWBBook* book = Book("/f/Main.xls");
    CWBBook* other = Book("/f/Other.xls");
    other->GetSheet(0)->SetName("Alpha", true, false);
    other->GetSheet(2)->SetName("Gamma", true, false);

    int own = book->AddExtSheet(book, 0, 2);
    EXPECT_EQ(book->AddExtSheet(book, 0, 2), own);
    EXPECT_NE(book->AddExtSheet(book, 1, 2), own);
    int names = book->AddExtSheet(book, CWBExtSheet::kNewSheet, CWBExtSheet::kNewSheet);
    EXPECT_EQ(book->GetExtBookOf(names), book->GetExtBookOf(own));
    EXPECT_TRUE(book->GetExtBookOf(own)->IsOwnBook());
    EXPECT_EQ(book->GetExtBookOf(own)->GetBook(), book);

    int outside = book->AddExtSheet(other, 2, 2);
    EXPECT_EQ(book->AddExtSheet(other, 2, 2), outside);
    const CWBExtBook* entry = book->GetExtBookOf(outside);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->IsOwnBook());
    EXPECT_EQ(NameTextToEngine(entry->GetName()), "/f/Other.xls");
    // The entry carries the other book's sheet names; the span is their
    // positions.
    ASSERT_EQ(entry->GetSheetNameCount(), 3);
    EXPECT_EQ(NameTextToEngine(entry->GetSheetName(0)->GetName()), "Alpha");
    EXPECT_EQ(book->GetExtSheet(outside)->GetFirst(), entry->FindSheetName("gamma"));
    EXPECT_EQ(book->GetExtBookTable().GetSize(), 2);
    EXPECT_EQ(book->GetExtSheetTable().GetSize(), 4);

    int extSheet = 0, nameIndex = 0;
    book->AddExtName("MYFUNC", &extSheet, &nameIndex);
    int again = 0, againName = 0;
    book->AddExtName("myfunc", &again, &againName);
    EXPECT_EQ(again, extSheet);
    EXPECT_EQ(againName, nameIndex);
    EXPECT_EQ(nameIndex, 1);
    EXPECT_TRUE(book->GetExtBookOf(extSheet)->IsAddIn());
    book->AddExtName("OTHER", &again, &againName);
    EXPECT_EQ(againName, 2);
}

TEST_F(ExtBookTest, ReferencesIntoOtherBooksEvaluateThroughTheLinks) {
    CWBBook* book = Book("/f/Main.xls");
    CWBBook* other = Book("/f/Other.xls");
    other->GetSheet(1)->CreateCell(0, 0)->Value().SetNumber(42);
    book->GetSheet(2)->CreateCell(0, 0)->Value().SetNumber(7);
    int outside = book->AddExtSheet(other, 1, 1);
    int own = book->AddExtSheet(book, 2, 2);
    int closed = book->GetExtSheetTable().AddUniqueOwned(
        new CWBExtSheet(book->FindOrAddExtBook("/f/Closed.xls"), 0, 0));
    int name = book->GetExtBookOf(outside)->FindOrAddName("Rate") + 1;
    int closedName = book->GetExtBookOf(closed)->FindOrAddName("Rate") + 1;
    ResolveBookLinks();

    EXPECT_EQ(EvalTokens(book, Ref3d(outside, 0, 0)), "42");
    EXPECT_EQ(EvalTokens(book, Ref3d(own, 0, 0)), "7");
    EXPECT_EQ(EvalTokens(book, Ref3d(closed, 0, 0)), "#REF!");
    // An external name: #NAME? while the open book has no such name,
    // #REF! while its book is not open.
    EXPECT_EQ(EvalTokens(book, NameX(outside, name)), "#NAME?");
    EXPECT_EQ(EvalTokens(book, NameX(closed, closedName)), "#REF!");

    // A renamed sheet keeps the reference; a moved one is followed.
    other->GetSheet(1)->SetName("Renamed", true, true);
    ResolveBookLinks();
    EXPECT_EQ(EvalTokens(book, Ref3d(outside, 0, 0)), "42");
    // The book closes: the reference reads #REF! and the entry lets go.
    std::erase(m_books, other);
    other->Release(0);
    EXPECT_EQ(book->GetExtBookOf(outside)->GetBook(), nullptr);
    EXPECT_EQ(EvalTokens(book, Ref3d(outside, 0, 0)), "#REF!");
}

TEST_F(ExtBookTest, RenamedBooksAreFoundAgainByTheirReferrers) {
    CWBBook* book = Book("/f/Main.xls");
    CWBBook* other = Book("/f/Other.xls");
    other->GetSheet(0)->CreateCell(0, 0)->Value().SetNumber(5);
    int outside = book->AddExtSheet(other, 0, 0);
    int own = book->OwnExtBookIndex();
    ResolveBookLinks();
    other->SetBookName("/g/Saved.xls", 1);
    EXPECT_EQ(NameTextToEngine(book->GetExtBookOf(outside)->GetName()), "/g/Saved.xls");
    ResolveBookLinks();
    EXPECT_EQ(EvalTokens(book, Ref3d(outside, 0, 0)), "5");
    book->SetBookName("/g/Main2.xls", 1);
    EXPECT_EQ(NameTextToEngine(book->GetExtBook(own)->GetName()), "/g/Main2.xls");
}

TEST_F(ExtBookTest, UnusedExternalSheetsAreDroppedAndIndexesRewritten) {
    CWBBook* book = Book("/f/Main.xls");
    CWBBook* other = Book("/f/Other.xls");
    int a = book->AddExtSheet(other, 0, 0); // unused
    int b = book->AddExtSheet(book, 1, 2);
    int c = book->AddExtSheet(book, 0, 0);
    ASSERT_EQ(std::vector<int>({a, b, c}), std::vector<int>({0, 1, 2}));
    std::vector<BYTE> formula = Ref3d(c, 3, 4);
    std::vector<BYTE> name = NameX(b, 1);
    formula.insert(formula.end(), name.begin(), name.end());
    formula.push_back(ptgAdd);

    book->GetExtSheetTable().MarkFree(0);
    book->MarkExtSheetsIn(formula.data(), static_cast<int>(formula.size()));
    ASSERT_TRUE(book->DropUnmarkedExtSheets());
    book->RewriteExtSheetIndexes(formula.data(), static_cast<int>(formula.size()));
    book->FinishExtSheetDrop();

    EXPECT_EQ(ReadWord(formula.data() + 1), 1); // c moved to 1
    EXPECT_EQ(ReadWord(formula.data() + 8), 0); // b moved to 0
    ASSERT_EQ(book->GetExtSheetTable().GetSize(), 2);
    EXPECT_EQ(book->GetExtSheet(0)->GetFirst(), 1);
    EXPECT_EQ(book->GetExtSheet(1)->GetFirst(), 0);
    // The other book's entry went with its only sheet entry.
    ASSERT_EQ(book->GetExtBookTable().GetSize(), 1);
    EXPECT_TRUE(book->GetExtBook(0)->IsOwnBook());
    EXPECT_EQ(book->GetExtSheet(0)->GetBook(), 0);
    EXPECT_FALSE(book->RefersToBook(other));
}

TEST_F(ExtBookTest, LinksAndAddInsAskForARecalculation) {
    CWBBook* book = Book("/f/Main.xls");
    book->FindOrAddExtBook("/f/Later.xls");
    ResolveBookLinks();
    book->ClearFlags(CWBBook::kRecalcPending);
    Book("/f/Later.xls");
    ResolveBookLinks();
    EXPECT_TRUE(book->HasFlags(CWBBook::kRecalcPending)) << "the entry found its book";
    book->ClearFlags(CWBBook::kRecalcPending);
    ResolveBookLinks();
    EXPECT_FALSE(book->HasFlags(CWBBook::kRecalcPending)) << "nothing changed";

    book->PendIfAddIns();
    EXPECT_FALSE(book->HasFlags(CWBBook::kRecalcPending));
    int extSheet = 0, nameIndex = 0;
    book->AddExtName("MYFUNC", &extSheet, &nameIndex);
    book->PendIfAddIns();
    EXPECT_TRUE(book->HasFlags(CWBBook::kRecalcPending));
}
