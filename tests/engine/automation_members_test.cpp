// The workbook control's members: each family reaches the interface
// operation it names, the members the dispatch serves itself, and the
// arrays members.
#include "dispatch_test_support.h"

#include "engine/view/automation/member_table.h"
#include "engine/view/iface_cells.h"
#include "engine/view/iface_objects.h"
#include "engine/view/iface_print.h"
#include "engine/view/iface_sheets.h"
#include "engine/view/view_ids.h"

namespace {
// A two-dimensional array of VARIANTs, rows x cols, from 0, filled with
// texts "r,c" when asked.
VARIANT Array2(ULONG rows, ULONG cols, bool fill) {
    SAFEARRAYBOUND bounds[2] = {{rows, 0}, {cols, 0}};
    VARIANT v{};
    v.vt = VT_ARRAY | VT_VARIANT;
    v.parray = SafeArrayCreate(VT_VARIANT, 2, bounds);
    // Without fill the loop does not run at all, and the elements stay empty variants.
    for (LONG i = 0; fill && i < static_cast<LONG>(rows); ++i)
        for (LONG j = 0; j < static_cast<LONG>(cols); ++j) {
            // The two indexes are joined with nothing between them: row 1, column 0 gives "10",
            // which can also be read as the number 10.
            std::string text = std::to_string(i) + std::to_string(j);
            VARIANT element = Text(std::u16string(text.begin(), text.end()));
            LONG index[2] = {i, j};
            SafeArrayPutElement(v.parray, index, &element);
            // SafeArrayPutElement stores a copy, so the local text has to be freed on each round.
            VariantClear(&element);
        }
    return v;
}

// One dimension counted from 1, with zeroed elements. The tests use it for its length, element
// type and number of dimensions, not its contents.
VARIANT Vector(VARTYPE type, ULONG count) {
    VARIANT v{};
    v.vt = VT_ARRAY | type;
    v.parray = SafeArrayCreateVector(type, 1, count);
    return v;
}

// A member's arguments with the zero of each type (outputs pointing into
// places), for calling every member once.
struct ZeroArgs {
    std::vector<VARIANT> args;
    SHORT shorts[16]{};
    LONG longs[16]{};
    VARIANT_BOOL bools[16]{};
    double doubles[16]{};
    float floats[16]{};
    BSTR texts[16]{};

    // Output arguments point into this object's arrays, so it must stay where it is until the call
    // has returned. An output uses the slot with its position in codes, which limits a member to
    // 16 parameters.
    explicit ZeroArgs(const char* codes) {
        for (int i = 0; codes[i] != '\0'; ++i) {
            // Upper-case codes are outputs and go by reference; the others go by value.
            switch (codes[i]) {
            case 'S':
                args.push_back(Ref(VT_I2, &shorts[i]));
                break;
            case 'L':
                args.push_back(Ref(VT_I4, &longs[i]));
                break;
            case 'B':
                args.push_back(Ref(VT_BOOL, &bools[i]));
                break;
            case 'D':
                args.push_back(Ref(VT_R8, &doubles[i]));
                break;
            case 'F':
                args.push_back(Ref(VT_R4, &floats[i]));
                break;
            case 'T':
                args.push_back(Ref(VT_BSTR, &texts[i]));
                break;
            case 't':
                args.push_back(Text(u"1"));
                break;
            case 'o': {
                // The variant is zeroed first, so this is an object argument with a null pointer.
                VARIANT none{};
                none.vt = VT_DISPATCH;
                args.push_back(none);
                break;
            }
            case 'v':
                args.push_back(VARIANT{});
                break;
            default:
                // Any other code gets the long 1 and relies on the argument conversion to turn it
                // into the type the member expects.
                args.push_back(Long(1));
                break;
            }
        }
    }
    ~ZeroArgs() {
        // Frees the texts that calls stored in the outputs. Slots without one are null, which
        // SysFreeString accepts.
        for (BSTR text : texts)
            SysFreeString(text);
    }
};
} // namespace

