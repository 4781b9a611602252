// The workbook control's Invoke: the argument check and conversion, the
// typing of answers, write-back of outputs, exceptions, design mode and
// the floating-point guard.
#include "dispatch_test_support.h"

#include "engine/view/automation/member_table.h"
#include "engine/view/automation/type_library.h"
#include "engine/view/iface_cells.h"
#include "engine/view/iface_print.h"

#include <fenv.h>

TEST_F(DispatchTest, APlainPropertyGetIgnoresExtraArgumentsButItsPutNeedsTheValue) {
    // The two surplus longs are not even counted, since the member has no parameters to match them
    // with.
    ASSERT_EQ(Get(34, {Long(1), Long(2)}), S_OK);
    EXPECT_EQ(m_result.vt, VT_BOOL);
    EXPECT_EQ(Put(34, {}), DISP_E_BADPARAMCOUNT);
}

TEST_F(DispatchTest, CallFlagsDecideBetweenGetAndPutOfAnIndexedProperty) {
    ASSERT_EQ(SetNumRC(View(), 2, 3, 7.5), WBERR_NONE);
    // Some callers cannot tell a method from an indexed property and send both flags; the get flag
    // then decides.
    ASSERT_EQ(Call(279, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {Long(2), Long(3)}), S_OK);
    EXPECT_EQ(m_result.vt, VT_R8);
    EXPECT_EQ(m_result.dblVal, 7.5);
    // The method flag alone is a put: it needs the value, as a named argument.
    EXPECT_EQ(Call(279, DISPATCH_METHOD, {Long(2), Long(3)}), DISP_E_BADPARAMCOUNT);
    // With three arguments the count is right, so the call gets further and fails on its flag
    // instead.
    EXPECT_EQ(Call(279, DISPATCH_METHOD, {Long(2), Long(3), Double(1)}), DISP_E_MEMBERNOTFOUND);
    // SetNumRC counts rows and columns from 1 and the sheet from 0, so row 2, column 3 is read at
    // (1, 2). It still holds 7.5, so neither refused call wrote the 1.
    EXPECT_EQ(Sheet().GetCellNumber(1, 2), 7.5);
}

TEST_F(DispatchTest, ABooleanGetAnswersMinusOneForTrue) {
    ASSERT_EQ(Put(278, {Long(1), Long(1), Bool(true)}), S_OK);
    ASSERT_EQ(Get(278, {Long(1), Long(1)}), S_OK);
    EXPECT_EQ(m_result.vt, VT_BOOL);
    EXPECT_EQ(m_result.boolVal, VARIANT_TRUE);
}

