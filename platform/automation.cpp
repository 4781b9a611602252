#include "platform/automation.h"

#include "platform/com_object.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {
constexpr size_t kLengthPrefix = sizeof(std::uint32_t);

size_t TextLength(LPCOLESTR text) {
    size_t n = 0;
    while (text[n] != u'\0')
        ++n;
    return n;
}

// Follows references to the value they point at; null for a reference
// kind this layer does not know.
const VARIANT* Referenced(const VARIANT* value, VARIANT& scratch) {
    while ((value->vt & VT_BYREF) != 0) {
        VARTYPE base = static_cast<VARTYPE>(value->vt & ~VT_BYREF);
        if (value->byref == nullptr)
            return nullptr;
        if (base == VT_VARIANT) {
            value = value->pvarVal;
            continue;
        }
        VariantInit(&scratch);
        scratch.vt = base;
        switch (base) {
        case VT_UI1:
            scratch.bVal = *static_cast<const BYTE*>(value->byref);
            break;
        case VT_I2:
            scratch.iVal = *static_cast<const SHORT*>(value->byref);
            break;
        case VT_I4:
        case VT_UI4:
            scratch.lVal = *static_cast<const LONG*>(value->byref);
            break;
        case VT_DISPATCH:
        case VT_UNKNOWN:
            scratch.punkVal = *static_cast<IUnknown* const*>(value->byref);
            break;
        case VT_R4:
            scratch.fltVal = *static_cast<const float*>(value->byref);
            break;
        case VT_R8:
            scratch.dblVal = *static_cast<const double*>(value->byref);
            break;
        case VT_BOOL:
            scratch.boolVal = *static_cast<const VARIANT_BOOL*>(value->byref);
            break;
        case VT_ERROR:
            scratch.scode = *static_cast<const SCODE*>(value->byref);
            break;
        case VT_BSTR:
            scratch.bstrVal = *static_cast<const BSTR*>(value->byref);
            break;
        default:
            if ((base & VT_ARRAY) == 0)
                return nullptr;
            scratch.parray = *static_cast<SAFEARRAY* const*>(value->byref);
            break;
        }
        return &scratch;
    }
    return value;
}

// The text as ASCII with blanks trimmed; false when it holds anything else.
bool AsciiTrimmed(BSTR text, std::string& out) {
    UINT length = SysStringLen(text);
    out.clear();
    for (UINT i = 0; i < length; ++i) {
        if (text[i] > 0x7F)
            return false;
        out += static_cast<char>(text[i]);
    }
    size_t first = out.find_first_not_of(" \t");
    if (first == std::string::npos) {
        out.clear();
        return true;
    }
    out = out.substr(first, out.find_last_not_of(" \t") - first + 1);
    return true;
}

bool EqualsNoCase(const std::string& text, const char* word) {
    size_t n = std::strlen(word);
    if (text.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i])
            return false;
    return true;
}