TEST_F(DispatchTest, EveryMemberInTheTableReachesItsWork) {
    // Printing, the print dialogs and the preview would start jobs or wait
    // for a user.
    const DISPID skipped[] = {151, 152, 1324, 1325};
    for (const MemberDesc& member : AutomationMembers()) {
        if (std::find(std::begin(skipped), std::end(skipped), member.id) != std::end(skipped))
            continue;
        ZeroArgs zero(member.params);
        // Properties are only read here; their puts are left to the other tests.
        WORD flags = member.IsProperty() ? DISPATCH_PROPERTYGET : DISPATCH_METHOD;
        HRESULT hr = Call(member.id, flags, zero.args);
        // An engine error is as good as success, since arguments of 1 may be refused by the
        // operation itself. A missing member or a type mismatch would mean that the table and the
        // code behind it disagree.
        EXPECT_TRUE(hr == S_OK || hr == DISP_E_EXCEPTION) << member.id << " " << std::hex << hr;
    }
}

TEST_F(DispatchTest, FamiliesReachTheOperationsTheyName) {
    // Cells: a double by row and column, a text on another sheet.
    ASSERT_EQ(Put(279, {Long(3), Long(2), Double(6.25)}), S_OK);
    // The member takes row 3, column 2 counted from 1; the sheet counts from 0, hence (2, 1).
    EXPECT_EQ(Sheet().GetCellNumber(2, 1), 6.25);
    ASSERT_EQ(SetNumSheets(View(), 2), WBERR_NONE);
    ASSERT_EQ(Put(1320, {Long(2), Long(1), Long(1), Text(u"caf\u00e9")}), S_OK);
    // Automation texts are UTF-16, but the cell holds one byte per character here: U+00E9 becomes
    // 0xE9, and the get below turns it back.
    EXPECT_EQ(Sheet(1).GetCellValueText(0, 0), "caf\xe9");
    ASSERT_EQ(Get(1320, {Long(2), Long(1), Long(1)}), S_OK);
    EXPECT_EQ(TextOf(m_result), u"caf\u00e9");
    // Sheets and workbook: a long property and a method with two longs.
    ASSERT_EQ(Put(106, {Long(2)}), S_OK);
    // Sheet 2 for the caller is index 1 in the view.
    EXPECT_EQ(View()->GetSheetIndex(), 1);
    ASSERT_EQ(Method(247, {Long(1), Long(2)}), S_OK);
    // Two sheets were there, and the call added two more.
    EXPECT_EQ(View()->GetBook()->GetSheetCount(), 4);
    // Page setup: a double property.
    ASSERT_EQ(Put(42, {Double(1.5)}), S_OK);
    double inches = 0;
    // Read back through the C++ interface, so a put and get that were wrong in the same way could
    // not hide it.
    ASSERT_EQ(GetPrintMargin(View(), PrintMargin::kLeft, &inches), WBERR_NONE);
    EXPECT_EQ(inches, 1.5);
    // The control: the view's handle, as the exports give it.
    ASSERT_EQ(Method(257), S_OK);
    EXPECT_EQ(m_result.lVal, ViewIdOf(View()));
    // An engine error text by its automation number.
    ASSERT_EQ(Method(258, {Long(20007)}), S_OK);
    EXPECT_EQ(TextOf(m_result), u"Cell reference wrong.");
}

TEST_F(DispatchTest, DrawingObjectsAreMadeAndNamedThroughTheirMembers) {
    ASSERT_EQ(GiveWindow(*View(), MakeFrame(0, 0, 640, 480)) != nullptr, true);
    ASSERT_EQ(Method(1373, {Long(2), Float(1), Float(1), Float(3), Float(3)}), S_OK);
    // Kept now, because the next call overwrites m_result.
    LONG id = m_result.lVal;
    ASSERT_EQ(Put(291, {Long(id), Text(u"box")}), S_OK);
    // Names are found without regard to case: the object was named "box".
    ASSERT_EQ(Method(259, {Text(u"BOX")}), S_OK);
    EXPECT_EQ(m_result.lVal, id);
    // A picture number that names no picture is refused before any use.
    EXPECT_EQ(Method(1374, {Float(1), Float(1), Float(2), Float(2), Long(123456), Long(8), Long(1),
                            Long(1)}),
              DISP_E_EXCEPTION);
    EXPECT_EQ(m_exception.scode, static_cast<SCODE>(0x800A4E22u));
    EXPECT_EQ(Method(203, {Long(987654), Long(0)}), DISP_E_EXCEPTION);
    EXPECT_EQ(m_exception.scode, static_cast<SCODE>(0x800A4E22u));
}

