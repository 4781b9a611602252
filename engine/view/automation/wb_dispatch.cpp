#include "engine/view/automation/wb_dispatch.h"

#include "engine/core/automation/disp_args.h"
#include "engine/view/automation/members.h"
#include "engine/view/automation/type_library.h"
#include "engine/view/fpu_mask.h"

#include <array>
#include <cstring>

namespace {
// Decided once, when the first dispatch object is made: calls mask the
// floating-point exceptions when the host had not masked them all.
enum class FpuGuard { kUndecided, kOff, kOn };
FpuGuard g_fpuGuard = FpuGuard::kUndecided;

// Set while a raise reads its texts through the members, which may raise
// in turn.
bool g_raising = false;

// The longest signature has 13 parameters.
constexpr UINT kMaxArgs = 16;
constexpr int kLongTextCapacity = 16384;
constexpr int kTextCapacity = 2048;
constexpr DISPID kCaptionMember = 81;
constexpr DISPID kErrorTextMember = 258;
constexpr LONG kAutomationErrorBase = 20000;
constexpr WBError kErrUnsafeForScripting = 50;

// Gives the answer its type: the value is zeroed except where the
// operation or the way out writes it (a double or boolean property, a
// short answer, which keeps the caller's value until written).
void TypeAnswer(VARIANT& answer, VARTYPE type, bool isProperty) {
    if (answer.vt == VT_BSTR || answer.vt == VT_DISPATCH || answer.vt == VT_UNKNOWN ||
        (answer.vt & VT_ARRAY) != 0)
        VariantClear(&answer); // a value the caller left in it is not leaked
    bool keep = isProperty ? (type == VT_R8 || type == VT_BOOL) : type == VT_I2;
    answer.vt = type;
    if (!keep)
        answer.dblVal = 0;
}

std::optional<HRESULT> InvokeMember(MemberContext& call) {
    for (auto family :
         {InvokeCellMember, InvokeBookMember, InvokePrintMember, InvokeObjectMember,
          InvokeControlMember, InvokeArrayMember, InvokeViewMember, InvokeFormatMember,
          InvokeRowColMember, InvokeRangeMember, InvokeSubObjectMember})
        if (std::optional<HRESULT> result = family(call))
            return result;
    return std::nullopt;
}
} // namespace

CWBDispatch* CWBDispatch::Create(CWBDispatchOwner& owner, CWBWindowView* view, IUnknown* outer) {
    if (g_fpuGuard == FpuGuard::kUndecided) {
        unsigned word = MaskFpuExceptions();
        RestoreFpuExceptions(word);
        g_fpuGuard = (word & kFpuAllExceptionsMasked) == kFpuAllExceptionsMasked ? FpuGuard::kOff
                                                                                 : FpuGuard::kOn;
    }
    auto* dispatch = new CWBDispatch(owner, outer);
    if (dispatch->m_control.Create(view) == WBERR_NONE)
        dispatch->m_control.Reset();
    return dispatch;
}

CWBDispatch::CWBDispatch(CWBDispatchOwner& owner, IUnknown* outer)
    : ComObjectBase(outer), m_owner(owner) {
    m_switches.fill(true);
    m_switches[SwitchIndex(1430)] = false;
}

bool CWBDispatch::FpuGuardOn() {
    return g_fpuGuard == FpuGuard::kOn;
}

bool CWBDispatch::IsSwitch(DISPID member) {
    return SwitchIndex(member) < std::size(kSwitchMembers);
}

bool CWBDispatch::Switch(DISPID member) const {
    return IsSwitch(member) && m_switches[SwitchIndex(member)];
}

void CWBDispatch::SetSwitch(DISPID member, bool on) {
    if (IsSwitch(member))
        m_switches[SwitchIndex(member)] = on;
}

void* CWBDispatch::FindInterface(REFIID iid) {
    // The book's dispatch interface is answered by the same IDispatch.
    return iid == IID_IDispatch || iid == kBookInterfaceId ? static_cast<IDispatch*>(this)
                                                           : nullptr;
}

HRESULT CWBDispatch::GetTypeInfoCount(UINT* count) {
    if (count == nullptr)
        return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT CWBDispatch::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    if (info == nullptr)
        return E_POINTER;
    *info = nullptr;
    if (index != 0)
        return DISP_E_BADINDEX;
    return GetBookTypeInfo(info);
}

HRESULT CWBDispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    ITypeInfo* info = nullptr;
    HRESULT hr = GetBookTypeInfo(&info);
    if (FAILED(hr))
        return hr;
    hr = info->GetIDsOfNames(names, count, ids);
    info->Release();
    return hr;
}

