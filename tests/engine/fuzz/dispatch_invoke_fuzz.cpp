// Outside input as a script's calls: the bytes decode into a run of Invoke
// calls on the workbook control's dispatch, with a test owner that may be
// in design mode or safe for scripting: any DISPID (mostly members), any
// call flags, named-argument counts, and arguments of every type,
// by-reference chains and arrays. Every call must return, outputs and
// answers must be freeable, and the sanitizers watch the rest.
#include "../dispatch_owner_stub.h"
#include "engine/GRX.h"
#include "engine/view/automation/member_table.h"
#include "engine/view/automation/sub_objects.h"
#include "engine/view/automation/wb_dispatch.h"
#include "fuzz_bytes.h"
#include "platform/responder.h"

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace {
class Input : public FuzzBytes {
public:
    using FuzzBytes::FuzzBytes;
    // Small numbers mostly: they name cells and sheets.
    int32_t Number() {
        uint8_t kind = Byte();
        return kind % 4 != 0 ? static_cast<int8_t>(Byte()) : static_cast<int32_t>(Word());
    }
    std::u16string Text() {
        size_t length = Byte() % 40;
        if (length == 39)
            length = 20'000; // past the cell-text limit
        std::u16string text;
        for (size_t i = 0; i < length; ++i)
            text += static_cast<char16_t>(
                Done() ? u'7' : static_cast<char16_t>(Byte() | (Byte() % 4 == 0 ? 0x2000 : 0)));
        return text;
    }
};

class QuietResponder : public HeadlessResponder {
public:
    int MessageBox(const MessageBoxRequest& request) override {
        return DefaultMessageBoxAnswer(request.type);
    }
};

// Places that by-reference arguments point at; whatever a member writes
// back into them is freed with them.
struct Places {
    std::deque<SHORT> shorts;
    std::deque<LONG> longs;
    std::deque<float> floats;
    std::deque<double> doubles;
    std::deque<VARIANT_BOOL> bools;
    std::deque<BSTR> texts;
    std::deque<VARIANT> values;
    ~Places() {
        for (BSTR text : texts)
            SysFreeString(text);
        for (VARIANT& value : values)
            VariantClear(&value);
    }
};

VARIANT MakeArray(Input& in) {
    VARIANT v{};
    uint8_t kind = in.Byte();
    if (kind % 3 == 0) {
        ULONG count = in.Byte() % 4 == 0 ? 257 : in.Byte() % 8;
        v.vt = VT_ARRAY | VT_I2;
        v.parray = SafeArrayCreateVector(VT_I2, static_cast<LONG>(in.Number() % 4), count);
        return v;
    }
    UINT dims = kind % 3;
    SAFEARRAYBOUND bounds[2] = {{in.Byte() % 5u, in.Number() % 3},
                                {in.Byte() % 5u, in.Number() % 3}};
    v.vt = VT_ARRAY | VT_VARIANT;
    v.parray = SafeArrayCreate(VT_VARIANT, dims, bounds);
    if (v.parray == nullptr) {
        v.vt = VT_EMPTY;
        return v;
    }
    LONG index[2] = {bounds[0].lLbound, bounds[1].lLbound};
    VARIANT element{};
    element.vt = VT_BSTR;
    std::u16string text = in.Text();
    element.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    SafeArrayPutElement(v.parray, index, &element);
    VariantClear(&element);
    return v;
}

VARIANT MakeValue(Input& in, Places& places, int depth) {
    VARIANT v{};
    switch (in.Byte() % 18) {
    case 0:
        break;
    case 1:
        v.vt = VT_I2;
        v.iVal = static_cast<SHORT>(in.Number());
        break;
    case 2:
        v.vt = VT_I4;
        v.lVal = in.Number();
        break;
    case 3:
        v.vt = VT_R4;
        v.fltVal = static_cast<float>(in.Number()) / 4;
        break;
    case 4:
        v.vt = VT_R8;
        v.dblVal = static_cast<double>(in.Number()) / 8;
        break;
    case 5: {
        v.vt = VT_BSTR;
        std::u16string text = in.Text();
        v.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        break;
    }
    case 6:
        v.vt = VT_BOOL;
        v.boolVal = static_cast<VARIANT_BOOL>(in.Number());
        break;
    case 7:
        v.vt = VT_UI4;
        v.ulVal = in.Word();
        break;
    case 8:
        v.vt = VT_DISPATCH;
        break;
    case 9:
        v.vt = VT_NULL;
        break;
    case 10:
        v.vt = VT_BYREF | VT_I2;
        v.piVal = &places.shorts.emplace_back(static_cast<SHORT>(in.Number()));
        break;
    case 11:
        v.vt = VT_BYREF | VT_I4;
        v.plVal = &places.longs.emplace_back(in.Number());
        break;
    case 12:
        v.vt = VT_BYREF | VT_BOOL;
        v.pboolVal = &places.bools.emplace_back(static_cast<VARIANT_BOOL>(in.Number()));
        break;
    case 13: {
        v.vt = VT_BYREF | VT_BSTR;
        std::u16string text = in.Text();
        v.pbstrVal = &places.texts.emplace_back(
            in.Byte() % 2 ? nullptr
                          : SysAllocStringLen(text.data(), static_cast<UINT>(text.size())));
        break;
    }
    case 14:
        v.vt = VT_BYREF | VT_R8;
        v.pdblVal = &places.doubles.emplace_back(in.Number());
        break;
    case 15:
        v.vt = VT_BYREF | VT_R4;
        v.pfltVal = &places.floats.emplace_back(static_cast<float>(in.Number()));
        break;
    case 16:
        if (depth < 3) {
            VARIANT inner = MakeValue(in, places, depth + 1);
            v.vt = VT_BYREF | VT_VARIANT;
            v.pvarVal = &places.values.emplace_back(inner);
        }
        break;
    default:
        v = MakeArray(in);
        break;
    }
    return v;
}

// Members that print, show dialogs (the preview is one) or open a path are
// left out: a path could name a device that never ends.
bool Skipped(DISPID id) {
    return id == 151 || id == 152 || id == 1324 || id == 1325 || id == 202 || id == 1375;
}

void RunCall(CWBDispatch& dispatch, StubDispatchOwner& owner, Input& in) {
    std::span<const MemberDesc> members = AutomationMembers();
    uint8_t how = in.Byte();
    DISPID id = how % 8 != 0 ? members[in.Word() % members.size()].id
                             : static_cast<DISPID>(in.Word() % 2200) - 600;
    if (Skipped(id))
        return;
    owner.design = (how & 0x10) != 0;
    owner.safe = (how & 0x20) != 0;
    WORD flags = static_cast<WORD>(in.Byte() % 16);
    UINT count = in.Byte() % 15;
    Places places;
    std::vector<VARIANT> args;
    for (UINT i = 0; i < count; ++i)
        args.push_back(MakeValue(in, places, 0));
    DISPID named[2] = {DISPID_PROPERTYPUT, static_cast<DISPID>(in.Number())};
    UINT namedCount = std::min<UINT>(in.Byte() % 3, count);
    DISPPARAMS params{args.data(), named, count, namedCount};
    VARIANT result{};
    EXCEPINFO exception{};
    UINT argError = 0;
    dispatch.Invoke(id, IID_NULL, 0, flags, &params, (how & 0x40) != 0 ? nullptr : &result,
                    &exception, &argError);
    VariantClear(&result);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    for (VARIANT& arg : args)
        VariantClear(&arg);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietResponder quiet;
    static const bool started = [] {
        SetResponder(&quiet);
        std::atexit([] { GRXLibraryDetach(); });
        return GRXLibraryAttach() != FALSE;
    }();
    if (!started)
        std::abort();
    Input in(data, size);
    StubDispatchOwner owner;
    CWBDispatch* dispatch = CWBDispatch::Create(owner);
    for (int calls = 0; calls < 100 && !in.Done(); ++calls)
        RunCall(*dispatch, owner, in);
    dispatch->Release();
    // A search lives on in the process's record until ReleaseSearch.
    CWBFindReplace::ReleaseLatest();
    return 0;
}
