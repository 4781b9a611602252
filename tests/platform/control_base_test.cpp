// The control framework's base against a test container: the ambient user
// mode, the extent the site grants, and events delivered to every
// connected sink with their arguments in Invoke's order.
#include "platform/control_base.h"
#include "platform/error_info.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TestSite : public IControlSite {
public:
    HRESULT GetAmbientProperty(DISPID id, VARIANT* value) override {
        if (id != DISPID_AMBIENT_USERMODE || !hasUserMode)
            return E_FAIL;
        value->vt = VT_BOOL;
        value->boolVal = userMode ? -1 : 0;
        return S_OK;
    }
    bool RequestExtent(LONG, LONG) override { return grantExtent; }
    void OnPropertyChanged(DISPID id) override { changed.push_back(id); }

    bool hasUserMode = true;
    bool userMode = true;
    bool grantExtent = true;
    std::vector<DISPID> changed;
};

class Control : public ControlBase {};

// A sink that records each call's DISPID and its first argument.
class RecordingSink final : public IDispatch {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                   UINT*) override {
        ids.push_back(id);
        // The last argument comes first.
        if (params->cArgs == 2) {
            firsts.push_back(params->rgvarg[1].lVal);
            seconds.push_back(params->rgvarg[0].lVal);
        }
        return S_OK;
    }
    ULONG refs = 1;
    std::vector<DISPID> ids;
    std::vector<LONG> firsts, seconds;
};

} // namespace

TEST(ControlBaseTest, UserModeIsReadOnceAndAFailedReadIsUserMode) {
    TestSite site;
    Control control;
    control.SetClientSite(&site);
    site.userMode = false;
    EXPECT_TRUE(control.IsDesignMode());
    site.userMode = true;
    EXPECT_TRUE(control.IsDesignMode()); // kept until read again
    control.RereadUserMode();
    EXPECT_FALSE(control.IsDesignMode());
    site.hasUserMode = false;
    control.RereadUserMode();
    EXPECT_FALSE(control.IsDesignMode());
}

TEST(ControlBaseTest, ExtentFollowsWhatTheSiteGrants) {
    TestSite site;
    Control control;
    control.SetClientSite(&site);
    EXPECT_TRUE(control.SetControlSize(400, 200));
    site.grantExtent = false;
    EXPECT_FALSE(control.SetControlSize(10, 10));
    EXPECT_EQ(control.ControlSize().cx, 400);
    EXPECT_EQ(control.ControlSize().cy, 200);
    control.SendPropertyChanged(DISPID_UNKNOWN);
    EXPECT_EQ(site.changed, std::vector<DISPID>{DISPID_UNKNOWN});
}

TEST(ControlBaseTest, EventsReachEveryConnectedSinkUntilDisconnected) {
    RecordingSink a, b;
    {
        Control control;
        DWORD ca = control.ConnectSink(&a);
        DWORD cb = control.ConnectSink(&b);
        EXPECT_NE(ca, cb);
        EXPECT_EQ(a.refs, 2u);
        static const VARTYPE types[] = {VT_I4, VT_I4};
        VARIANT args[2];
        args[0].vt = args[1].vt = VT_I4;
        args[0].lVal = 7; // row
        args[1].lVal = 9; // column
        control.FireEvent({1, 2, types}, args);
        EXPECT_TRUE(control.DisconnectSink(ca));
        EXPECT_FALSE(control.DisconnectSink(ca));
        control.FireEvent({3, 0, nullptr}, nullptr);
        EXPECT_EQ(a.refs, 1u);
    }
    EXPECT_EQ(a.ids, std::vector<DISPID>{1});
    EXPECT_EQ(a.firsts, std::vector<LONG>{7});
    EXPECT_EQ(a.seconds, std::vector<LONG>{9});
    EXPECT_EQ(b.ids, (std::vector<DISPID>{1, 3}));
    EXPECT_EQ(b.refs, 1u); // the ended control let its sinks go
}

TEST(ErrorInfoTest, TheRecordIsPerThreadAndTakenByTheReader) {
    ErrorInfoRecord record;
    record.description = u"Invalid parameter.";
    record.helpContext = 0;
    SetErrorInfo(0, &record);
    ErrorInfoRecord read;
    EXPECT_EQ(GetErrorInfo(0, &read), S_OK);
    EXPECT_EQ(read.description, u"Invalid parameter.");
    EXPECT_EQ(GetErrorInfo(0, &read), S_FALSE);
    SetErrorInfo(0, &record);
    SetErrorInfo(0, nullptr);
    EXPECT_EQ(GetErrorInfo(0, &read), S_FALSE);
}
