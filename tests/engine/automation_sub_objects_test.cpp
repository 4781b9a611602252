// The objects members hand out, called as a script calls them: the
// rectangle's six values, the search with its replacements and errors,
// the latest-search record, and the book view sharing the control's book.
#include "control_test_support.h"
#include "dispatch_test_support.h"

#include "engine/view/automation/sub_objects.h"
#include "engine/view/iface_view.h"
#include "engine/view/live_objects.h"
#include "platform/error_info.h"

namespace {

// Invokes id on the object with arguments in parameter order.
HRESULT Call(IDispatch* object, DISPID id, WORD flags, std::vector<VARIANT> args, VARIANT* result,
             EXCEPINFO* exception = nullptr) {
    // IDispatch takes its arguments last first. The reversed list copies the VARIANTs bit by bit
    // and shares their strings, so just one of the two lists may be cleared.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    VariantInit(result);
    EXCEPINFO local{};
    HRESULT hr = object->Invoke(id, IID_NULL, 0, flags, &params, result,
                                exception != nullptr ? exception : &local, nullptr);
    for (VARIANT& v : args)
        VariantClear(&v);
    // Strings in the local record are freed here; when the caller passes its own record, they are
    // left for the caller to read and free.
    SysFreeString(local.bstrDescription);
    SysFreeString(local.bstrHelpFile);
    return hr;
}

// The result is not cleared, so its reference passes to the caller, who must release the object or
// the count in TearDown will be off.
IDispatch* ObjectOf(IDispatch* control, DISPID member, std::vector<VARIANT> args) {
    VARIANT result;
    EXPECT_EQ(Call(control, member, DISPATCH_METHOD, std::move(args), &result), S_OK) << member;
    EXPECT_EQ(result.vt, VT_DISPATCH);
    return result.vt == VT_DISPATCH ? result.pdispVal : nullptr;
}

LONG LongOf(IDispatch* object, DISPID id) {
    VARIANT result;
    EXPECT_EQ(Call(object, id, DISPATCH_PROPERTYGET, {}, &result), S_OK);
    return result.lVal;
}

class SubObjectTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        m_control = MakeControl();
        m_dispatch = &m_control->Dispatch();
        // Taken once the control exists, so the control is part of the baseline and TearDown must
        // compare before the base class takes the control down.
        m_before = CWBLiveObjectCount();
    }
    void TearDown() override {
        // The latest-search record holds a reference of its own. Unless it is dropped first, the
        // last search of a test would count as a leak.
        CWBFindReplace::ReleaseLatest();
        EXPECT_EQ(CWBLiveObjectCount(), m_before);
        ControlTest::TearDown();
    }
    // The second argument stays at 1 here; a 9 in its place is refused with error 2, as a later
    // test shows. The caller owns the search returned.
    IDispatch* Search(const char16_t* text, LONG row1, LONG col1, LONG row2, LONG col2,
                      SHORT flags = 0) {
        return ObjectOf(
            m_dispatch, 1448,
            {Text(text), Long(1), Long(row1), Long(col1), Long(row2), Long(col2), Short(flags)});
    }
    bool FindNext(IDispatch* search) {
        VARIANT found;
        EXPECT_EQ(Call(search, 1, DISPATCH_METHOD, {}, &found), S_OK);
        return found.boolVal == VARIANT_TRUE;
    }
    HRESULT Replace(IDispatch* search, const char16_t* with) {
        VARIANT ignored;
        return Call(search, 2, DISPATCH_METHOD, {Text(with)}, &ignored);
    }

    CWBOleControl* m_control = nullptr;
    IDispatch* m_dispatch = nullptr;
    LONG m_before = 0;
};

} // namespace