HRESULT TextToNumber(BSTR text, double& number) {
    std::string ascii;
    if (!AsciiTrimmed(text, ascii) || ascii.empty())
        return DISP_E_TYPEMISMATCH;
    // Digits, signs, a point and an exponent only ("inf" and "nan" are words).
    if (ascii.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return DISP_E_TYPEMISMATCH;
    const char* first = ascii.data();
    const char* last = first + ascii.size();
    if (*first == '+') {
        ++first;
        if (first == last || *first == '-')
            return DISP_E_TYPEMISMATCH; // one sign at most
    }
    auto [end, ec] = std::from_chars(first, last, number);
    if (ec == std::errc::result_out_of_range)
        return DISP_E_OVERFLOW;
    if (ec != std::errc() || end != last)
        return DISP_E_TYPEMISMATCH;
    return S_OK;
}

HRESULT ToNumber(const VARIANT& value, double& number) {
    switch (value.vt) {
    case VT_EMPTY:
        number = 0;
        return S_OK;
    case VT_UI1:
        number = value.bVal;
        return S_OK;
    case VT_I2:
        number = value.iVal;
        return S_OK;
    case VT_I4:
        number = value.lVal;
        return S_OK;
    case VT_UI4:
        number = value.ulVal;
        return S_OK;
    case VT_R4:
        number = value.fltVal;
        return S_OK;
    case VT_R8:
        number = value.dblVal;
        return S_OK;
    case VT_BOOL:
        number = value.boolVal != 0 ? -1 : 0;
        return S_OK;
    case VT_BSTR:
        return TextToNumber(value.bstrVal, number);
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

// Rounded half to even, as integer conversions of automation values are.
HRESULT ToInteger(const VARIANT& value, double low, double high, LONG& result) {
    double number = 0;
    HRESULT hr = ToNumber(value, number);
    if (FAILED(hr))
        return hr;
    if (std::isnan(number))
        return DISP_E_OVERFLOW;
    double rounded = std::nearbyint(number);
    if (rounded < low || rounded > high)
        return DISP_E_OVERFLOW;
    result = static_cast<LONG>(rounded);
    return S_OK;
}

HRESULT ToBool(const VARIANT& value, VARIANT_BOOL& result) {
    if (value.vt == VT_BSTR) {
        std::string ascii;
        if (AsciiTrimmed(value.bstrVal, ascii)) {
            if (EqualsNoCase(ascii, "true")) {
                result = VARIANT_TRUE;
                return S_OK;
            }
            if (EqualsNoCase(ascii, "false")) {
                result = VARIANT_FALSE;
                return S_OK;
            }
        }
    }
    double number = 0;
    HRESULT hr = ToNumber(value, number);
    if (FAILED(hr))
        return hr;
    result = number != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

BSTR AsciiToText(const std::string& ascii) {
    std::u16string wide(ascii.begin(), ascii.end());
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

HRESULT ToText(const VARIANT& value, BSTR& result) {
    char buffer[64];
    std::string ascii;
    switch (value.vt) {
    case VT_EMPTY:
        break;
    case VT_BSTR:
        result = SysAllocStringLen(value.bstrVal, SysStringLen(value.bstrVal));
        return result != nullptr ? S_OK : E_OUTOFMEMORY;
    case VT_BOOL:
        ascii = value.boolVal != 0 ? "True" : "False";
        break;
    case VT_UI1:
    case VT_I2:
    case VT_I4:
    case VT_UI4: {
        double number = 0;
        ToNumber(value, number);
        auto [end, ec] =
            std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(number));
        ascii.assign(buffer, end);
        break;
    }
    case VT_R4:
    case VT_R8: {
        double number = value.vt == VT_R4 ? value.fltVal : value.dblVal;
        auto [end, ec] =
            std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, 15);
        ascii.assign(buffer, end);
        break;
    }
    default:
        return DISP_E_TYPEMISMATCH;
    }
    result = AsciiToText(ascii);
    return result != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT Convert(const VARIANT& value, VARTYPE type, VARIANT& out) {
    VariantInit(&out);
    if (type == VT_DISPATCH || type == VT_UNKNOWN || (type & VT_ARRAY) != 0) {
        // Interfaces and arrays are never made from other values.
        if (value.vt != type)
            return DISP_E_TYPEMISMATCH;
        return VariantCopy(&out, &value);
    }
    out.vt = type;
    LONG integer = 0;
    HRESULT hr = S_OK;
    switch (type) {
    case VT_EMPTY:
        return S_OK;
    case VT_UI1:
        hr = ToInteger(value, 0, 255, integer);
        out.bVal = static_cast<BYTE>(integer);
        return hr;
    case VT_I2:
        hr = ToInteger(value, -32768, 32767, integer);
        out.iVal = static_cast<SHORT>(integer);
        return hr;
    case VT_I4:
        hr = ToInteger(value, -2147483648.0, 2147483647.0, integer);
        out.lVal = integer;
        return hr;
    case VT_UI4: {
        double number = 0;
        hr = ToNumber(value, number);
        if (FAILED(hr))
            return hr;
        double rounded = std::nearbyint(number);
        if (std::isnan(number) || rounded < 0 || rounded > 4294967295.0)
            return DISP_E_OVERFLOW;
        out.ulVal = static_cast<ULONG>(rounded);
        return S_OK;
    }
    case VT_R4: {
        double number = 0;
        hr = ToNumber(value, number);
        if (SUCCEEDED(hr) && std::fabs(number) > std::numeric_limits<float>::max() &&
            std::isfinite(number))
            return DISP_E_OVERFLOW;
        out.fltVal = static_cast<float>(number);
        return hr;
    }
    case VT_R8:
        return ToNumber(value, out.dblVal);
    case VT_BOOL:
        return ToBool(value, out.boolVal);
    case VT_BSTR:
        return ToText(value, out.bstrVal);
    case VT_NULL:
    case VT_ERROR:
        if (value.vt != type)
            return DISP_E_TYPEMISMATCH;
        out.scode = value.scode;
        return S_OK;
    default:
        return DISP_E_BADVARTYPE;
    }
}
} // namespace

BSTR SysAllocString(LPCOLESTR text) {
    if (text == nullptr)
        return nullptr;
    return SysAllocStringLen(text, static_cast<UINT>(TextLength(text)));
}

BSTR SysAllocStringLen(LPCOLESTR text, UINT length) {
    size_t bytes = static_cast<size_t>(length) * sizeof(OLECHAR);
    if (bytes > std::numeric_limits<std::uint32_t>::max() - sizeof(OLECHAR))
        return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(kLengthPrefix + bytes + sizeof(OLECHAR)));
    if (block == nullptr)
        return nullptr;
    std::uint32_t prefix = static_cast<std::uint32_t>(bytes);
    std::memcpy(block, &prefix, kLengthPrefix);
    auto* chars = reinterpret_cast<OLECHAR*>(block + kLengthPrefix);
    if (text != nullptr)
        std::memcpy(chars, text, bytes);
    else
        std::memset(chars, 0, bytes);
    chars[length] = u'\0';
    return chars;
}

void SysFreeString(BSTR text) {
    if (text != nullptr)
        std::free(reinterpret_cast<unsigned char*>(text) - kLengthPrefix);
}

UINT SysStringLen(BSTR text) {
    if (text == nullptr)
        return 0;
    std::uint32_t prefix = 0;
    std::memcpy(&prefix, reinterpret_cast<unsigned char*>(text) - kLengthPrefix, kLengthPrefix);
    return prefix / sizeof(OLECHAR);
}

void VariantInit(VARIANT* value) {
    std::memset(value, 0, sizeof *value);
}

HRESULT VariantClear(VARIANT* value) {
    if (value == nullptr)
        return E_INVALIDARG;
    if (value->vt == VT_BSTR) {
        SysFreeString(value->bstrVal);
    } else if (value->vt == VT_DISPATCH || value->vt == VT_UNKNOWN) {
        if (value->punkVal != nullptr)
            value->punkVal->Release();
    } else if ((value->vt & (VT_ARRAY | VT_BYREF)) == VT_ARRAY) {
        HRESULT hr = SafeArrayDestroy(value->parray);
        if (FAILED(hr))
            return hr;
    }
    VariantInit(value);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* target, const VARIANT* source) {
    if (target == nullptr || source == nullptr)
        return E_INVALIDARG;
    if (target == source)
        return S_OK;
    VARIANT copy = *source;
    if (source->vt == VT_BSTR && source->bstrVal != nullptr) {
        copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
        if (copy.bstrVal == nullptr)
            return E_OUTOFMEMORY;
    } else if ((source->vt == VT_DISPATCH || source->vt == VT_UNKNOWN) &&
               source->punkVal != nullptr) {
        source->punkVal->AddRef();
    } else if ((source->vt & (VT_ARRAY | VT_BYREF)) == VT_ARRAY) {
        HRESULT hr = SafeArrayCopy(source->parray, &copy.parray);
        if (FAILED(hr))
            return hr;
    }
    VariantClear(target);
    *target = copy;
    return S_OK;
}

HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, WORD, VARTYPE type) {
    if (target == nullptr || source == nullptr)
        return E_INVALIDARG;
    VARIANT scratch;
    const VARIANT* value = Referenced(source, scratch);
    if (value == nullptr)
        return DISP_E_BADVARTYPE;
    VARIANT result;
    VariantInit(&result);
    HRESULT hr = type == VT_VARIANT ? VariantCopy(&result, value) : Convert(*value, type, result);
    if (FAILED(hr)) {
        VariantClear(&result);
        return hr;
    }
    VariantClear(target);
    *target = result;
    return S_OK;
}

DWORD OleBuildVersion() {
    constexpr WORD kMajorBuild = 23;
    constexpr WORD kMinorBuild = 0;
    return static_cast<DWORD>(MAKELONG(kMinorBuild, kMajorBuild));
}
