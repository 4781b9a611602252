// Properties that are one value of an operation answering several at once
// (Get takes the view and one pointer per value): the get answers the K-th
// value, counting from 1; the put reads them all, replaces the K-th and
// hands them all to Set, and when the read fails its error is the answer
// and nothing is written.
#pragma once

#include "engine/core/framework/errors.h"

#include <cstddef>
#include <tuple>

class CWBWindowView;

namespace member_values {
template <class Op> struct ValuesOf;
template <class... T> struct ValuesOf<WBError (*)(CWBWindowView*, T*...)> {
    using type = std::tuple<T...>;
};

template <auto Get> using Values = typename ValuesOf<decltype(Get)>::type;
template <auto Get, size_t K> using Value = std::tuple_element_t<K - 1, Values<Get>>;

template <auto Get> WBError ReadAll(CWBWindowView* view, Values<Get>& values) {
    return std::apply([view](auto&... value) { return Get(view, &value...); }, values);
}
} // namespace member_values

template <auto Get, size_t K>
WBError GetValueOf(CWBWindowView* view, member_values::Value<Get, K>* value) {
    member_values::Values<Get> values{};
    WBError error = member_values::ReadAll<Get>(view, values);
    if (error == WBERR_NONE)
        *value = std::get<K - 1>(values);
    return error;
}

template <auto Get, auto Set, size_t K>
WBError SetValueOf(CWBWindowView* view, member_values::Value<Get, K> value) {
    member_values::Values<Get> values{};
    if (WBError error = member_values::ReadAll<Get>(view, values); error != WBERR_NONE)
        return error;
    std::get<K - 1>(values) = value;
    return std::apply([view](auto... all) { return Set(view, all...); }, values);
}