TEST_F(DispatchTest, TextArgumentsAreConvertedAndAFailureNamesItsArgument) {
    ASSERT_EQ(SetNumRC(View(), 12, 1, 4), WBERR_NONE);
    ASSERT_EQ(Get(279, {Text(u"12"), Long(1)}), S_OK);
    EXPECT_EQ(m_result.dblVal, 4);
    // The second parameter is rgvarg[0].
    EXPECT_EQ(Get(279, {Long(12), Text(u"abc")}), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(m_argError, 0u);
    EXPECT_EQ(Get(279, {Text(u"x1"), Long(1)}), DISP_E_TYPEMISMATCH);
    // Of two parameters the first is rgvarg[1], so the index counts from the end of the parameter
    // list.
    EXPECT_EQ(m_argError, 1u);
}

TEST_F(DispatchTest, OutputsMustComeByReferenceAndStayWhenTheOperationFails) {
    // 185: object id, then short*, long*, long*.
    EXPECT_FALSE(SUCCEEDED(Method(185, {Long(1), Short(1), Long(2), Long(3)})));
    // Three distinct non-zero values, so that a write to any of them, even of a zero, would show
    // below.
    SHORT a = 11;
    LONG row = 12, col = 13;
    EXPECT_EQ(Method(185, {Long(99), Ref(VT_I2, &a), Ref(VT_I4, &row), Ref(VT_I4, &col)}),
              DISP_E_EXCEPTION);
    // The low word is 20000 plus the engine's own error number, here 38.
    EXPECT_EQ(m_exception.scode, static_cast<SCODE>(0x800A0000u | (20000 + 38)));
    EXPECT_EQ(a, 11);
    EXPECT_EQ(row, 12);
    EXPECT_EQ(col, 13);
}

TEST_F(DispatchTest, OutputsAreWrittenBackByTheirTypes) {
    // Tall and wide differ from each other and from the zeros the outputs start with, so a swapped
    // or missing write-back would fail.
    ASSERT_EQ(SetPrintScale(View(), 80, true, 2, 3), WBERR_NONE);
    SHORT scale = 0;
    VARIANT_BOOL fit = 0;
    LONG tall = 0, wide = 0;
    ASSERT_EQ(
        Method(173, {Ref(VT_I2, &scale), Ref(VT_BOOL, &fit), Ref(VT_I4, &tall), Ref(VT_I4, &wide)}),
        S_OK);
    EXPECT_EQ(scale, 80);
    EXPECT_EQ(fit, VARIANT_TRUE);
    EXPECT_EQ(tall, 2);
    EXPECT_EQ(wide, 3);
}

TEST_F(DispatchTest, DispidsOutsideTheTableAreNoMembers) {
    // The range covers the negative ids, such as -550, and goes beyond 1503, so the gaps between
    // members are tried as well as both ends.
    for (DISPID id = -560; id <= 1510; ++id) {
        const MemberDesc* member = FindMember(id);
        if (member != nullptr)
            continue;
        EXPECT_EQ(Method(id), DISP_E_MEMBERNOTFOUND) << id;
        EXPECT_EQ(Get(id), DISP_E_MEMBERNOTFOUND) << id;
    }
}

TEST_F(DispatchTest, AnEngineErrorBecomesAnExceptionWithTheEnginesText) {
    EXPECT_EQ(Put(1319, {Long(9), Long(1), Long(1), Double(1)}), DISP_E_EXCEPTION);
    // 0x4E22 is 20002, that is 20000 plus engine error 2.
    EXPECT_EQ(m_exception.scode, static_cast<SCODE>(0x800A4E22u));
    EXPECT_EQ(std::u16string(m_exception.bstrDescription), u"Invalid parameter.");
    EXPECT_EQ(m_exception.wCode, 0);
    // Without a caller's EXCEPINFO the result is the same and nothing leaks.
    VARIANT args[] = {Double(1), Long(1), Long(1), Long(9)};
    // The name applies to the first array entry, which is the new value because arguments are
    // stored last first.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{args, &named, 4, 1};
    EXPECT_EQ(m_dispatch->Invoke(1319, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr,
                                 nullptr),
              DISP_E_EXCEPTION);
}

TEST_F(DispatchTest, DesignModeRefusesItsMembersBeforeTouchingAnything) {
    m_owner.design = true;
    for (const MemberDesc& member : AutomationMembers()) {
        if ((member.marks & kDesignRefused) == 0)
            continue;
        // A lone text and mixed flags do not suit every member. That does not matter, because the
        // refusal has to come before arguments are looked at.
        EXPECT_EQ(Call(member.id, DISPATCH_PROPERTYGET | DISPATCH_METHOD, {Text(u"x")}),
                  DISP_E_MEMBERNOTFOUND)
            << member.id;
        // A failed conversion would have named argument 0, so 0xFFFF shows that none was
        // attempted.
        EXPECT_EQ(m_argError, 0xFFFFu) << member.id;
    }
    // Members without the mark still work.
    ASSERT_EQ(Put(9, {Text(u"1+2")}), S_OK);
    EXPECT_EQ(Sheet().GetCellNumber(0, 0, true), 3);
}

TEST_F(DispatchTest, ReadOnlyPutsFailAfterTheArgumentCheck) {
    ASSERT_EQ(SetNumRC(View(), 1, 1, 2), WBERR_NONE);
    ASSERT_EQ(Get(95), S_OK);
    EXPECT_EQ(m_result.vt, VT_I4);
    EXPECT_EQ(m_result.lVal, kValueKindNumber);
    // The text cannot become a long, so this fails in conversion; only a valid value gets as far
    // as the refusal of the put itself.
    EXPECT_EQ(Put(95, {Text(u"word")}), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Put(95, {Long(2)}), DISP_E_MEMBERNOTFOUND);
}

TEST_F(DispatchTest, UnsafeMembersRaiseFiftyOnceSafeForScripting) {
    ASSERT_EQ(SetNumRC(View(), 1, 1, 5), WBERR_NONE);
    m_owner.safe = true;
    EXPECT_EQ(Method(1375, {Text(u"/nonexistent/book.xls")}), DISP_E_EXCEPTION);
    // 0x4E52 is 20050, that is 20000 plus error 50.
    EXPECT_EQ(m_exception.scode, static_cast<SCODE>(0x800A4E52u));
    // The refusal leaves the current book alone: its first cell still holds the 5.
    EXPECT_EQ(Sheet().GetCellNumber(0, 0), 5);
    EXPECT_EQ(Get(104), DISP_E_EXCEPTION);
}

TEST_F(DispatchTest, RefreshTellsTheOwnerToRedraw) {
    ASSERT_EQ(Method(-550), S_OK);
    EXPECT_EQ(m_owner.refreshes, 1);
}

// The guard is decided by the first dispatch object of the process, so
// this test makes its own before any other.
class DispatchFpuTest : public WindowViewTest {};

TEST_F(DispatchFpuTest, InvokeMasksUnmaskedExceptionsForItsLength) {
    // From here a floating-point division by zero would trap instead of giving infinity, unless
    // Invoke masks it.
    feenableexcept(FE_DIVBYZERO);
    TestOwner owner;
    CWBDispatch* dispatch = CWBDispatch::Create(owner);
    VARIANT args[] = {Long(1), Long(1)};
    VARIANT result{};
    DISPPARAMS params{args, nullptr, 2, 0};
    EXPECT_EQ(dispatch->Invoke(279, IID_NULL, 0, DISPATCH_PROPERTYGET, &params, &result, nullptr,
                               nullptr),
              S_OK);
    EXPECT_EQ(owner.exceptionsSeen, 0);
    // Invoke has to restore the caller's setting, so the exception is unmasked again once it
    // returns.
    EXPECT_EQ(fegetexcept(), FE_DIVBYZERO);
    // The setting belongs to the thread and would otherwise stay on for the tests that run after
    // this one.
    fedisableexcept(FE_ALL_EXCEPT);
    dispatch->Release();
}

TEST_F(DispatchTest, LongTextsPassWholeUpToTheCellLimit) {
    std::u16string text(10'000, u'w');
    // One character outside ASCII in the middle: a conversion that lost or miscounted it would
    // shift the 4,999 characters behind it.
    text[5'000] = u'\u00e9';
    ASSERT_EQ(Put(281, {Long(1), Long(1), Text(text)}), S_OK);
    ASSERT_EQ(Get(281, {Long(1), Long(1)}), S_OK);
    EXPECT_EQ(TextOf(m_result), text);
    EXPECT_EQ(Put(281, {Long(1), Long(2), Text(std::u16string(16'384, u'x'))}), DISP_E_EXCEPTION);
    EXPECT_EQ(m_exception.scode, static_cast<SCODE>(0x800A0000u | (20000 + 25)));
    // A text over the limit is turned down before the cell is made, so there is no empty cell left
    // behind.
    EXPECT_EQ(Sheet().GetCell(0, 1), nullptr);
}

TEST_F(DispatchTest, TheBooksInterfaceAndIDispatchAreTheSameObject) {
    void* dispatch = nullptr;
    void* book = nullptr;
    ASSERT_EQ(m_dispatch->QueryInterface(IID_IDispatch, &dispatch), S_OK);
    ASSERT_EQ(m_dispatch->QueryInterface(kBookInterfaceId, &book), S_OK);
    EXPECT_EQ(dispatch, book);
    // Each successful QueryInterface added a reference, so the one object is released twice. The
    // failed request below adds none.
    static_cast<IDispatch*>(dispatch)->Release();
    static_cast<IDispatch*>(book)->Release();
    void* none = nullptr;
    EXPECT_EQ(m_dispatch->QueryInterface(kBookLibraryId, &none), E_NOINTERFACE);
}

// An outer object that aggregates the dispatch hands out its IDispatch,
// whose references count on the outer object.
TEST_F(DispatchTest, TheDispatchCanBeAggregated) {
    struct Outer final : IUnknown {
        HRESULT QueryInterface(REFIID iid, void** object) override {
            // Each request goes to the inner object, even one for IUnknown, which is why the
            // identity compared below is the inner one and not this object.
            return inner->QueryInterface(iid, object);
        }
        ULONG AddRef() override { return ++refs; }
        // Only counts and deletes nothing, because the object lives on the test's stack.
        ULONG Release() override { return --refs; }
        IUnknown* inner = nullptr;
        ULONG refs = 1;
    } outer;
    CWBDispatch* aggregated = CWBDispatch::Create(m_owner, nullptr, &outer);
    // InnerUnknown adds no reference: the one that came with Create is the one the last Release
    // takes to 0.
    outer.inner = aggregated->InnerUnknown();
    void* dispatch = nullptr;
    ASSERT_EQ(outer.QueryInterface(IID_IDispatch, &dispatch), S_OK);
    // The outer object's own 1 plus the IDispatch just handed out.
    EXPECT_EQ(outer.refs, 2u);
    void* unknown = nullptr;
    ASSERT_EQ(static_cast<IDispatch*>(dispatch)->QueryInterface(IID_IUnknown, &unknown), S_OK);
    EXPECT_EQ(unknown, outer.inner);
    outer.inner->Release(); // the reference QueryInterface gave through the outer object
    static_cast<IDispatch*>(dispatch)->Release();
    EXPECT_EQ(outer.refs, 1u);
    EXPECT_EQ(outer.inner->Release(), 0u);
}