HRESULT CWBDispatch::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                            VARIANT* result, EXCEPINFO* exception, UINT* argError) {
    FpuCallGuard fpu;
    const MemberDesc* member = FindMember(id);
    if (member != nullptr && (member->marks & kDesignRefused) != 0 && m_owner.IsDesignMode())
        return DISP_E_MEMBERNOTFOUND;
    if (params == nullptr || (params->cArgs != 0 && params->rgvarg == nullptr))
        return E_INVALIDARG;

    VARIANT localResult;
    VariantInit(&localResult);
    bool isGet = (flags & DISPATCH_PROPERTYGET) != 0;
    if (isGet && result == nullptr)
        result = &localResult;
    EXCEPINFO* savedException = m_exception;
    m_exception = exception;

    std::array<VARIANT, kMaxArgs> args{};
    UINT argCount = 0;
    HRESULT checked = DISP_E_MEMBERNOTFOUND;
    HRESULT hr = DISP_E_MEMBERNOTFOUND;
    int boolResult = 0;
    if (member != nullptr) {
        std::array<VARTYPE, kMaxArgs> types{};
        size_t paramCount = member->ParamCount();
        for (size_t i = 0; i < paramCount; ++i)
            types[i] = MemberArgType(member->params[i]);
        VARTYPE valueType = MemberArgType(member->value);
        bool isPut = member->IsProperty() && !isGet;
        if (member->IsProperty()) {
            if (isPut)
                types[paramCount++] = valueType;
            else
                TypeAnswer(*result, valueType, true);
        } else if (member->value != 0) {
            if (result == nullptr)
                result = &localResult;
            TypeAnswer(*result, valueType, false);
        }
        if (member->IsProperty() && !isPut && paramCount == 0) {
            checked = S_OK; // a plain property get looks at no argument
        } else {
            checked = CoerceDispArgs(params, args.data(), flags, member->IsProperty(), argError,
                                     static_cast<UINT>(paramCount), types.data());
            argCount = static_cast<UINT>(paramCount);
        }
        hr = checked;
        if (SUCCEEDED(hr)) {
            CWBWindowView* view = m_control.View();
            if (isPut && (member->marks & kReadOnly) != 0) {
                hr = DISP_E_MEMBERNOTFOUND;
            } else if (member->call == MemberCall::kGet && isPut) {
                hr = DISP_E_MEMBERNOTFOUND;
            } else if ((member->marks & kScriptUnsafe) != 0 && m_owner.IsSafeForScripting()) {
                hr = RaiseError(kErrUnsafeForScripting);
            } else if (view == nullptr) {
                hr = RaiseError(WBERR_MEMORY);
            } else {
                int capacity = (member->marks & kLongText) != 0 ? kLongTextCapacity : kTextCapacity;
                MemberContext call{*this,
                                   view,
                                   *member,
                                   isPut,
                                   args.data(),
                                   argCount,
                                   isPut ? nullptr : result,
                                   &boolResult,
                                   capacity};
                hr = InvokeMember(call).value_or(E_NOTIMPL);
                if (SUCCEEDED(hr) && isPut && (member->marks & kNotifies) != 0)
                    m_owner.OnPropertyChanged(id);
            }
        }
    }

    VariantClear(&localResult);
    if (argCount != 0)
        FreeDispArgs(checked, params, args.data(), argCount);
    m_exception = savedException;
    if (FAILED(hr))
        return hr;
    if (result != nullptr && result != &localResult && result->vt == VT_BOOL)
        result->boolVal = boolResult != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT CWBDispatch::RaiseError(WBError code) {
    if (code == WBERR_NONE)
        return S_OK;
    if (g_raising)
        return E_UNEXPECTED;
    g_raising = true;
    BSTR source = ReadTextMember(kCaptionMember, nullptr);
    VARIANT number;
    VariantInit(&number);
    number.vt = VT_I4;
    number.lVal = kAutomationErrorBase + code;
    BSTR description = ReadTextMember(kErrorTextMember, &number);
    g_raising = false;
    return SetExcepInfo(kAutomationErrorBase + code, source, description, m_exception);
}

BSTR CWBDispatch::ReadTextMember(DISPID id, const VARIANT* argument) {
    VARIANT arg = argument != nullptr ? *argument : VARIANT{};
    DISPPARAMS params{&arg, nullptr, argument != nullptr ? 1u : 0u, 0};
    VARIANT text;
    VariantInit(&text);
    // The members write into the running call's EXCEPINFO only through a
    // raise, which the raise flag stops here.
    EXCEPINFO* saved = m_exception;
    HRESULT hr =
        Invoke(id, IID_NULL, 0, argument != nullptr ? DISPATCH_METHOD : DISPATCH_PROPERTYGET,
               &params, &text, nullptr, nullptr);
    m_exception = saved;
    if (FAILED(hr) || text.vt != VT_BSTR) {
        VariantClear(&text);
        return nullptr;
    }
    return text.bstrVal;
}