TEST_F(SubObjectTest, RectangleAnswersItsSixValues) {
    // Create takes left, top, width and height, so the far edges are sums: right is 10 + 100 = 110
    // and bottom is 20 + 50 = 70.
    CWBRectResult* rect = CWBRectResult::Create(10, 20, 100, 50);
    struct Case {
        const char16_t* name;
        LONG value;
    } cases[] = {{u"Left", 10},   {u"Top", 20},    {u"Right", 110},
                 {u"Bottom", 70}, {u"Width", 100}, {u"Height", 50}};
    for (const Case& c : cases) {
        LPOLESTR name = const_cast<LPOLESTR>(c.name);
        DISPID id = 0;
        ASSERT_EQ(rect->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
        // The label is the first three characters of the name, which the shortest, "Top", just
        // has.
        EXPECT_EQ(LongOf(rect, id), c.value) << std::string(c.name, c.name + 3);
    }
    // Starting from a pointer that is not null shows that a refused QueryInterface writes null and
    // does not leave the old value.
    void* unwanted = reinterpret_cast<void*>(1);
    EXPECT_EQ(rect->QueryInterface(IID_ISupportErrorInfo, &unwanted), E_NOINTERFACE);
    EXPECT_EQ(unwanted, nullptr);
    void* safety = nullptr;
    // A successful QueryInterface adds a reference, which has to be released apart from the one
    // Create gave.
    ASSERT_EQ(rect->QueryInterface(IID_IObjectSafety, &safety), S_OK);
    static_cast<IUnknown*>(safety)->Release();
    rect->Release();
}

TEST_F(SubObjectTest, RangeRectanglesComeFromTheView) {
    IDispatch* rect = ObjectOf(m_dispatch, 1426, {Long(2), Long(2), Long(4), Long(3)});
    RECT expected = CellsToRect(m_control->View(), 2, 2, 4, 3);
    // The members are numbered top 1, left 2, bottom 3 and right 4, which is not the order of
    // RECT's fields.
    EXPECT_EQ(LongOf(rect, 2), expected.left);
    EXPECT_EQ(LongOf(rect, 1), expected.top);
    EXPECT_EQ(LongOf(rect, 4), expected.right);
    EXPECT_EQ(LongOf(rect, 3), expected.bottom);
    rect->Release();
    VARIANT result;
    EXCEPINFO exception{};
    EXPECT_EQ(Call(m_dispatch, 1426, DISPATCH_METHOD, {Long(0), Long(1), Long(1), Long(1)}, &result,
                   &exception),
              DISP_E_EXCEPTION);
    // Row 0 gives error 7, the same answer the view has for a bad cell.
    EXPECT_EQ(exception.scode, static_cast<SCODE>(0x800A0000u | (20000 + 7)));
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrSource);
    // 1381 is given floats and 1382 whole numbers; both must hand out a rectangle whose value 6 is
    // above zero.
    for (DISPID id : {1381, 1382}) {
        std::vector<VARIANT> args =
            id == 1381 ? std::vector<VARIANT>{Float(1), Float(1), Float(2), Float(2)}
                       : std::vector<VARIANT>{Long(1), Long(1), Long(2), Long(2)};
        IDispatch* twips = ObjectOf(m_dispatch, id, std::move(args));
        EXPECT_GT(LongOf(twips, 6), 0) << id;
        twips->Release();
    }
}

TEST_F(SubObjectTest, SearchFindsTheFirstCellFirstAndEndsFalse) {
    CWBWindowView* view = m_control->View();
    // The search for "x" ignores case with flags 0, so "X marks" matches, and it passes over row
    // 3, which has no x.
    SetEditTextRC(view, 2, 2, "X marks");
    SetEditTextRC(view, 3, 2, "no");
    SetEditTextRC(view, 4, 3, "another x");
    IDispatch* search = Search(u"x", 2, 2, 5, 3);
    EXPECT_EQ(LongOf(search, 3), 2); // before any FindNext: the first cell
    EXPECT_EQ(LongOf(search, 4), 2);
    // The first FindNext tests the starting cell itself and does not step past it, so the row
    // stays at 2. The second goes on to row 4, column 3, and the third finds the range used up.
    EXPECT_TRUE(FindNext(search));
    EXPECT_EQ(LongOf(search, 3), 2);
    EXPECT_TRUE(FindNext(search));
    EXPECT_EQ(LongOf(search, 3), 4);
    EXPECT_EQ(LongOf(search, 4), 3);
    EXPECT_FALSE(FindNext(search));
    search->Release();
}

// Replacement is a single pass that does not search the text it has put in: "aXb" with X turned
// into XX ends as "aXXb", where searching again would never finish. The third case shows that an
// empty replacement is allowed and may empty the cell.
TEST_F(SubObjectTest, ReplaceRewritesEveryOccurrenceOnce) {
    CWBWindowView* view = m_control->View();
    struct Case {
        const char* cell;
        const char16_t* what;
        const char16_t* with;
        const char* after;
    } cases[] = {
        {"aXbXc", u"X", u"YY", "aYYbYYc"},
        {"aXb", u"X", u"XX", "aXXb"},
        {"xx", u"X", u"", ""},
    };
    for (const Case& c : cases) {
        SetEditTextRC(view, 1, 1, c.cell);
        IDispatch* search = Search(c.what, 1, 1, 1, 1);
        // The cell already holds a match, yet Replace is refused until FindNext has found it.
        EXPECT_EQ(Replace(search, c.with), static_cast<HRESULT>(DISP_E_EXCEPTION));
        ASSERT_TRUE(FindNext(search));
        EXPECT_EQ(Replace(search, c.with), S_OK);
        EXPECT_EQ(CellText(m_control, 1, 1), c.after);
        // Nothing left to replace the second time.
        if (std::u16string(c.with).find(c.what) == std::u16string::npos) {
            // Reached when the new text does not contain the old one. The XX case is left out
            // because its cell still has an X to replace. The code 0x4E58 is 20,056, error 56.
            EXCEPINFO exception{};
            VARIANT ignored;
            EXPECT_EQ(Call(search, 2, DISPATCH_METHOD, {Text(c.with)}, &ignored, &exception),
                      DISP_E_EXCEPTION);
            EXPECT_EQ(exception.scode, static_cast<SCODE>(0x800A4E58u));
            SysFreeString(exception.bstrDescription);
            SysFreeString(exception.bstrHelpFile);
        }
        search->Release();
    }
}

