#include "platform/automation.h"
#include "platform/hglobal_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
struct Value {
    VARIANT v;
    Value() { VariantInit(&v); }
    ~Value() { VariantClear(&v); }
};

VARIANT Text(const char16_t* text) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(text);
    return v;
}

VARIANT Number(double d) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_R8;
    v.dblVal = d;
    return v;
}

std::u16string TextOf(const VARIANT& v) {
    return std::u16string(v.bstrVal, SysStringLen(v.bstrVal));
}
} // namespace

TEST(AutomationTextTest, LengthComesFromThePrefixNotTheTerminator) {
    const char16_t withNul[] = {u'a', u'\0', u'b'};
    BSTR text = SysAllocStringLen(withNul, 3);
    EXPECT_EQ(SysStringLen(text), 3u);
    EXPECT_EQ(text[3], u'\0');
    SysFreeString(text);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
}

TEST(AutomationVariantTest, TextsConvertToNumbersWithoutTheLocale) {
    struct Case {
        const char16_t* text;
        VARTYPE type;
        HRESULT hr;
        double value;
    } cases[] = {
        {u"12", VT_I4, S_OK, 12},
        {u" -7 ", VT_I4, S_OK, -7},
        {u"+3", VT_I2, S_OK, 3},
        {u"2.5", VT_I4, S_OK, 2}, // half to even
        {u"3.5", VT_I4, S_OK, 4},
        {u"1.25", VT_R8, S_OK, 1.25},
        {u"1,5", VT_R8, DISP_E_TYPEMISMATCH, 0},
        {u"abc", VT_I4, DISP_E_TYPEMISMATCH, 0},
        {u"", VT_I4, DISP_E_TYPEMISMATCH, 0},
        {u"40000", VT_I2, DISP_E_OVERFLOW, 0},
        {u"3000000000", VT_I4, DISP_E_OVERFLOW, 0},
        {u"1e999", VT_R8, DISP_E_OVERFLOW, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        Value source, target;
        source.v = Text(c.text);
        ASSERT_EQ(VariantChangeType(&target.v, &source.v, 0, c.type), c.hr);
        if (c.hr != S_OK) {
            EXPECT_EQ(target.v.vt, VT_EMPTY); // left as it was
            continue;
        }
        double got = c.type == VT_I4   ? target.v.lVal
                     : c.type == VT_I2 ? target.v.iVal
                                       : target.v.dblVal;
        EXPECT_EQ(got, c.value);
    }
}

TEST(AutomationVariantTest, TruthValuesAndTexts) {
    Value a, b, c, d;
    a.v = Text(u"TRUE");
    ASSERT_EQ(VariantChangeType(&b.v, &a.v, 0, VT_BOOL), S_OK);
    EXPECT_EQ(b.v.boolVal, VARIANT_TRUE);
    ASSERT_EQ(VariantChangeType(&c.v, &b.v, 0, VT_BSTR), S_OK);
    EXPECT_EQ(TextOf(c.v), u"True");
    d.v = Number(0.1 + 0.2);
    ASSERT_EQ(VariantChangeType(&d.v, &d.v, 0, VT_BSTR), S_OK); // in place
    EXPECT_EQ(TextOf(d.v), u"0.3");
    Value e;
    e.v.vt = VT_ERROR;
    EXPECT_EQ(VariantChangeType(&a.v, &e.v, 0, VT_I4), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(TextOf(a.v), u"TRUE");
}

TEST(AutomationVariantTest, ReferencesAreFollowedAndCopiesOwnTheirText) {
    Value inner, ref, copy, number;
    inner.v = Text(u"42");
    ref.v.vt = VT_BYREF | VT_VARIANT;
    ref.v.pvarVal = &inner.v;
    ASSERT_EQ(VariantChangeType(&number.v, &ref.v, 0, VT_I4), S_OK);
    EXPECT_EQ(number.v.lVal, 42);
    ASSERT_EQ(VariantCopy(&copy.v, &inner.v), S_OK);
    EXPECT_NE(copy.v.bstrVal, inner.v.bstrVal);
    EXPECT_EQ(TextOf(copy.v), u"42");
    ref.v.vt = VT_EMPTY; // not an owner
}

TEST(AutomationStreamTest, WritesGrowReadsStopAtTheEndAndSeeksAreBounded) {
    std::unique_ptr<HGlobalStream> stream;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream), S_OK);
    std::string data(10'000, 'x');
    data[9'999] = 'y';
    ULONG n = 0;
    ASSERT_EQ(stream->Write(data.data(), static_cast<ULONG>(data.size()), &n), S_OK);
    EXPECT_EQ(n, data.size());
    ULONGLONG position = 0;
    ASSERT_EQ(stream->Seek(-1, STREAM_SEEK_END, &position), S_OK);
    EXPECT_EQ(position, 9'999u);
    char buffer[8] = {};
    ASSERT_EQ(stream->Read(buffer, sizeof buffer, &n), S_OK);
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(buffer[0], 'y');
    EXPECT_EQ(stream->Seek(-1, STREAM_SEEK_SET, nullptr), STG_E_INVALIDFUNCTION);
    HGLOBAL block = nullptr;
    ASSERT_EQ(GetHGlobalFromStream(stream.get(), &block), S_OK);
    EXPECT_GE(GlobalSize(block), data.size());
}

TEST(AutomationStreamTest, ACallersBlockIsReadAndKeptUnlessHandedOver) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 3);
    std::memcpy(GlobalLock(block), "abc", 3);
    GlobalUnlock(block);
    {
        std::unique_ptr<HGlobalStream> stream;
        ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, stream), S_OK);
        EXPECT_EQ(stream->GetSize(), 3u);
        char buffer[3];
        ULONG n = 0;
        ASSERT_EQ(stream->Read(buffer, 3, &n), S_OK);
        EXPECT_EQ(std::string(buffer, n), "abc");
    }
    EXPECT_EQ(GlobalSize(block), 3u); // still the caller's
    EXPECT_EQ(GlobalFree(block), nullptr);
}
