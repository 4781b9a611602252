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

class IUnknown;
class IDispatch;
struct SAFEARRAY;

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
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_UI1 = 17,
    VT_UI4 = 19,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
    VT_TYPEMASK = 0x0FFF,
};

constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT DISP_E_UNKNOWNINTERFACE = static_cast<HRESULT>(0x80020001u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
constexpr HRESULT DISP_E_PARAMNOTFOUND = static_cast<HRESULT>(0x80020004u);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
constexpr HRESULT DISP_E_NONAMEDARGS = static_cast<HRESULT>(0x80020007u);
constexpr HRESULT DISP_E_BADVARTYPE = static_cast<HRESULT>(0x80020008u);
constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009u);
constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000Au);
constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000Bu);
constexpr HRESULT DISP_E_ARRAYISLOCKED = static_cast<HRESULT>(0x8002000Du);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);
constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = static_cast<HRESULT>(0x8002802Bu);
constexpr HRESULT STG_E_OLDFORMAT = static_cast<HRESULT>(0x80030105u);

constexpr WORD DISPATCH_METHOD = 0x1;
constexpr WORD DISPATCH_PROPERTYGET = 0x2;
constexpr WORD DISPATCH_PROPERTYPUT = 0x4;
constexpr DISPID DISPID_PROPERTYPUT = -3;
constexpr DISPID DISPID_UNKNOWN = -1;

struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        BYTE bVal;
        SHORT iVal;
        LONG lVal;
        ULONG ulVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        // VT_BYREF with the type of what the pointer reaches.
        SHORT* piVal;
        LONG* plVal;
        ULONG* pulVal;
        float* pfltVal;
        double* pdblVal;
        VARIANT_BOOL* pboolVal;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        SAFEARRAY** pparray;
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

// Arrays of one or two dimensions (VT_ARRAY with an element type). The
// bounds of dimension 1 are the first index; an element is addressed by its
// index vector in that order and stored row after row. Elements of type
// VT_BSTR, VT_VARIANT and the interfaces own what they hold: a put copies
// the value in, a get copies it out, destruction frees them.
struct SAFEARRAYBOUND {
    ULONG cElements;
    LONG lLbound;
};
struct SAFEARRAY {
    USHORT cDims;
    USHORT fFeatures;
    ULONG cbElements;
    ULONG cLocks;
    void* pvData;
    VARTYPE vt; // the element type
    SAFEARRAYBOUND rgsabound[2];
};

// Null for a type without fixed-size elements, no dimensions or more than
// two, or too large an array.
PLATFORM_API SAFEARRAY* SafeArrayCreate(VARTYPE type, UINT dims, const SAFEARRAYBOUND* bounds);
PLATFORM_API SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG count);
// DISP_E_ARRAYISLOCKED while locked.
PLATFORM_API HRESULT SafeArrayDestroy(SAFEARRAY* array);
PLATFORM_API UINT SafeArrayGetDim(SAFEARRAY* array);
PLATFORM_API UINT SafeArrayGetElemsize(SAFEARRAY* array);
// dim is 1-based; DISP_E_BADINDEX outside the dimensions.
PLATFORM_API HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dim, LONG* bound);
PLATFORM_API HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dim, LONG* bound);
PLATFORM_API HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* type);
// indices holds one index per dimension; DISP_E_BADINDEX outside the
// bounds. Get writes the element in its own type (a VARIANT for an array of
// them), put reads it from the same.
PLATFORM_API HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* indices, void* element);
PLATFORM_API HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices,
                                         const void* element);
PLATFORM_API HRESULT SafeArrayLock(SAFEARRAY* array);
PLATFORM_API HRESULT SafeArrayUnlock(SAFEARRAY* array);
// A deep copy (texts, values and interfaces duplicated).
PLATFORM_API HRESULT SafeArrayCopy(SAFEARRAY* array, SAFEARRAY** copy);

// Values.
PLATFORM_API void VariantInit(VARIANT* value);
// Frees what the value owns (its text, array or interface reference) and
// leaves it VT_EMPTY; a reference (VT_BYREF) owns nothing.
PLATFORM_API HRESULT VariantClear(VARIANT* value);
// A deep copy: the target is cleared first, a text or an array is
// duplicated, an interface gains a reference.
PLATFORM_API HRESULT VariantCopy(VARIANT* target, const VARIANT* source);
// Converts source (a reference to a value is followed) into type into
// target, which may be the source itself. Numbers, truth values, texts and
// empty convert among each other; texts read numbers without regard to the
// process locale, with blanks around them, and "true"/"false" in any case.
// Interfaces and arrays only keep their own type. A value outside the
// target's range gives DISP_E_OVERFLOW, any other impossible conversion
// DISP_E_TYPEMISMATCH; the target is then left as it was.
PLATFORM_API HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, WORD flags,
                                       VARTYPE type);

// The automation library's build: the major build in the high word, the
// minor one in the low word. A fixed identity, major build 23.
PLATFORM_API DWORD OleBuildVersion();
