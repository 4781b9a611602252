// Calls an operation of the interface layer with a member's converted
// arguments, bound by the operation's own parameter types: values are read
// from the arguments in order; a text buffer and its size (char*, int) and
// an output pointer bind to a by-reference argument when one stands there
// and to the member's answer otherwise. Outputs are written back only when
// the operation succeeds; its error is then raised.
#pragma once

#include "engine/core/automation/bstr_text.h"
#include "engine/view/automation/members.h"
#include "engine/view/automation/wb_dispatch.h"

#include <array>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace member_binding {

// A numeric argument, whatever numeric type the check converted it to.
template <class T> T ArgValue(const VARIANT& value) {
    switch (value.vt) {
    case VT_I2:
        return static_cast<T>(value.iVal);
    case VT_BOOL:
        return static_cast<T>(value.boolVal != 0 ? 1 : 0);
    case VT_R4:
        return static_cast<T>(value.fltVal);
    case VT_R8:
        return static_cast<T>(value.dblVal);
    case VT_UI4:
        return static_cast<T>(value.ulVal);
    default:
        return static_cast<T>(value.lVal);
    }
}

// An input value: a number or a text.
template <class T> class InputBinder {
public:
    InputBinder(MemberContext& call, UINT index) : m_value(ArgValue<T>(call.args[index])) {}
    T Get() { return m_value; }
    void WriteBack() {}

private:
    T m_value;
};

template <> class InputBinder<const char*> {
public:
    InputBinder(MemberContext& call, UINT index) : m_text(BstrToAnsi(call.args[index].bstrVal)) {}
    const char* Get() { return m_text.c_str(); }
    void WriteBack() {}

private:
    std::string m_text;
};

// An output number: a by-reference argument's place, or the answer.
template <class T> class OutputBinder {
public:
    OutputBinder(MemberContext& call, UINT index) : m_call(call) {
        if (index < call.count && (call.args[index].vt & VT_BYREF) != 0)
            m_target = &call.args[index];
        const VARIANT* from = m_target != nullptr ? m_target : call.result;
        m_value = from != nullptr ? Read(*from) : T{};
    }
    T* Get() { return &m_value; }
    void WriteBack() {
        if (m_target != nullptr)
            WriteReference(*m_target);
        else if (m_call.result != nullptr)
            WriteAnswer(*m_call.result);
    }

private:
    // The starting value: what the place holds (a boolean as 0 or 1).
    static T Read(const VARIANT& place) {
        switch (place.vt) {
        case VT_BYREF | VT_I2:
            return static_cast<T>(*place.piVal);
        case VT_BYREF | VT_BOOL:
            return static_cast<T>(*place.pboolVal != 0 ? 1 : 0);
        case VT_BYREF | VT_I4:
            return static_cast<T>(*place.plVal);
        case VT_BYREF | VT_R4:
            return static_cast<T>(*place.pfltVal);
        case VT_BYREF | VT_R8:
            return static_cast<T>(*place.pdblVal);
        case VT_I2:
            return static_cast<T>(place.iVal);
        default:
            return T{};
        }
    }
    void WriteReference(VARIANT& place) {
        switch (place.vt) {
        case VT_BYREF | VT_I2:
            *place.piVal = static_cast<SHORT>(m_value);
            break;
        case VT_BYREF | VT_BOOL:
            *place.pboolVal = m_value != T{} ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        case VT_BYREF | VT_I4:
            *place.plVal = static_cast<LONG>(m_value);
            break;
        case VT_BYREF | VT_R4:
            *place.pfltVal = static_cast<float>(m_value);
            break;
        case VT_BYREF | VT_R8:
            *place.pdblVal = static_cast<double>(m_value);
            break;
        default:
            break;
        }
    }
    void WriteAnswer(VARIANT& answer) {
        switch (answer.vt) {
        case VT_BOOL:
            *m_call.boolResult = m_value != T{} ? 1 : 0;
            break;
        case VT_I2:
            answer.iVal = static_cast<SHORT>(m_value);
            break;
        case VT_R4:
            answer.fltVal = static_cast<float>(m_value);
            break;
        case VT_R8:
            answer.dblVal = static_cast<double>(m_value);
            break;
        case VT_UI4:
            answer.ulVal = static_cast<ULONG>(m_value);
            break;
        default:
            answer.lVal = static_cast<LONG>(m_value);
            break;
        }
    }

    MemberContext& m_call;
    VARIANT* m_target = nullptr;
    T m_value{};
};

