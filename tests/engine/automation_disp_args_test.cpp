/*
 * Tests how the arguments of an IDispatch call are checked and converted to expected types, how an
 * EXCEPINFO is filled, and how a memory file grows and hands over its block. Callers pass
 * arguments last first, while the converted array is in parameter order. FreeDispArgs takes the
 * result of CoerceDispArgs and releases the converted array; the caller's own texts are cleared
 * separately.
 */
#include "engine/core/automation/disp_args.h"
#include "engine/core/files/ws_global_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
// The returned variant owns its BSTR, so the test that builds it has to call VariantClear.
VARIANT TextArg(const char16_t* text) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(text);
    return v;
}
VARIANT BoolArg(VARIANT_BOOL value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = value;
    return v;
}
} // namespace

TEST(DispArgsTest, ArgumentsConvertInTheOrderOfTheExpectedTypes) {
    // Arguments come last first: the text is the first expected argument.
    VARIANT args[2] = {BoolArg(VARIANT_TRUE), TextArg(u"12")};
    DISPPARAMS params{args, nullptr, 2, 0};
    const VARTYPE types[] = {VT_I4, VT_BOOL};
    VARIANT converted[2];
    UINT argError = 99;
    ASSERT_EQ(CoerceDispArgs(&params, converted, DISPATCH_METHOD, false, &argError, 2, types),
              S_OK);
    EXPECT_EQ(converted[0].vt, VT_I4);
    EXPECT_EQ(converted[0].lVal, 12);
    EXPECT_EQ(converted[1].vt, VT_BOOL);
    // A converted boolean is a plain 1, although the caller passed VARIANT_TRUE, which is -1.
    EXPECT_EQ(converted[1].boolVal, 1);
    EXPECT_EQ(args[0].boolVal, VARIANT_TRUE); // the caller's argument is untouched
    FreeDispArgs(S_OK, &params, converted, 2);
    VariantClear(&args[1]);
}

TEST(DispArgsTest, AFailedConversionNamesItsArgumentAndStopsTheRest) {
    // Both texts are unconvertible, so the index reported tells which one was tried first.
    VARIANT args[2] = {TextArg(u"also bad"), TextArg(u"bad")};
    DISPPARAMS params{args, nullptr, 2, 0};
    const VARTYPE types[] = {VT_I4, VT_I4};
    VARIANT converted[2];
    UINT argError = 99;
    EXPECT_EQ(CoerceDispArgs(&params, converted, DISPATCH_METHOD, false, &argError, 2, types),
              DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argError, 1u); // the last array entry is the first argument
    // The array started uninitialised, so VT_EMPTY shows that CoerceDispArgs itself sets the
    // entries it does not reach.
    EXPECT_EQ(converted[1].vt, VT_EMPTY);
    FreeDispArgs(DISP_E_TYPEMISMATCH, &params, converted, 2);
    VariantClear(&args[0]);
    VariantClear(&args[1]);
}

TEST(DispArgsTest, CallShapeErrors) {
    VARIANT args[1] = {BoolArg(VARIANT_FALSE)};
    DISPID named = DISPID_PROPERTYPUT;
    const VARTYPE types[] = {VT_BOOL};
    VARIANT converted[1];
    // One parameter is expected in each row. A property put needs its value as a named argument, a
    // method call may have none, and the flag must agree with isProperty: DISPATCH_METHOD with
    // true fails.
    struct Case {
        UINT count, namedCount;
        WORD flags;
        bool isProperty;
        HRESULT hr;
    } cases[] = {
        {0, 0, DISPATCH_METHOD, false, DISP_E_BADPARAMCOUNT},
        {1, 1, DISPATCH_METHOD, false, DISP_E_NONAMEDARGS},
        {1, 0, DISPATCH_PROPERTYPUT, true, DISP_E_NONAMEDARGS},
        {1, 0, DISPATCH_PROPERTYGET, false, DISP_E_MEMBERNOTFOUND},
        {1, 0, DISPATCH_METHOD, true, DISP_E_MEMBERNOTFOUND},
        {1, 1, DISPATCH_PROPERTYPUT, true, S_OK},
        {1, 0, DISPATCH_PROPERTYGET, true, S_OK},
    };
    for (const Case& c : cases) {
        DISPPARAMS params{args, &named, c.count, c.namedCount};
        EXPECT_EQ(CoerceDispArgs(&params, converted, c.flags, c.isProperty, nullptr, 1, types),
                  c.hr);
    }
}

TEST(DispArgsTest, ExceptionRecordTakesTheTexts) {
    EXCEPINFO info;
    BSTR source = SysAllocString(u"GRX");
    BSTR description = SysAllocString(u"Memory not enough.");
    EXPECT_EQ(SetExcepInfo(20'003, source, description, &info), DISP_E_EXCEPTION);
    EXPECT_EQ(static_cast<DWORD>(info.scode), 0x800A0000u | 20'003u);
    // The same pointer, not an equal text: the record takes over the strings, and they are freed
    // through it.
    EXPECT_EQ(info.bstrSource, source);
    EXPECT_EQ(info.wCode, 0);
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    // Without a record the texts are freed (LeakSanitizer would tell).
    EXPECT_EQ(SetExcepInfo(1, SysAllocString(u"a"), SysAllocString(u"b"), nullptr),
              DISP_E_EXCEPTION);
}

TEST(GlobalFileTest, GrowsByDoublingAndDetachesWhatWasWritten) {
    struct Case {
        size_t bytes;
        // Capacity starts at 16,384 and doubles until the data fits: 100,000 bytes pass 32,768 and
        // 65,536 and stop at 131,072.
        SIZE_T capacity;
    } cases[] = {{100, 16'384}, {20'000, 32'768}, {100'000, 131'072}};
    for (const Case& c : cases) {
        CWSGlobalFile file;
        std::string data(c.bytes, 'q');
        file.Write(data.data(), static_cast<UINT>(data.size()));
        EXPECT_EQ(file.GetCapacity(), c.capacity);
        HGLOBAL block = file.Detach();
        ASSERT_NE(block, nullptr);
        // Detach trims the block to the bytes written plus a closing zero, so 100 bytes give 101
        // rather than 16,384.
        EXPECT_EQ(GlobalSize(block), c.bytes + 1);
        auto* bytes = static_cast<const char*>(GlobalLock(block));
        EXPECT_EQ(std::string(bytes, c.bytes), data);
        EXPECT_EQ(bytes[c.bytes], '\0');
        GlobalUnlock(block);
        GlobalFree(block);
        // The block now belongs to the caller, so a second Detach has nothing to give.
        EXPECT_EQ(file.Detach(), nullptr);
    }
}
