// A container's saved control state as outside input: the bytes are a
// control's stream (first byte even) or the chunk texts of a property bag
// (odd; each 0xFF byte starts another chunk). Loading may fail but must
// stay inside the bytes and leave nothing behind. The process is safe for
// scripting, so no file a stream names is opened.
#include "../automation_test_support.h"
#include "engine/GRX.h"
#include "engine/view/automation/ole_control.h"
#include "engine/view/automation/type_library.h"
#include "platform/responder.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class QuietControlResponder : public HeadlessResponder {
public:
    int MessageBox(const MessageBoxRequest& request) override {
        return DefaultMessageBoxAnswer(request.type);
    }
};

class FuzzSite : public IControlSite {
public:
    HRESULT GetAmbientProperty(DISPID id, VARIANT* value) override {
        if (id != DISPID_AMBIENT_USERMODE)
            return E_FAIL;
        value->vt = VT_BOOL;
        value->boolVal = design ? 0 : -1;
        return S_OK;
    }
    bool RequestExtent(LONG, LONG) override { return true; }
    void OnPropertyChanged(DISPID) override {}
    bool design = false;
};

void LoadBag(CWBOleControl& control, const unsigned char* data, size_t size) {
    std::vector<std::u16string> chunks(1);
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0xFF)
            chunks.emplace_back();
        else
            chunks.back() += static_cast<char16_t>(data[i] | (data[0] & 0x40 ? 0x100 : 0));
    }
    MemoryPropertyBag bag;
    bag.PutLong(u"_ver", 2);
    bag.PutLong(u"_count", static_cast<LONG>(chunks.size()));
    for (size_t i = 0; i < chunks.size(); ++i) {
        std::string name = "_" + std::to_string(i) + "i";
        bag.PutText(std::u16string(name.begin(), name.end()), chunks[i]);
    }
    control.LoadFromBag(&bag);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    static QuietControlResponder quiet;
    static const bool started = [] {
        SetResponder(&quiet);
        std::atexit([] { GRXLibraryDetach(); });
        if (GRXLibraryAttach() == FALSE)
            return false;
        FuzzSite site;
        CWBOleControl* asker = nullptr;
        if (FAILED(CWBOleControl::Create(kBookClassId, nullptr, &site, &asker)))
            return false;
        static_cast<IObjectSafety*>(asker)->SetInterfaceSafetyOptions(IID_IDispatch, 0, 0);
        asker->Release();
        return IsProcessSafeForScripting();
    }();
    if (!started || size == 0)
        return started ? 0 : (std::abort(), 0);
    FuzzSite site;
    site.design = (data[0] & 0x80) != 0;
    CWBOleControl* control = nullptr;
    if (FAILED(CWBOleControl::Create(kBookClassId, nullptr, &site, &control)))
        std::abort();
    if ((data[0] & 1) == 0) {
        std::unique_ptr<HGlobalStream> stream;
        CreateStreamOnHGlobal(nullptr, TRUE, stream);
        ULONG written = 0;
        stream->Write(data + 1, static_cast<ULONG>(size - 1), &written);
        stream->Seek(0, STREAM_SEEK_SET, nullptr);
        control->Load(stream.get());
    } else {
        LoadBag(*control, data, size);
    }
    control->Release();
    return 0;
}