TEST_F(SubObjectTest, ReplaceRefusesEmptySearchAndValueTexts) {
    SetEditTextRC(m_control->View(), 1, 1, "abc");
    // An empty search text gives error 56, the same as nothing left to replace, while flag 0x10
    // gives 0x4E57, error 55, although "b" does occur in the cell.
    struct Case {
        const char16_t* what;
        SHORT flags;
        SCODE scode;
    } cases[] = {{u"", 0, static_cast<SCODE>(0x800A4E58u)},
                 {u"b", 0x10, static_cast<SCODE>(0x800A4E57u)}};
    for (const Case& c : cases) {
        IDispatch* search = Search(c.what, 1, 1, 1, 1, c.flags);
        // The answer is not checked because it does not matter here: Replace must refuse whether
        // or not a cell was found.
        FindNext(search);
        EXCEPINFO exception{};
        VARIANT ignored;
        EXPECT_EQ(Call(search, 2, DISPATCH_METHOD, {Text(u"z")}, &ignored, &exception),
                  DISP_E_EXCEPTION);
        EXPECT_EQ(exception.scode, c.scode);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrHelpFile);
        search->Release();
    }
    // Neither refusal may have changed the cell.
    EXPECT_EQ(CellText(m_control, 1, 1), "abc");
    VARIANT result;
    EXCEPINFO exception{};
    EXPECT_EQ(Call(m_dispatch, 1448, DISPATCH_METHOD,
                   {Text(u"a"), Long(9), Long(1), Long(1), Long(1), Long(1), Short(0)}, &result,
                   &exception),
              DISP_E_EXCEPTION);
    EXPECT_EQ(exception.scode, static_cast<SCODE>(0x800A4E22u));
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrSource);
}

TEST_F(SubObjectTest, ReleaseSearchEndsOnlyTheLatestSearch) {
    // The record keeps one search at a time, so making the second lets go of the first, and the
    // client's own Release then ends it.
    IDispatch* first = Search(u"a", 1, 1, 1, 1);
    IDispatch* second = Search(u"b", 1, 1, 1, 1);
    first->Release();
    second->Release();
    EXPECT_EQ(CWBLiveObjectCount(), m_before + 1); // the record keeps the second
    VARIANT ignored;
    EXPECT_EQ(Call(m_dispatch, 1501, DISPATCH_METHOD, {}, &ignored), S_OK);
    EXPECT_EQ(CWBLiveObjectCount(), m_before);
    // A search still held by its client outlives the release.
    IDispatch* held = Search(u"a", 1, 1, 1, 1);
    // Just the record's reference goes; the client's keeps the object alive, so FindNext can still
    // be called and must answer false without an error.
    Call(m_dispatch, 1501, DISPATCH_METHOD, {}, &ignored);
    EXPECT_FALSE(FindNext(held));
    held->Release();
}

TEST_F(SubObjectTest, BookViewSharesTheControlsBook) {
    IDispatch* bookView = ObjectOf(m_dispatch, 1416, {});
    ASSERT_NE(bookView, nullptr);
    // A cell's edit text (member 274) put through the book view.
    std::vector<VARIANT> args = {Long(3), Long(3), Text(u"through the book view")};
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{reversed.data(), &named, 3, 1};
    EXPECT_EQ(bookView->Invoke(274, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr,
                               nullptr),
              S_OK);
    for (VARIANT& v : args)
        VariantClear(&v);
    EXPECT_EQ(CellText(m_control, 3, 3), "through the book view");
    void* unwanted = nullptr;
    EXPECT_EQ(bookView->QueryInterface(IID_ISupportErrorInfo, &unwanted), E_NOINTERFACE);
    bookView->Release();
    // The text must outlive the book view, since the book it was written to is the control's.
    EXPECT_EQ(CellText(m_control, 3, 3), "through the book view");
}