TEST_F(DispatchTest, StartCalcIsOnlySet) {
    // Calculation is switched off first, so that a get which started it would show in the flag.
    View()->GetBook()->SetCalcEnabled(0);
    ASSERT_EQ(Get(1503), S_OK);
    EXPECT_EQ(m_result.boolVal, VARIANT_FALSE);
    EXPECT_FALSE(View()->GetBook()->HasFlags(CWBBook::kCalcEnabled));
    ASSERT_EQ(Put(1503, {Bool(true)}), S_OK);
    EXPECT_TRUE(View()->GetBook()->HasFlags(CWBBook::kCalcEnabled));
}

TEST_F(DispatchTest, MousePointerReadsZeroWhateverWasPut) {
    ASSERT_EQ(Put(-521, {Long(5)}), S_OK);
    // The put succeeds, yet the 5 is not given back: the answer is a long 0.
    ASSERT_EQ(Get(-521), S_OK);
    EXPECT_EQ(m_result.vt, VT_I4);
    EXPECT_EQ(m_result.lVal, 0);
}

TEST_F(DispatchTest, TheCurrentSheetStaysSelected) {
    ASSERT_EQ(SetNumSheets(View(), 3), WBERR_NONE);
    // Sheet 1 is the current one, so the put reports success but leaves it selected.
    ASSERT_EQ(Put(298, {Long(1), Bool(false)}), S_OK);
    ASSERT_EQ(Get(298, {Long(1)}), S_OK);
    EXPECT_EQ(m_result.boolVal, VARIANT_TRUE);
    // A sheet that does not exist reads as not selected, with no error.
    ASSERT_EQ(Get(298, {Long(9)}), S_OK);
    EXPECT_EQ(m_result.boolVal, VARIANT_FALSE);
    // A put to the missing sheet 9 is likewise ignored without an error.
    EXPECT_EQ(Put(298, {Long(9), Bool(true)}), S_OK);
}

TEST_F(DispatchTest, CheckOnlyMembersAnswerTheZeroOfTheirType) {
    m_result.vt = VT_I2;
    m_result.iVal = 41;
    VARIANT answer{};
    answer.vt = VT_I2;
    // Loaded beforehand so that a result written or cleared by the call would show. Member 1406
    // succeeds and leaves the 41 as it was.
    answer.iVal = 41;
    VARIANT args[] = {Text(u"x")};
    DISPPARAMS params{args, nullptr, 1, 0};
    ASSERT_EQ(
        m_dispatch->Invoke(1406, IID_NULL, 0, DISPATCH_METHOD, &params, &answer, nullptr, nullptr),
        S_OK);
    EXPECT_EQ(answer.vt, VT_I2);
    EXPECT_EQ(answer.iVal, 41);
    VariantClear(&args[0]);
    ASSERT_EQ(Method(1359, {Long(1), Long(1), Long(1), Long(1), Bool(true)}), S_OK);
    EXPECT_EQ(m_result.vt, VT_BSTR);
    // The zero of a text is a null BSTR inside a VT_BSTR variant, so a reader of the result must
    // expect the null.
    EXPECT_EQ(m_result.bstrVal, nullptr);
}

TEST_F(DispatchTest, AnArrayFillsOnlyWhereItMeetsTheRange) {
    struct Case {
        ULONG size;
        // The range is rows 2 to 3 by columns 2 to 3, four cells. A 3 by 3 array is cut down to
        // those four, and a 1 by 1 array writes one and leaves the other three alone.
        int cellsWritten;
    } cases[] = {{3, 4}, {1, 1}};
    for (const Case& c : cases) {
        // Cells written by the previous case would otherwise be counted again.
        ASSERT_EQ(Sheet().ClearRange(0, 0, 9, 9, false, false, CWBSheet::kClearWholeCells, false),
                  WBERR_NONE);
        ASSERT_EQ(Method(1332, {Long(1), Long(2), Long(2), Long(3), Long(3), Bool(true),
                                Array2(c.size, c.size, true)}),
                  S_OK);
        int written = 0;
        // The area scanned is wider than the range, so that a write outside it would be counted
        // too.
        for (LONG r = 0; r < 5; ++r)
            for (LONG col = 0; col < 5; ++col)
                written += Sheet().GetCell(r, col) != nullptr ? 1 : 0;
        EXPECT_EQ(written, c.cellsWritten) << c.size;
        // Element (0, 0) goes to the range's top left cell, and with the flag true it stays the
        // text "00" instead of becoming 0.
        EXPECT_EQ(Sheet().GetCellValueText(1, 1), "00");
    }
    // Entered as typed, numbers are numbers.
    ASSERT_EQ(Method(1332, {Long(1), Long(1), Long(1), Long(2), Long(2), Bool(false),
                            Array2(2, 2, true)}),
              S_OK);
    // The range now starts at row 1, column 1, so this cell receives element (1, 1), the text
    // "11", entered as the number 11.
    EXPECT_EQ(Sheet().GetCellNumber(1, 1), 11);
    EXPECT_EQ(Method(1332, {Long(1), Long(1), Long(1), Long(2), Long(2), Bool(false),
                            Vector(VT_VARIANT, 2)}),
              DISP_E_EXCEPTION);
    // Error 46: the array has one dimension where two are needed.
    EXPECT_EQ(m_exception.scode, static_cast<SCODE>(0x800A0000u | (20000 + 46)));
}

