// Automation values in the shape the engine's control interface expects:
// length-prefixed UTF-16 texts (BSTR), tagged values (VARIANT) with their
// conversions, the argument and exception records of a dispatch call, and
// the property bag a host persists a control into. Failure codes keep the
// values hosts and callers know.
#pragma once

#include "platform/export.h"
#include "platform/syserr.h"
#include "platform/types.h"

using OLECHAR = char16_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
// A text whose length (in bytes) sits in the 32 bits before its first
// character; always NUL-terminated. Null reads as the empty text.
using BSTR = OLECHAR*;
using VARTYPE = unsigned short;
using VARIANT_BOOL = short;
using DISPID = LONG;
using SCODE = LONG;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

enum : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UI1 = 17,
    VT_BYREF = 0x4000,
};

constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
constexpr HRESULT DISP_E_PARAMNOTFOUND = static_cast<HRESULT>(0x80020004u);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_NONAMEDARGS = static_cast<HRESULT>(0x80020007u);
constexpr HRESULT DISP_E_BADVARTYPE = static_cast<HRESULT>(0x80020008u);
constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009u);
constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000Au);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);
constexpr HRESULT STG_E_OLDFORMAT = static_cast<HRESULT>(0x80030105u);

constexpr WORD DISPATCH_METHOD = 0x1;
constexpr WORD DISPATCH_PROPERTYGET = 0x2;
constexpr WORD DISPATCH_PROPERTYPUT = 0x4;
constexpr DISPID DISPID_PROPERTYPUT = -3;

struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        BYTE bVal;
        SHORT iVal;
        LONG lVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        BSTR bstrVal;
        VARIANT* pvarVal; // VT_BYREF | VT_VARIANT
        void* byref;
    };
};
using VARIANTARG = VARIANT;

struct DISPPARAMS {
    VARIANTARG* rgvarg; // the arguments, last first
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
};

struct EXCEPINFO {
    WORD wCode;
    WORD wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    DWORD dwHelpContext;
    void* pvReserved;
    HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
    SCODE scode;
};

// Named values a host keeps for a control. Read fills value in the type
// the bag holds (the caller converts); a missing name is a failure.
class IPropertyBag {
public:
    virtual ~IPropertyBag() = default;
    virtual HRESULT Read(LPCOLESTR name, VARIANT* value, void* errorLog) = 0;
    virtual HRESULT Write(LPCOLESTR name, VARIANT* value) = 0;
};

// Texts. Allocation failures answer null.
PLATFORM_API BSTR SysAllocString(LPCOLESTR text);
PLATFORM_API BSTR SysAllocStringLen(LPCOLESTR text, UINT length);
PLATFORM_API void SysFreeString(BSTR text);
PLATFORM_API UINT SysStringLen(BSTR text);

// Values.
PLATFORM_API void VariantInit(VARIANT* value);
// Frees what the value owns (its text) and leaves it VT_EMPTY.
PLATFORM_API HRESULT VariantClear(VARIANT* value);
// A deep copy: the target is cleared first, a text is duplicated.
PLATFORM_API HRESULT VariantCopy(VARIANT* target, const VARIANT* source);
// Converts source (a reference to a value is followed) into type into
// target, which may be the source itself. Numbers, truth values, texts and
// empty convert among each other; texts read numbers without regard to the
// process locale and "true"/"false" in any case. A value outside the
// target's range gives DISP_E_OVERFLOW, any other impossible conversion
// DISP_E_TYPEMISMATCH; the target is then left as it was.
PLATFORM_API HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, WORD flags,
                                       VARTYPE type);

// The automation library's build: the major build in the high word, the
// minor one in the low word. A fixed identity, major build 23.
PLATFORM_API DWORD OleBuildVersion();
