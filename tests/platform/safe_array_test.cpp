// Arrays of automation values and the values that hold arrays, references
// and interfaces.
#include "platform/automation.h"
#include "platform/com_object.h"

#include <gtest/gtest.h>

#include <string>

namespace {
BSTR Wide(const char16_t* text) {
    return SysAllocString(text);
}

// Counts its references; never deleted by them.
class Counted final : public IUnknown {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    ULONG refs = 1;
};
} // namespace

TEST(SafeArrayTest, TwoDimensionsAreAddressedByTheirBoundsRowAfterRow) {
    SAFEARRAYBOUND bounds[2] = {{2, 1}, {3, -1}};
    SAFEARRAY* array = SafeArrayCreate(VT_I4, 2, bounds);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(SafeArrayGetDim(array), 2u);
    LONG low = 0, high = 0;
    ASSERT_EQ(SafeArrayGetLBound(array, 2, &low), S_OK);
    ASSERT_EQ(SafeArrayGetUBound(array, 2, &high), S_OK);
    EXPECT_EQ(low, -1);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(SafeArrayGetLBound(array, 3, &low), DISP_E_BADINDEX);
    for (LONG i = 1; i <= 2; ++i)
        for (LONG j = -1; j <= 1; ++j) {
            LONG index[2] = {i, j};
            LONG value = i * 10 + j;
            ASSERT_EQ(SafeArrayPutElement(array, index, &value), S_OK);
        }
    EXPECT_EQ(static_cast<LONG*>(array->pvData)[3], 19); // (2, -1) starts the second row
    // clang-format off
    const struct { LONG i, j; HRESULT hr; LONG value; } cases[] = {
        {1, -1, S_OK, 9}, {2, 1, S_OK, 21}, {0, 0, DISP_E_BADINDEX, 0}, {1, 2, DISP_E_BADINDEX, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        LONG index[2] = {c.i, c.j};
        LONG value = 0;
        EXPECT_EQ(SafeArrayGetElement(array, index, &value), c.hr) << c.i << "," << c.j;
        EXPECT_EQ(value, c.value) << c.i << "," << c.j;
    }
    EXPECT_EQ(SafeArrayDestroy(array), S_OK);
    SAFEARRAYBOUND three[3] = {{1, 0}, {1, 0}, {1, 0}};
    EXPECT_EQ(SafeArrayCreate(VT_I4, 3, three), nullptr);
}

TEST(SafeArrayTest, TextsAndValuesAreCopiedInAndOut) {
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 2);
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = Wide(u"cell");
    LONG index = 1;
    ASSERT_EQ(SafeArrayPutElement(array, &index, &text), S_OK);
    VariantClear(&text);
    VARIANT out;
    VariantInit(&out);
    ASSERT_EQ(SafeArrayGetElement(array, &index, &out), S_OK);
    EXPECT_EQ(std::u16string(out.bstrVal), u"cell");
    VariantClear(&out);

    // A value holding the array copies it deeply and frees it when cleared.
    VARIANT holder;
    VariantInit(&holder);
    holder.vt = VT_ARRAY | VT_VARIANT;
    holder.parray = array;
    VARIANT copy;
    VariantInit(&copy);
    ASSERT_EQ(VariantCopy(&copy, &holder), S_OK);
    EXPECT_NE(copy.parray, array);
    ASSERT_EQ(SafeArrayGetElement(copy.parray, &index, &out), S_OK);
    EXPECT_EQ(std::u16string(out.bstrVal), u"cell");
    VariantClear(&out);
    // Locked arrays are not destroyed.
    ASSERT_EQ(SafeArrayLock(array), S_OK);
    EXPECT_EQ(VariantClear(&holder), DISP_E_ARRAYISLOCKED);
    ASSERT_EQ(SafeArrayUnlock(array), S_OK);
    EXPECT_EQ(VariantClear(&holder), S_OK);
    EXPECT_EQ(VariantClear(&copy), S_OK);
}

TEST(SafeArrayTest, InterfacesInValuesKeepTheirReferencesCounted) {
    Counted object;
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_UNKNOWN;
    value.punkVal = &object;
    object.AddRef();
    VARIANT copy;
    VariantInit(&copy);
    ASSERT_EQ(VariantCopy(&copy, &value), S_OK);
    EXPECT_EQ(object.refs, 3u);
    // Interfaces are never made from other values, nor turned into them.
    VARIANT number;
    VariantInit(&number);
    EXPECT_EQ(VariantChangeType(&number, &value, 0, VT_I4), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(VariantChangeType(&number, &number, 0, VT_DISPATCH), DISP_E_TYPEMISMATCH);
    VariantClear(&copy);
    VariantClear(&value);
    EXPECT_EQ(object.refs, 1u);
}

TEST(SafeArrayTest, ReferencesAndUnsignedLongsConvert) {
    SHORT small = -5;
    VARIANT_BOOL truth = VARIANT_TRUE;
    BSTR text = Wide(u" 4000000000 ");
    // clang-format off
    struct { VARTYPE type; void* place; VARTYPE to; HRESULT hr; double value; } cases[] = {
        {VT_I2, &small, VT_I4, S_OK, -5},
        {VT_I2, &small, VT_UI4, DISP_E_OVERFLOW, 0},
        {VT_BOOL, &truth, VT_I2, S_OK, -1},
        {VT_BSTR, &text, VT_UI4, S_OK, 4000000000.0},
        {VT_BSTR, &text, VT_I4, DISP_E_OVERFLOW, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        VARIANT ref;
        VariantInit(&ref);
        ref.vt = static_cast<VARTYPE>(VT_BYREF | c.type);
        ref.byref = c.place;
        VARIANT out;
        VariantInit(&out);
        EXPECT_EQ(VariantChangeType(&out, &ref, 0, c.to), c.hr) << c.type << "->" << c.to;
        if (c.hr == S_OK) {
            double got = c.to == VT_UI4  ? static_cast<double>(out.ulVal)
                         : c.to == VT_I2 ? static_cast<double>(out.iVal)
                                         : static_cast<double>(out.lVal);
            EXPECT_EQ(got, c.value) << c.type << "->" << c.to;
        }
        VariantClear(&out);
    }
    SysFreeString(text);
}