TEST_F(DispatchTest, ALongDisplayedTextStopsTheRangeIntoArrayWalk) {
    ASSERT_EQ(SetTxtRC(View(), 1, 1, "first"), WBERR_NONE);
    ASSERT_EQ(SetTxtRC(View(), 1, 2, std::string(300, 'x').c_str()), WBERR_NONE);
    VARIANT array = Array2(1, 3, false);
    SAFEARRAY* elements = array.parray;
    VARIANT byRef{};
    byRef.vt = VT_BYREF | VT_VARIANT;
    // Passed by reference, so the member fills the test's own array and the result can be looked
    // at after the call.
    byRef.pvarVal = &array;
    ASSERT_EQ(Method(1333, {Long(1), Long(1), Long(1), Long(1), Long(3), Bool(false), byRef}),
              DISP_E_EXCEPTION);
    // Error 5 comes from the 300-character text in the second cell.
    EXPECT_EQ(m_exception.scode, static_cast<SCODE>(0x800A0000u | (20000 + 5)));
    VARIANT element{};
    LONG index[2] = {0, 0};
    ASSERT_EQ(SafeArrayGetElement(elements, index, &element), S_OK);
    // Nothing is rolled back: the element copied before the failure keeps its text.
    EXPECT_EQ(TextOf(element), u"first");
    VariantClear(&element);
    VariantClear(&array);
}

TEST_F(DispatchTest, ArrayArgumentsAreCheckedOnly) {
    // 256 shorts are the most this member accepts; one more is refused below with error 2.
    EXPECT_EQ(Method(266, {Long(0), Long(0), Long(0), Long(0), Bool(false), Vector(VT_I2, 256)}),
              S_OK);
    EXPECT_EQ(Method(266, {Long(0), Long(0), Long(0), Long(0), Bool(false), Vector(VT_I2, 257)}),
              DISP_E_EXCEPTION);
    EXPECT_EQ(m_exception.scode, static_cast<SCODE>(0x800A4E22u));

    // Stays 42 to the end, even after the call that succeeds, because the member checks its arrays
    // and does nothing further.
    LONG id = 42;
    // The two arrays must have the same length: 3 against 4 fails, 3 against 3 passes.
    EXPECT_EQ(Method(1345, {Float(0), Float(0), Float(1), Float(1), Ref(VT_I4, &id),
                            Vector(VT_VARIANT, 3), Vector(VT_VARIANT, 4), Bool(false)}),
              DISP_E_EXCEPTION);
    EXPECT_EQ(m_exception.scode, static_cast<SCODE>(0x800A4E22u));
    EXPECT_EQ(Method(1345, {Float(0), Float(0), Float(1), Float(1), Ref(VT_I4, &id),
                            Vector(VT_VARIANT, 3), Vector(VT_VARIANT, 3), Bool(false)}),
              S_OK);
    EXPECT_EQ(id, 42);
    // The lengths agree this time, so it is the array of longs that is refused, with error 46
    // instead of 2.
    EXPECT_EQ(Method(1346, {Long(1), Vector(VT_I4, 3), Vector(VT_VARIANT, 3), Bool(false)}),
              DISP_E_EXCEPTION);
    EXPECT_EQ(m_exception.scode, static_cast<SCODE>(0x800A0000u | (20000 + 46)));
}

