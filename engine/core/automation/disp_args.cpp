#include "engine/core/automation/disp_args.h"

#include <cstring>

namespace {
constexpr VARTYPE kByRefVariant = VT_BYREF | VT_VARIANT;

const VARIANT* FollowRefs(const VARIANT* value) {
    while (value->vt == kByRefVariant && value->pvarVal != nullptr)
        value = value->pvarVal;
    return value;
}

bool NoCopiesMade(HRESULT result) {
    return result == DISP_E_MEMBERNOTFOUND || result == DISP_E_NONAMEDARGS ||
           result == DISP_E_BADPARAMCOUNT;
}
} // namespace

HRESULT CoerceDispArgs(const DISPPARAMS* params, VARIANT* converted, WORD flags, bool isProperty,
                       UINT* argError, UINT count, const VARTYPE* types) {
    if (params->cArgs != count)
        return DISP_E_BADPARAMCOUNT;
    UINT namedWanted = (flags & DISPATCH_PROPERTYPUT) != 0 ? 1 : 0;
    if (params->cNamedArgs != namedWanted)
        return DISP_E_NONAMEDARGS;
    WORD allowed = isProperty ? (DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT) : DISPATCH_METHOD;
    if ((flags & allowed) == 0)
        return DISP_E_MEMBERNOTFOUND;
    HRESULT result = S_OK;
    for (UINT i = 0; i < count; ++i) {
        UINT position = count - 1 - i;
        const VARIANT* source = &params->rgvarg[position];
        if (types[i] != kByRefVariant)
            source = FollowRefs(source);
        VARIANT& target = converted[i];
        if (source->vt == types[i] || types[i] == VT_VARIANT) {
            std::memcpy(&target, source, sizeof target);
        } else {
            VariantInit(&target);
            if (SUCCEEDED(result)) {
                HRESULT hr = VariantChangeType(&target, source, 0, types[i]);
                if (FAILED(hr)) {
                    result = hr;
                    if (argError != nullptr)
                        *argError = position;
                }
            }
        }
        if (target.vt == VT_BOOL)
            target.boolVal = target.boolVal != 0 ? 1 : 0;
    }
    return result;
}

void FreeDispArgs(HRESULT result, const DISPPARAMS* params, VARIANT* converted, UINT count) {
    if (NoCopiesMade(result))
        return;
    for (UINT i = 0; i < count; ++i) {
        const VARIANT& raw = params->rgvarg[count - 1 - i];
        if (converted[i].vt != raw.vt && converted[i].vt != FollowRefs(&raw)->vt)
            VariantClear(&converted[i]);
    }
}

HRESULT SetExcepInfo(SCODE code, BSTR source, BSTR description, EXCEPINFO* info) {
    if (info == nullptr) {
        SysFreeString(source);
        SysFreeString(description);
        return DISP_E_EXCEPTION;
    }
    std::memset(info, 0, sizeof *info);
    info->bstrSource = source;
    info->bstrDescription = description;
    info->scode = static_cast<SCODE>(0x800A0000u | static_cast<DWORD>(code));
    return DISP_E_EXCEPTION;
}
