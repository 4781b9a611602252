// One member call after its arguments were checked and converted: what the
// member functions of each family see. Each family answers the call's
// result, or nothing when the DISPID is not one of its members.
#pragma once

#include "engine/view/automation/member_table.h"

#include <optional>

class CWBDispatch;
class CWBWindowView;

struct MemberContext {
    CWBDispatch& dispatch;
    CWBWindowView* view;
    const MemberDesc& member;
    bool isPut;
    VARIANT* args; // in parameter order, the put's value last
    UINT count;
    VARIANT* result;  // null for a put
    int* boolResult;  // the boolean answer, set into a VT_BOOL result on the way out
    int textCapacity; // bytes of a text answer
};

std::optional<HRESULT> InvokeCellMember(MemberContext& call);
std::optional<HRESULT> InvokeBookMember(MemberContext& call);
std::optional<HRESULT> InvokePrintMember(MemberContext& call);
std::optional<HRESULT> InvokeObjectMember(MemberContext& call);
std::optional<HRESULT> InvokeControlMember(MemberContext& call);
std::optional<HRESULT> InvokeArrayMember(MemberContext& call);
std::optional<HRESULT> InvokeViewMember(MemberContext& call);
std::optional<HRESULT> InvokeFormatMember(MemberContext& call);
std::optional<HRESULT> InvokeRowColMember(MemberContext& call);
std::optional<HRESULT> InvokeRangeMember(MemberContext& call);
std::optional<HRESULT> InvokeSubObjectMember(MemberContext& call);