TEST_F(DispatchTest, SwitchesStartOnAndNotifyTheirPuts) {
    ASSERT_EQ(Get(51), S_OK);
    EXPECT_EQ(m_result.boolVal, VARIANT_TRUE);
    // Not all switches start on: this one reads false from the beginning.
    ASSERT_EQ(Get(1430), S_OK);
    EXPECT_EQ(m_result.boolVal, VARIANT_FALSE);
    ASSERT_EQ(Put(51, {Bool(false)}), S_OK);
    ASSERT_EQ(Put(52, {Bool(false)}), S_OK); // silently
    EXPECT_FALSE(m_dispatch->Switch(51));
    EXPECT_FALSE(m_dispatch->Switch(52));
    // Both puts took effect, but only the one to 51 reached the owner.
    EXPECT_EQ(m_owner.changed, std::vector<DISPID>{51});
}

TEST_F(DispatchTest, TheOwnerServesTheControlsOwnProperties) {
    // A border style other than 0 or 1 is refused before the owner hears.
    EXPECT_EQ(Put(-504, {Long(2)}), DISP_E_EXCEPTION);
    EXPECT_EQ(m_exception.scode, static_cast<SCODE>(0x800A4E22u));
    // The refused 2 did not get through; the owner still has its 1.
    EXPECT_EQ(m_owner.borderStyle, 1);
    ASSERT_EQ(Put(-504, {Long(0)}), S_OK);
    ASSERT_EQ(Put(-514, {Bool(false)}), S_OK);
    EXPECT_EQ(m_owner.borderStyle, 0);
    EXPECT_FALSE(m_owner.enabled);
    // The changes arrive in the order of the puts, and the refused one left no entry.
    EXPECT_EQ(m_owner.changed, (std::vector<DISPID>{-504, -514}));
    ASSERT_EQ(Get(-514), S_OK);
    EXPECT_EQ(m_result.boolVal, VARIANT_FALSE);

    ASSERT_EQ(Get(33), S_OK);
    // With no file name set the answer is a null BSTR, not a text of length zero.
    EXPECT_EQ(m_result.bstrVal, nullptr);
    ASSERT_EQ(Put(1441, {Text(u"shared")}), S_OK);
    ASSERT_EQ(Get(1441), S_OK);
    EXPECT_EQ(TextOf(m_result), u"shared");

    ASSERT_EQ(Get(1310), S_OK);
    EXPECT_EQ(m_result.boolVal, VARIANT_FALSE);
    ASSERT_EQ(Put(1310, {Bool(false)}), S_OK);
    ASSERT_EQ(Put(1310, {Bool(true)}), S_OK);
    // One get and two puts of member 1310 together asked the owner only once.
    EXPECT_EQ(m_owner.userModeReads, 1);
    ASSERT_EQ(Method(271), S_OK);
    EXPECT_EQ(m_owner.verbs, std::vector<LONG>{2});

    // The file name is guarded both ways once safe for scripting.
    m_owner.safe = true;
    EXPECT_EQ(Get(33), DISP_E_EXCEPTION);
    EXPECT_EQ(Put(33, {Text(u"/tmp/x.xls")}), DISP_E_EXCEPTION);
    // The refused put did not reach the owner, whose file name is still unset.
    EXPECT_TRUE(m_owner.fileName.empty());
}

TEST_F(DispatchTest, FlagsOfTheViewAndBookAreReadAndWrittenDirectly) {
    // clang-format off
    const struct { DISPID id; bool (*on)(CWBWindowView*); } cases[] = {
        {1413, [](CWBWindowView* v) { return (v->BookWindow().flags & 0x80) != 0; }},
        {1440, [](CWBWindowView* v) { return (v->SheetWindow().optionsB & 0x200) != 0; }},
        {1444, [](CWBWindowView* v) { return v->GetBook()->HasFlags(CWBBook::kQuietDataLoss); }},
        {1445, [](CWBWindowView* v) { return (v->GetBook()->GetOptions() & CWBBook::kIncremental) != 0; }},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Going through true and then false makes the flag change at least once, whatever its
        // state at the start.
        for (bool value : {true, false}) {
            ASSERT_EQ(Put(c.id, {Bool(value)}), S_OK) << c.id;
            // Looks at the flag in the view or book itself, so a put and get that agreed on the
            // wrong bit would still fail.
            EXPECT_EQ(c.on(View()), value) << c.id;
            ASSERT_EQ(Get(c.id), S_OK) << c.id;
            EXPECT_EQ(m_result.boolVal, value ? VARIANT_TRUE : VARIANT_FALSE) << c.id;
        }
    }
}