// An output text: a buffer of the member's capacity, starting with the
// by-reference argument's text (cut to fit) when one stands there.
class TextBinder {
public:
    TextBinder(MemberContext& call, UINT index)
        : m_call(call), m_buffer(static_cast<size_t>(call.textCapacity), '\0') {
        if (index < call.count && call.args[index].vt == (VT_BYREF | VT_BSTR)) {
            m_target = call.args[index].pbstrVal;
            std::string text = BstrToAnsi(*m_target);
            text.resize(std::min(text.size(), m_buffer.size() - 1));
            std::copy(text.begin(), text.end(), m_buffer.begin());
        }
    }
    char* Get() { return m_buffer.data(); }
    void WriteBack() {
        BSTR text = AnsiToBstr(m_buffer.data());
        if (m_target != nullptr) {
            SysFreeString(*m_target);
            *m_target = text;
        } else if (m_call.result != nullptr && m_call.result->vt == VT_BSTR) {
            SysFreeString(m_call.result->bstrVal);
            m_call.result->bstrVal = text;
        } else {
            SysFreeString(text);
        }
    }

private:
    MemberContext& m_call;
    BSTR* m_target = nullptr;
    std::vector<char> m_buffer;
};

// The size that follows a text buffer.
class SizeBinder {
public:
    SizeBinder(MemberContext& call, UINT) : m_size(call.textCapacity) {}
    int Get() { return m_size; }
    void WriteBack() {}

private:
    int m_size;
};

template <class T> struct BinderOf { using type = InputBinder<T>; };
template <> struct BinderOf<const char*> { using type = InputBinder<const char*>; };
template <> struct BinderOf<char*> { using type = TextBinder; };
template <class T> struct BinderOf<T*> { using type = OutputBinder<T>; };

// Which parameters are the size of the text buffer before them, and the
// argument each other parameter reads.
template <class... P> struct Layout {
    static constexpr size_t kCount = sizeof...(P);
    static constexpr std::array<bool, kCount> kIsSize = [] {
        constexpr bool isText[] = {std::is_same_v<P, char*>..., false};
        constexpr bool isInt[] = {std::is_same_v<P, int>..., false};
        std::array<bool, kCount> sizes{};
        for (size_t k = 1; k < kCount; ++k)
            sizes[k] = isInt[k] && isText[k - 1];
        return sizes;
    }();
    static constexpr std::array<UINT, kCount> kArgIndex = [] {
        std::array<UINT, kCount> index{};
        UINT next = 0;
        for (size_t k = 0; k < kCount; ++k) {
            index[k] = next;
            if (!kIsSize[k])
                ++next;
        }
        return index;
    }();
};

// What an operation works on: the view, or the control that holds it.
template <class Target> Target Subject(MemberContext& call) {
    if constexpr (std::is_same_v<Target, CWBCtrl&>)
        return call.dispatch.Control();
    else
        return call.view;
}

template <class Target, class... P, size_t... K>
HRESULT CallBound(MemberContext& call, WBError (*op)(Target, P...), std::index_sequence<K...>) {
    using L = Layout<P...>;
    std::tuple<std::conditional_t<L::kIsSize[K], SizeBinder, typename BinderOf<P>::type>...>
        binders{{call, L::kArgIndex[K]}...};
    WBError error = op(Subject<Target>(call), std::get<K>(binders).Get()...);
    if (error == WBERR_NONE)
        (std::get<K>(binders).WriteBack(), ...);
    return call.dispatch.RaiseError(error);
}

} // namespace member_binding

// The member runs op with its arguments (see above); op takes the view or
// the control first.
template <class Target, class... P>
HRESULT CallOp(MemberContext& call, WBError (*op)(Target, P...)) {
    return member_binding::CallBound(call, op, std::index_sequence_for<P...>{});
}

// A property: the get runs get, the put runs set.
template <class G, class S> HRESULT Property(MemberContext& call, G get, S set) {
    return call.isPut ? CallOp(call, set) : CallOp(call, get);
}
